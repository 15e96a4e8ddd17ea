/*
 * Sends the hand to tap the spring's button one frame after the start, and leaves the rest to the
 * base's step loop.
 */
#include "game/ui/tutorial/tutorial_control_lv4.h"

#include "engine/data/component_registry.h"
#include "game/ui/tutorial/tutorial_hand.h"

namespace pinfall {

void TutorialControlLv4::OnStart() { ShowTutorial_Lv4(); }

// A second call starts over: RunSteps stops the running routine and FromFirstStep sets Count back
// to 0.
void TutorialControlLv4::ShowTutorial_Lv4() { RunSteps(FromFirstStep(/*afterOneFrame=*/true)); }

pf::Routine TutorialControlLv4::Step(std::int32_t count) {
  if (count == 0)
    if (TutorialHand* hand = ShowHand()) hand->Click(PointAt(ButtonSpring.Get()));
  co_return;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TutorialControlLv4) {
  using pinfall::TutorialControlLv4;
  return pf::Describe<TutorialControlLv4>("TutorialControlLv4")
      .Inherits<pinfall::TutorialControl>()
      .Field("ButtonSpring", &TutorialControlLv4::ButtonSpring)
      .Operation("ShowTutorial_Lv4", &TutorialControlLv4::ShowTutorial_Lv4);
}
