#include "game/level/doors/coffin_controller.h"

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

namespace {
constexpr float kAbsorbSeconds = 0.6f;
constexpr float kInsideSeconds = 2.0f;
constexpr float kPushSeconds = 1.2f;

void ShowFigure(HeroController& hero, bool shown) {
  if (pf::SkeletonAnimation* figure = hero.skeletonAnimation.Get()) figure->gameObject().SetActive(shown);
}
}  // namespace

void CoffinController::OnCreate() {
  if (!skeletonAnimation.Get()) skeletonAnimation = gameObject().GetComponentInChildren<pf::SkeletonAnimation>();
}

void CoffinController::OnTriggerBegin(pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::Hero)) return;
  StartRoutine(Swallow());
}

void CoffinController::Creak() {
  // The hero's body, head and sensor each enter the mouth; one creak is enough.
  pf::AudioSource* source = gameObject().GetComponent<pf::AudioSource>();
  if (source && !source->isPlaying()) source->Play();
}

pf::Routine CoffinController::Swallow() {
  if (CoffinDone) co_return;
  if (HeroController* hero = HeroController::Instance.Get()) {
    // Stop first: a locked hero ignores AutoStop and would slide on inside the coffin.
    hero->AutoStop();
    hero->IsLock = true;
    hero->ChangeState(HeroState::Idle);
  }
  if (pf::SkeletonAnimation* coffin = skeletonAnimation.Get()) coffin->SetAnimation(0, Absorb, false);
  Creak();
  co_await pf::Wait(kAbsorbSeconds);

  if (HeroController* hero = HeroController::Instance.Get()) ShowFigure(*hero, false);
  co_await pf::Wait(kInsideSeconds);

  if (pf::SkeletonAnimation* coffin = skeletonAnimation.Get()) coffin->SetAnimation(0, Push, false);
  Creak();
  co_await pf::Wait(kPushSeconds);

  if (HeroController* hero = HeroController::Instance.Get()) {
    pf::Transform& body = hero->transform();
    body.SetLocalScale({std::fabs(body.localScale().x), body.localScale().y});
    hero->DirectionHero = Swipe::Right;
    hero->IsLock = false;
    // What came to stand at the mouth while he was inside met a locked hero and was let be;
    // off and on again, the sensor reports it afresh, so a mummy waiting there gets him.
    if (pf::CapsuleCollider2D* sensor = hero->_capsuleTrigger.Get()) {
      sensor->SetEnabled(false);
      sensor->SetEnabled(true);
    }
    ShowFigure(*hero, true);
    hero->InitSkinMummies();
  }
  CoffinDone = true;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::CoffinController) {
  using pinfall::CoffinController;
  return pf::Describe<CoffinController>("CoffinController")
      .Field("CoffinDone", &CoffinController::CoffinDone)
      .Field("skeletonAnimation", &CoffinController::skeletonAnimation)
      .Field("Absorb", &CoffinController::Absorb)
      .Field("Push", &CoffinController::Push);
}
