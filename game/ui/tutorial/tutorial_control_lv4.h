// TutorialControlLv4: the fifth level's tutorial, which teaches the spring button: the
// hand taps the button until the level reports it pressed. It leaves the inputs alone.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/ui/tutorial/tutorial_control.h"

namespace pinfall {

/// The step controller of level 4.
class TutorialControlLv4 final : public TutorialControlOf<TutorialControlLv4> {
 public:
  /// The spring button the hand taps.
  pf::Ref<pf::GameObject> ButtonSpring;

  TutorialControlLv4() : TutorialControlOf(/*switchesInputs=*/false) {}

  /// Starts the steps (again, if they run).
  void ShowTutorial_Lv4();

  void OnStart() override;

 private:
  pf::Routine Step(std::int32_t count) override;
  std::int32_t EndingCount() const override { return 1; }
};

}  // namespace pinfall
