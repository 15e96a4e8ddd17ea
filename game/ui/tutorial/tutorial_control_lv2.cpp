/*
 * Has a single step: the hand taps the switch and both inputs open, and the move to Count 1 ends
 * the tutorial through the base's Ending.
 */
#include "game/ui/tutorial/tutorial_control_lv2.h"

#include "engine/data/component_registry.h"
#include "game/ui/tutorial/tutorial_hand.h"
#include "game/ui/tutorial/tutorial_inputs.h"

namespace pinfall {

void TutorialControlLv2::OnStart() { ShowTutorial_Lv2(); }

void TutorialControlLv2::ShowTutorial_Lv2() {
  SetTutorialInputs(gameObject().world(), false, false);
  RunSteps(FromFirstStep(/*afterOneFrame=*/false));
}

// Takes no notice of acceptance: SetCount(5) at Count 0 hides the hand, yet the step loop goes on
// waiting for 1.
void TutorialControlLv2::OnSetCount(bool) { HideHand(); }

pf::Routine TutorialControlLv2::Step(std::int32_t count) {
  if (count == 0) {
    HideHand();
    PlaceHand(PointAt(ButtonSwitch1Lv2.Get()));
    if (TutorialHand* hand = ShowHand()) hand->Click(PointAt(ButtonSwitch1Lv2.Get()));
    SetTutorialInputs(gameObject().world(), true, true);
  }
  // Makes this a coroutine; without it the function would have no routine to return.
  co_return;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TutorialControlLv2) {
  using pinfall::TutorialControlLv2;
  return pf::Describe<TutorialControlLv2>("TutorialControlLv2")
      .Inherits<pinfall::TutorialControl>()
      .Field("ButtonSwitch1Lv2", &TutorialControlLv2::ButtonSwitch1Lv2)
      .Operation("ShowTutorial_Lv2", &TutorialControlLv2::ShowTutorial_Lv2);
}
