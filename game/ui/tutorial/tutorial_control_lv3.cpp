/*
 * Runs a one-step lesson: Step 0 starts the circling hand, and Count 1 ends it.
 */
#include "game/ui/tutorial/tutorial_control_lv3.h"

#include "engine/data/component_registry.h"
#include "game/ui/tutorial/tutorial_hand.h"

namespace pinfall {

void TutorialControlLv3::OnStart() { ShowTutorial_Lv3(); }

void TutorialControlLv3::ShowTutorial_Lv3() { RunSteps(FromFirstStep(/*afterOneFrame=*/true)); }

void TutorialControlLv3::OnWheelTurned(float fraction, bool positiveSide) {
  // Half a turn (0.5) or a full turn on the negative side reports nothing; 1.0 on the positive
  // side asks for Count 1, the ending.
  if (positiveSide && fraction >= 1.0f) SetCount(1);
}

pf::Routine TutorialControlLv3::Step(std::int32_t count) {
  if (count == 0)
    if (TutorialHand* hand = ShowHand()) hand->MoveCircle(PointAt(SteeringWheelLv3.Get()), kCircleSpeed);
  // With no co_await in the body, this is what makes the function a coroutine.
  co_return;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TutorialControlLv3) {
  using pinfall::TutorialControlLv3;
  return pf::Describe<TutorialControlLv3>("TutorialControlLv3")
      .Inherits<pinfall::TutorialControl>()
      .Field("SteeringWheelLv3", &TutorialControlLv3::SteeringWheelLv3)
      .Operation("ShowTutorial_Lv3", &TutorialControlLv3::ShowTutorial_Lv3)
      .Operation("OnWheelTurned", &TutorialControlLv3::OnWheelTurned);
}
