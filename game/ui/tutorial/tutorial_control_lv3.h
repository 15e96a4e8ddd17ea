// TutorialControlLv3: the fourth level's tutorial, which teaches the steering wheel: the
// hand circles the wheel until the level reports it turned. It leaves the inputs alone.
// A level may report through OnWheelTurned, which counts the wheel as turned only once it
// has gone all the way round the way the hand shows, so a turn the wrong way or half a
// turn leaves the hand showing.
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
  /// A SteeringWheelLv3 change list: the wheel is turned once `fraction` reaches 1 on its
  /// positive (counter-clockwise) side, the way the hand circles.
  void OnWheelTurned(float fraction, bool positiveSide);

  void OnStart() override;

 private:
  pf::Routine Step(std::int32_t count) override;
  std::int32_t EndingCount() const override { return 1; }
};

}  // namespace pinfall
