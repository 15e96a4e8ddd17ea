// TutorialControlLv2: the third level's tutorial, which teaches the switch button. The
// hand taps the switch until the level reports it worked; any report at all takes the
// hand away, so it never lingers over a switch the player has already found.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/ui/tutorial/tutorial_control.h"

namespace pinfall {

/// The step controller of level 2.
class TutorialControlLv2 final : public TutorialControlOf<TutorialControlLv2> {
 public:
  /// The switch the hand taps.
  pf::Ref<pf::GameObject> ButtonSwitch1Lv2;

  TutorialControlLv2() : TutorialControlOf(/*switchesInputs=*/true) {}

  /// Silences taps and swipes and starts the steps.
  void ShowTutorial_Lv2();

  void OnStart() override;

 private:
  pf::Routine Step(std::int32_t count) override;
  std::int32_t EndingCount() const override { return 1; }
  void OnSetCount(bool accepted) override;
};

}  // namespace pinfall
