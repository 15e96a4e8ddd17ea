/*
 * Moves a bee between its resting place and a target, and matches its animation and buzzing to
 * what it is doing. A flight is a tween held in flight_, and starting another kills the one
 * before; while none runs, the physics step lets a fan's wind push the bee. Leaving and coming
 * back are played as animations, with away_ telling whether the bee is gone and comeBack_ holding
 * the timed return.
 */
#include "game/level/bees/bee.h"

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void Bee::OnCreate() {
  defaultPoss = transform().position();
  if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponentInChildren<pf::SkeletonAnimation>(true);
}

void Bee::OnStart() {
  buzz_ = gameObject().GetComponent<pf::AudioSource>();
  if (pf::SkeletonAnimation* skeleton = Skeleton()) skeleton->SetAnimation(0, anim_idle, true);
  if (pf::AudioSource* buzz = buzz_.Get()) buzz->loop = true;
  StartBuzz();
}

void Bee::OnFixedUpdate() {
  if (flight_.IsActive()) {
    // The tween owns the position during a flight, so the wind is left out and its state cleared
    // rather than carried over to the moment the flight ends.
    wind_.Reset();
    return;
  }
  // A bee has no body; the fan's field moves it as it would a body of unit mass.
  const float dt = engine().time().deltaTime();
  const pf::Vec2 drift = wind_.Step(engine(), transform().position(), gameObject().layer(), 1.0f, dt);
  // The drift is a speed, scaled here by the step: a drift of 2 over a step of 0.02 seconds moves
  // the bee 0.04 units.
  if (drift.x != 0 || drift.y != 0) transform().SetPosition(transform().position() + drift * dt);
}

void Bee::FlyToHero(pf::Vec2 target) {
  // Wind may have moved the bee since it was created, so home is the spot it leaves from now, and
  // FlyToStartPoss returns there.
  defaultPoss = transform().position();
  flight_.Kill();
  flight_ = pf::Tweens::Move(transform(), target, beeFlyToHeroTime)
                .SetEase(pf::Ease::Linear)
                .OnUpdate([self = pf::Ref<Bee>(this)] {
                  if (Bee* bee = self.Get()) bee->FaceTheHero();
                })
                .OnComplete([self = pf::Ref<Bee>(this)] {
                  if (Bee* bee = self.Get()) bee->StopBuzz();
                });
}

void Bee::FlyToStartPoss() {
  flight_.Kill();
  flight_ = pf::Tweens::Move(transform(), defaultPoss, kFlyHomeSeconds)
                .SetEase(pf::Ease::Linear)
                .OnComplete([self = pf::Ref<Bee>(this)] {
                  if (Bee* bee = self.Get()) bee->StopBuzz();
                });
}

void Bee::FlyOut() {
  // A repeated call while the bee is away does not replay the leaving animation; it only restarts
  // the wait, so the return comes kAwaySeconds after the last call.
  if (!away_) FlyOutNoneComeBack();
  StopRoutine(comeBack_);
  comeBack_ = StartRoutine(ComeBackLater());
}

pf::Routine Bee::ComeBackLater() {
  co_await pf::Wait(kAwaySeconds);
  FlyComeback();
}

void Bee::FlyOutNoneComeBack() {
  away_ = true;
  StopBuzz();
  if (pf::SkeletonAnimation* skeleton = Skeleton()) skeleton->SetAnimation(0, anim_fly_leave, false);
}

void Bee::FlyComeback() {
  away_ = false;
  if (pf::SkeletonAnimation* skeleton = Skeleton()) {
    skeleton->SetAnimation(0, anim_fly_comeback, false);
    // The return animation plays once, and the looping idle is queued to follow it.
    skeleton->AddAnimation(0, anim_idle, true, 0);
  }
  StartBuzz();
}

void Bee::PlayIdle() {
  // Added to the queue instead of set, so an animation under way is not cut off.
  if (pf::SkeletonAnimation* skeleton = Skeleton()) skeleton->AddAnimation(0, anim_idle, true, 0);
  StartBuzz();
}

void Bee::StartBuzz() {
  if (pf::AudioSource* buzz = buzz_.Get()) buzz->Play();
}

void Bee::StopBuzz() {
  if (pf::AudioSource* buzz = buzz_.Get()) buzz->Stop();
}

void Bee::FaceTheHero() {
  const HeroController* hero = HeroController::Instance.Get();
  pf::SkeletonAnimation* skeleton = Skeleton();
  if (!hero || !skeleton) return;
  pf::Transform& figure = skeleton->transform();
  const pf::Vec2 scale = figure.localScale();
  // Positive scale faces left. With the hero at x = 2 and the bee at x = 5 the result is 1, and a
  // figure scale of (-0.5, 0.5) becomes (0.5, 0.5). Taking the absolute value keeps the size and
  // stops repeated calls from flipping the figure back and forth.
  const float facing = hero->transform().position().x <= transform().position().x ? 1.0f : -1.0f;
  figure.SetLocalScale({facing * std::abs(scale.x), scale.y});
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::Bee) {
  using pinfall::Bee;
  return pf::Describe<Bee>("Bee")
      .Field("skeletonAnimation", &Bee::skeletonAnimation)
      .Field("anim_idle", &Bee::anim_idle)
      .Field("anim_fly_leave", &Bee::anim_fly_leave)
      .Field("anim_fly_comeback", &Bee::anim_fly_comeback)
      .Field("beeFlyToHeroTime", &Bee::beeFlyToHeroTime)
      .Operation("FlyToStartPoss", &Bee::FlyToStartPoss)
      .Operation("FlyOut", &Bee::FlyOut)
      .Operation("FlyOutNoneComeBack", &Bee::FlyOutNoneComeBack)
      .Operation("FlyComeback", &Bee::FlyComeback)
      .Operation("PlayIdle", &Bee::PlayIdle);
}
