/*
 * Runs a lesson of four steps, 0 to 3, with Count 4 as its end. Starting the level silences taps
 * and swipes, then StepRoutine waits, opens the lesson and hands over to the base's polling loop,
 * which calls Step for each new Count. Count moves by two ways: SetCount, followed by OnSetCount,
 * and HeroTurned, which writes it directly. Both silence the inputs again, and the next step
 * switches on what it needs.
 */
#include "game/ui/tutorial/tutorial_control_lv0.h"

#include "engine/data/component_registry.h"
#include "game/hero/hero_controller.h"
#include "game/ui/tutorial/tutorial_hand.h"
#include "game/ui/tutorial/tutorial_inputs.h"

namespace pinfall {

namespace {
// The player gets a moment to look at the level before the hand comes.
constexpr float kFirstStepDelay = 2.5f;
// How long the hand stays away before each swipe, so the player may try alone first.
constexpr float kLeftSwipeDelay = 3.0f;
constexpr float kRightSwipeDelay = 2.0f;
// The swipes are drawn from the middle of the screen, two units long.
constexpr pf::Vec2 kSwipeFrom{0.0f, 0.0f};
constexpr pf::Vec2 kSwipeLeft{-2.0f, 0.0f};
constexpr pf::Vec2 kSwipeRight{2.0f, 0.0f};

const pf::GameObject* Hero() {
  const HeroController* hero = HeroController::Instance.Get();
  return hero ? &hero->gameObject() : nullptr;
}
}  // namespace

void TutorialControlLv0::OnStart() { ShowTutorial_Lv0(); }

void TutorialControlLv0::ShowTutorial_Lv0() {
  SetTutorialInputs(gameObject().world(), false, false);
  RunSteps(StepRoutine());
}

void TutorialControlLv0::OnSetCount(bool accepted) {
  // A refused report leaves the inputs as the running step set them.
  if (accepted) SetTutorialInputs(gameObject().world(), false, false);
}

void TutorialControlLv0::HeroTurned(Swipe direction) {
  if (!isShowingTutorial) return;
  // Only the turn being taught counts: at Count 1 a left turn gives 2, while a right turn returns
  // with the inputs untouched. OnSetCount does not hear these direct writes, so the inputs are
  // silenced below.
  if (Count == 1 && direction == Swipe::Left) Count = 2;
  else if (Count == 3 && direction == Swipe::Right) Count = 4;
  else return;
  SetTutorialInputs(gameObject().world(), false, false);
}

pf::Routine TutorialControlLv0::StepRoutine() {
  co_await pf::Wait(kFirstStepDelay);
  // Whatever Count held after the wait, the steps begin at 0.
  Count = 0;
  isShowingTutorial = true;
  co_await PollSteps();
}

pf::Routine TutorialControlLv0::Step(std::int32_t count) {
  switch (count) {
    case 0:
      if (TutorialHand* hand = ShowHand()) hand->Click(PointAt(Hero(), kAboveHero));
      SetTutorialInputs(gameObject().world(), true, false);
      break;
    case 1: co_await SwipeAfter(1, kLeftSwipeDelay, kSwipeLeft, /*tapsOn=*/false); break;
    case 2: HideHand(); break;
    case 3: co_await SwipeAfter(3, kRightSwipeDelay, kSwipeRight, /*tapsOn=*/true); break;
    default: break;
  }
}

pf::Routine TutorialControlLv0::SwipeAfter(std::int32_t step, float delay, pf::Vec2 to, bool tapsOn) {
  PlaceHand(PointAt(Hero()));
  HideHand();
  co_await pf::Wait(delay);
  // If Count left this step during the wait, showing the hand and enabling swipes now would
  // disturb the step that followed.
  if (Count != step) co_return;
  if (TutorialHand* hand = ShowHand()) hand->Move(kSwipeFrom, to);
  if (tapsOn) SetTutorialTaps(gameObject().world(), true);
  SetTutorialSwipes(true);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TutorialControlLv0) {
  using pinfall::TutorialControlLv0;
  return pf::Describe<TutorialControlLv0>("TutorialControlLv0")
      .Inherits<pinfall::TutorialControl>()
      .Operation("ShowTutorial_Lv0", &TutorialControlLv0::ShowTutorial_Lv0);
}
