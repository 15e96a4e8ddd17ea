/*
 * Runs a tutorial as one routine that watches Count. RunSteps starts a controller's lead-in, which
 * ends in PollSteps; that loop awaits Step for each new Count it sees and goes on to Ending once
 * EndingCount is reached. SetCount starts no step itself: the loop picks up the new Count at its
 * next look.
 */
#include "game/ui/tutorial/tutorial_control.h"

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"
#include "game/ui/tutorial/tutorial_hand.h"
#include "game/ui/tutorial/tutorial_inputs.h"

namespace pinfall {

// =======================================================================================
// Public operations
// =======================================================================================

void TutorialControl::SetCount(int count) {
  // With Count at 1 only 2 is taken; a repeated 1 or an early 3 changes nothing, though OnSetCount
  // still hears of it.
  const bool accepted = count == Count + 1;
  if (accepted) Count = count;
  OnSetCount(accepted);
}

void TutorialControl::StopTutorial() {
  isShowingTutorial = false;
  HideHand();
  // Stops the step routine wherever it is waiting, so Ending does not run after this.
  StopAllRoutines();
}

// =======================================================================================
// The hand
// =======================================================================================

void TutorialControl::HideHand() {
  if (TutorialHand* hand = tutorialHand.Get()) hand->gameObject().SetActive(false);
}

TutorialHand* TutorialControl::ShowHand() {
  TutorialHand* hand = tutorialHand.Get();
  if (hand) hand->gameObject().SetActive(true);
  return hand;
}

void TutorialControl::PlaceHand(pf::Vec2 position) {
  if (TutorialHand* hand = tutorialHand.Get()) hand->transform().SetPosition(position);
}

pf::Vec2 TutorialControl::PointAt(const pf::GameObject* object, float up) const {
  if (object) return object->transform().position() + pf::Vec2{0.0f, up};
  // With no target the hand's own position comes back without `up`, so placing the hand there does
  // not shift it.
  const TutorialHand* hand = tutorialHand.Get();
  return hand ? hand->transform().position() : pf::Vec2{};
}

// =======================================================================================
// The step loop and the ending
// =======================================================================================

void TutorialControl::RunSteps(pf::Routine steps) {
  // The old routine must stop first: two loops polling the same Count would each run the steps.
  StopRoutine(steps_);
  steps_ = StartRoutine(std::move(steps));
}

pf::Routine TutorialControl::FromFirstStep(bool afterOneFrame) {
  if (afterOneFrame) co_await pf::NextFrame();
  Count = 0;
  isShowingTutorial = true;
  co_await PollSteps();
}

pf::Routine TutorialControl::PollSteps() {
  // Differs from the starting Count of 0, so step 0 runs on the first pass.
  std::int32_t last = -1;
  for (;;) {
    if (Count != last) {
      last = Count;
      if (last >= EndingCount()) break;
      // The loop does not look at Count while a step waits. If Count goes from 1 to 3 during step
      // 1, step 3 runs next and the action of step 2 is passed over.
      co_await Step(last);
    }
    co_await pf::NextFrame();
  }
  co_await Ending();
}

pf::Routine TutorialControl::Ending() {
  // Controllers built with switchesInputs false leave the inputs as they found them.
  if (switchesInputs_) SetTutorialInputs(gameObject().world(), true, true);
  isShowingTutorial = false;
  HideHand();
  co_await pf::Wait(kEndingDelay);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TutorialControl) {
  using pinfall::TutorialControl;
  return pf::Describe<TutorialControl>("TutorialControl")
      .Field("tutorialHand", &TutorialControl::tutorialHand)
      .Operation("SetCount", &TutorialControl::SetCount)
      .Operation("StopTutorial", &TutorialControl::StopTutorial);
}
