/*
 * Runs a timed ride as one routine: the trigger locks and seats the hero, then Ride rolls the cart
 * for 1.5 seconds, starts the tip, and 0.2 seconds later unparents, unlocks and pushes the hero.
 * The routine handle and the tweens can outlast a touch, so a new ride first stops what the
 * previous one left running.
 */
#include "game/level/carriers/cart_lv25.h"

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/level/carriers/tank_chain.h"

namespace pinfall {

namespace {
constexpr float kRollSeconds = 1.5f;
constexpr float kWheelSeconds = 4.0f;
constexpr float kWheelTurn = -720.0f;
constexpr float kTipAngle = -73.0f;
constexpr float kTipSeconds = 0.5f;
constexpr float kThrowDelay = 0.2f;
constexpr float kHeroUprightSeconds = 0.3f;
constexpr pf::Vec2 kThrow{1.0f, 0.2f};
}  // namespace

void CartLv25::OnTriggerBegin(pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::Hero)) return;
  HeroController* hero = HeroController::Instance.Get();
  pf::Transform* seat = Cart.Get();
  if (!hero || !seat) return;
  hero->LockMoveAnimIdle();
  hero->transform().SetPosition(seat->position());
  hero->transform().SetParent(seat);
  // Otherwise the old routine would wake during the new ride and throw the hero out early.
  StopRoutine(ride_);
  ride_ = StartRoutine(Ride());
}

pf::Routine CartLv25::Ride() {
  if (pf::AudioSource* source = audioSource.Get()) source->Play();
  if (TankChain* chain = tankChain.Get()) chain->TankChainRunBool(false);
  // A new ride stops the last one's roll, tip and wheels where they stand.
  barTween.Kill();
  // barTween holds only the roll; the tip has no handle, so it is reached through its target.
  pf::Tweens::KillTweensOf(transform());
  barTween = pf::Tweens::MoveLocalX(transform(), PossMoveX, kRollSeconds).SetEase(pf::Ease::Linear);
  for (const pf::Ref<pf::Transform>& wheel : {CartWheel1, CartWheel2})
    if (pf::Transform* w = wheel.Get()) {
      pf::Tweens::KillTweensOf(*w);
      // Two full turns in 4 seconds make -180 degrees per second. The wheels have turned -270
      // degrees when the roll ends at 1.5 seconds, and they keep spinning through the tip.
      pf::Tweens::RotateLocal(*w, kWheelTurn, kWheelSeconds, pf::RotateMode::AsGiven).SetEase(pf::Ease::Linear);
    }
  co_await pf::Wait(kRollSeconds);

  if (pf::AudioSource* source = audioSource.Get()) source->Stop();
  pf::Tweens::RotateLocal(transform(), kTipAngle, kTipSeconds).SetEase(pf::Ease::OutBounce);
  co_await pf::Wait(kThrowDelay);

  HeroController* hero = HeroController::Instance.Get();
  if (!hero) co_return;
  hero->transform().SetParent(nullptr);
  hero->UnLockMove();
  // The tip may have turned the hero along with the seat, so the world angle is eased back to 0.
  pf::Tweens::Rotate(hero->transform(), 0.0f, kHeroUprightSeconds);
  hero->AddForceFriction(kThrow);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::CartLv25) {
  using pinfall::CartLv25;
  return pf::Describe<CartLv25>("CartLv25")
      .Field("Cart", &CartLv25::Cart)
      .Field("PossMoveX", &CartLv25::PossMoveX)
      .Field("tankChain", &CartLv25::tankChain)
      .Field("CartWheel1", &CartLv25::CartWheel1)
      .Field("CartWheel2", &CartLv25::CartWheel2)
      .Field("audioSource", &CartLv25::audioSource);
}
