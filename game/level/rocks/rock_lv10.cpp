/*
 * Slides a bar by tween or places it directly, and makes the hero its child while he touches its
 * trigger, so that he moves with it. Each slide replaces the one before and plays a sound until it
 * completes or is blocked. A touch first probes the space just below the bar; an obstacle there
 * ends the slide, and the hero is left unparented.
 */
#include "game/level/rocks/rock_lv10.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

namespace {
// Shifts the probe box down 0.1 units, so it reaches past the bar's underside.
constexpr pf::Vec2 kBelow{0, -0.1f};
}  // namespace

void RockLv10::OnCreate() {
  if (pf::Transform* stone = bar.Get()) {
    barCollider_ = stone->gameObject().GetComponent<pf::BoxCollider2D>();
    _startPoss = stone->localPosition();
  }
  _audioSource = gameObject().GetComponent<pf::AudioSource>();
}

void RockLv10::MovePoos(bool t) {
  pf::Transform* stone = bar.Get();
  if (!stone) return;
  if (pf::AudioSource* audio = _audioSource.Get()) audio->Play();
  moveTweener.Kill();
  const float target = t ? PossY2 : PossY1;
  // Time follows the distance left: at 0.3 seconds per unit, going from y 0.5 to 1 takes 0.15
  // seconds.
  const float duration = timeMove * std::fabs(stone->localPosition().y - target);
  moveTweener =
      pf::Tweens::MoveLocalY(*stone, target, duration).SetEase(pf::Ease::Linear).OnComplete([audio = _audioSource] {
        if (pf::AudioSource* a = audio.Get()) a->Stop();
      });
}

void RockLv10::MovePoos(float t) {
  pf::Transform* stone = bar.Get();
  if (!stone) return;
  // Ordering the stops first lets PossY1 be the higher one; std::clamp needs its low bound not
  // above its high one.
  const float y = std::clamp(t, std::min(PossY1, PossY2), std::max(PossY1, PossY2));
  // The x comes from OnCreate, so the slider holds the bar on its original vertical line.
  stone->SetLocalPosition({_startPoss.x, y});
  _startPoss.y = y;
}

void RockLv10::OnTriggerBegin(pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::Hero)) return;
  pf::Transform* stone = bar.Get();
  HeroController* hero = HeroController::Instance.Get();
  if (!stone || !hero) return;
  const pf::BoxCollider2D* box = barCollider_.Get();
  const pf::Vec2 offset = box ? box->offset() : pf::Vec2{};
  const pf::Vec2 size = box ? box->size() : pf::Vec2{1, 0.2f};
  // A cast of zero distance is an overlap test at one spot. Without a box collider on the bar, a 1
  // by 0.2 box at its position is used.
  pf::Physics2D::BoxCastAll(stone->position() + offset + kBelow, size, 0, {0, 0}, 0, layerHitCast, hits_);
  // The bar's own colliders overlap the box too; only something under it blocks.
  const bool blocked = std::any_of(hits_.begin(), hits_.end(), [stone](const pf::RaycastHit2D& hit) {
    return hit.collider && &hit.collider->transform() != stone && !hit.collider->transform().IsChildOf(*stone) &&
           !hit.collider->gameObject().CompareTag(GameConfig::Hero);
  });
  if (blocked) {
    moveTweener.Kill();
    if (pf::AudioSource* audio = _audioSource.Get()) audio->Stop();
    return;
  }
  hero->transform().SetParent(stone);
}

void RockLv10::OnTriggerEnd(pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::Hero)) return;
  // Clears whatever parent the hero has, leaving him at the top level of the scene.
  if (HeroController* hero = HeroController::Instance.Get()) hero->transform().SetParent(nullptr);
}

}  // namespace pinfall

// MovePoos is registered twice under one name; the explicit signature tells the compiler which
// overload's address to take.
PF_REGISTER_COMPONENT(pinfall::RockLv10) {
  using pinfall::RockLv10;
  return pf::Describe<RockLv10>("RockLv10")
      .Field("PossY1", &RockLv10::PossY1)
      .Field("PossY2", &RockLv10::PossY2)
      .Field("timeMove", &RockLv10::timeMove)
      .Field("layerHitCast", &RockLv10::layerHitCast)
      .Field("bar", &RockLv10::bar)
      .Operation<void(bool)>("MovePoos", &RockLv10::MovePoos)
      .Operation<void(float)>("MovePoos", &RockLv10::MovePoos);
}
