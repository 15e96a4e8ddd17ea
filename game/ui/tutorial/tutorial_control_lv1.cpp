/*
 * Runs a lesson of three steps, 0 to 2, with Count 3 as its end. ShowTutorial_Lv1 silences the
 * inputs and starts StepRoutine, which sends the hero off a frame later and enters the base's
 * polling loop. Step then moves the hand from hero to lever and back, enabling the lever's box
 * collider and later the hero's capsule sensor as it goes.
 */
#include "game/ui/tutorial/tutorial_control_lv1.h"

#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "game/hero/hero_controller.h"
#include "game/ui/tutorial/tutorial_hand.h"
#include "game/ui/tutorial/tutorial_inputs.h"

namespace pinfall {

namespace {
// The hand leaves the hero and reaches the lever after this many seconds.
constexpr float kToLeverDelay = 0.3f;
}  // namespace

void TutorialControlLv1::OnStart() { ShowTutorial_Lv1(); }

void TutorialControlLv1::ShowTutorial_Lv1() {
  SetTutorialInputs(gameObject().world(), false, false);
  RunSteps(StepRoutine());
}

pf::Routine TutorialControlLv1::StepRoutine() {
  // The hero sets off only once he has started himself.
  co_await pf::NextFrame();
  // The field shares its name with the class, so the type has to be written with its full
  // qualification here.
  if (::pinfall::HeroController* hero = HeroController.Get()) hero->AutoRun();
  isShowingTutorial = true;
  Count = 0;
  co_await PollSteps();
}

void TutorialControlLv1::ClickAtHero() {
  const ::pinfall::HeroController* hero = HeroController.Get();
  // With no hero PointAt gets null and the tap plays where the hand already stands.
  if (TutorialHand* hand = ShowHand()) hand->Click(PointAt(hero ? &hero->gameObject() : nullptr, kAboveHero));
}

pf::Routine TutorialControlLv1::Step(std::int32_t count) {
  pf::World& world = gameObject().world();
  switch (count) {
    case 0:
      ClickAtHero();
      SetTutorialInputs(world, true, false);
      break;
    case 1: {
      HideHand();
      // Moved while hidden, so the hand is already over the lever when it reappears and is not
      // seen crossing the level.
      PlaceHand(PointAt(SwitchLeverLv1.Get()));
      if (pf::GameObject* lever = SwitchLeverLv1.Get())
        if (auto* collider = lever->GetComponent<pf::BoxCollider2D>()) collider->SetEnabled(true);
      co_await pf::Wait(kToLeverDelay);
      if (TutorialHand* hand = ShowHand()) hand->Click(PointAt(SwitchLeverLv1.Get()));
      SetTutorialInputs(world, true, true);
      break;
    }
    case 2:
      // The sensor is switched on only at this step; a missing hero or capsule skips it, and the
      // hand and inputs still follow.
      if (::pinfall::HeroController* hero = HeroController.Get())
        if (pf::CapsuleCollider2D* sensor = hero->_capsuleTrigger.Get()) sensor->SetEnabled(true);
      ClickAtHero();
      SetTutorialInputs(world, true, true);
      break;
    default: break;
  }
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TutorialControlLv1) {
  using pinfall::TutorialControlLv1;
  return pf::Describe<TutorialControlLv1>("TutorialControlLv1")
      .Inherits<pinfall::TutorialControl>()
      .Field("SwitchLeverLv1", &TutorialControlLv1::SwitchLeverLv1)
      .Field("HeroController", &TutorialControlLv1::HeroController)
      .Operation("ShowTutorial_Lv1", &TutorialControlLv1::ShowTutorial_Lv1);
}
