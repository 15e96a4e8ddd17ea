// TutorialControlLv3: the fourth level's tutorial, which teaches the steering wheel: the
// hand circles the wheel until the level reports it turned. It leaves the inputs alone.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/ui/tutorial/tutorial_control.h"

namespace pinfall {

/// The step controller of level 3.
class TutorialControlLv3 final : public TutorialControlOf<TutorialControlLv3> {
 public:
  /// Radians a second the hand circles the wheel.
  static constexpr float kCircleSpeed = 4.0f;

  /// The wheel the hand circles.
  pf::Ref<pf::GameObject> SteeringWheelLv3;

  TutorialControlLv3() : TutorialControlOf(/*switchesInputs=*/false) {}

  /// Starts the steps (again, if they run).
  void ShowTutorial_Lv3();

  void OnStart() override;

 private:
  pf::Routine Step(std::int32_t count) override;
  std::int32_t EndingCount() const override { return 1; }
};

}  // namespace pinfall
