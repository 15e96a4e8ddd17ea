// TutorialControlLv1: the second level's tutorial, which teaches the lever. The hero sets
// off by himself while the hand taps him; when the level reports him at the gate, the
// lever becomes touchable and the hand taps it; when the lever is thrown, the hand taps
// the hero again to send him on. The level's objects report each step through SetCount.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/ui/tutorial/tutorial_control.h"

namespace pinfall {

class HeroController;

/// The step controller of level 1.
class TutorialControlLv1 final : public TutorialControlOf<TutorialControlLv1> {
 public:
  /// The lever; its box collider stays as the level set it until the lever's step.
  pf::Ref<pf::GameObject> SwitchLeverLv1;
  /// The hero.
  pf::Ref<::pinfall::HeroController> HeroController;

  TutorialControlLv1() : TutorialControlOf(/*switchesInputs=*/true) {}

  /// Silences taps and swipes and starts the steps.
  void ShowTutorial_Lv1();

  void OnStart() override;

 private:
  pf::Routine Step(std::int32_t count) override;
  std::int32_t EndingCount() const override { return 3; }
  pf::Routine StepRoutine();
  void ClickAtHero();
};

}  // namespace pinfall
