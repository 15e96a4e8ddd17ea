// TutorialControlLv0: the first level's tutorial, which teaches turning the hero left
// and right. After a moment the hand taps the hero; then it swipes left until the hero
// turns left, and, once the level reports the hero has gone that way, right until he
// turns back. The turns reach it through the hero's direction operation (HeroTurned),
// the other steps through SetCount calls bound in the level.
#pragma once

#include "engine/scene/ref.h"
#include "game/hero/swipe.h"
#include "game/ui/tutorial/tutorial_control.h"

namespace pinfall {

/// The step controller of level 0.
class TutorialControlLv0 final : public TutorialControlOf<TutorialControlLv0> {
 public:
  TutorialControlLv0() : TutorialControlOf(/*switchesInputs=*/true) {}

  /// Silences taps and swipes and starts the steps.
  void ShowTutorial_Lv0();
  /// The hero has just turned to `direction`: the turn the hand is showing moves the
  /// tutorial on and silences taps and swipes until the next step asks for them.
  void HeroTurned(Swipe direction);

  void OnStart() override;

 private:
  pf::Routine Step(std::int32_t count) override;
  std::int32_t EndingCount() const override { return 4; }
  void OnSetCount(bool accepted) override;
  pf::Routine StepRoutine();
  // Shows the swipe from the middle of the screen towards `to`, after `delay` seconds,
  // unless the player has moved the tutorial on meanwhile.
  pf::Routine SwipeAfter(std::int32_t step, float delay, pf::Vec2 to, bool tapsOn);
};

}  // namespace pinfall
