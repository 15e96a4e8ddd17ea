/*
 * Cycles lava balls between a bin's ordered list of live balls and a free list. A timer adds one
 * ball at the back of the live list and moves a count forward over its front part; balls within
 * that count may fall once they rise past the rim. A landed ball waits, then asks its bin to take
 * it back, and the deactivation that follows resets it for reuse. The count and the list order
 * belong together, so code that adds or removes live balls has to keep both in step.
 */
#include "game/level/fluids/lava_bin_level42.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/templates.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pinfall {

namespace {
constexpr float kReturnSeconds = 2.0f;
}

// --- LavaItemLevel42 -------------------------------------------------------------------

void LavaItemLevel42::Fall() {
  // While it waits, the ball is hidden wherever a sprite mask covers it; without this change it
  // would stay cut off there as it falls.
  if (pf::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->maskInteraction = pf::MaskInteraction::None;
  // As a trigger the ball passes through other colliders instead of being pushed by them, and
  // touching the ground is reported as a trigger contact.
  if (pf::CircleCollider2D* c = lavaCollider.Get()) c->SetIsTrigger(true);
  if (pf::TrailRenderer* t = trail.Get()) t->SetEnabled(true);
  isFall = true;
}

void LavaItemLevel42::OnUpdate() {
  if (!isFall) return;
  const pf::Rigidbody2D* body = rigidbody.Get();
  if (!body) return;
  // The absolute value stretches a rising ball just like a falling one. With sss at 10, a speed of
  // 5 gives a scale of (0.5, 1.5). Keep sss nonzero and above the highest speed, since the width
  // reaches zero when the two are equal.
  const float vy = std::abs(body->velocity().y);
  localScale = {1.0f - vy / sss, 1.0f + vy / sss};
  transform().SetLocalScale(localScale);
}

void LavaItemLevel42::OnTriggerEnterGround(pf::Collider2D&) {
  if (pf::GameObject* smoke = smokeEffect.Get()) smoke->SetActive(true);
  if (pf::GameObject* bubbling = lavaEffect.Get()) bubbling->SetActive(false);
  if (pf::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetEnabled(false);
  // A static body holds the ball, and the smoke with it, at the landing spot until the bin takes
  // it back.
  if (pf::Rigidbody2D* body = rigidbody.Get()) body->SetBodyType(pf::RigidbodyType2D::Static);
  if (pf::CircleCollider2D* c = lavaCollider.Get()) c->SetEnabled(false);
  StartRoutine(ReturnRoutine());
}

pf::Routine LavaItemLevel42::ReturnRoutine() {
  co_await pf::Wait(kReturnSeconds);
  if (LavaBinLevel42* bin = lavaBin.Get()) bin->RemoveLavaItem(*this);
}

// Undoes what Fall and the landing changed, so a ball from the free list starts out like a new
// one. State added to either of those steps needs its reset here.
void LavaItemLevel42::OnDisable() {
  if (pf::SpriteRenderer* sprite = spriteRenderer.Get()) {
    sprite->maskInteraction = pf::MaskInteraction::VisibleOutsideMask;
    sprite->SetEnabled(true);
  }
  if (pf::CircleCollider2D* c = lavaCollider.Get()) {
    c->SetIsTrigger(false);
    c->SetEnabled(true);
  }
  if (pf::TrailRenderer* t = trail.Get()) {
    // Clearing the trail keeps the old path from showing when the ball is next released from
    // another place.
    t->Clear();
    t->SetEnabled(false);
  }
  if (pf::GameObject* smoke = smokeEffect.Get()) smoke->SetActive(false);
  isFall = false;
  if (pf::Rigidbody2D* body = rigidbody.Get()) {
    body->SetBodyType(pf::RigidbodyType2D::Dynamic);
    body->SetVelocity({0, 0});
  }
  localScale = {1.0f, 1.0f};
  transform().SetLocalScale(localScale);
}

// --- LavaBinLevel42 --------------------------------------------------------------------

void LavaBinLevel42::OnCreate() {
  if (!audioSource) audioSource = gameObject().GetComponent<pf::AudioSource>();
}

// Only x varies; y is that of the spawn point, or of the bin when no point is set. With the range
// (-0.5, 0.5), a draw of 0.25 gives an offset of -0.25.
pf::Vec2 LavaBinLevel42::SpawnPosition() {
  const pf::Transform* point = lavaSpawnPoint.Get();
  const pf::Vec2 base = point ? point->position() : transform().position();
  // [x, y): Range is closed at both ends, so a draw of the far end is folded back.
  float dx = lavaSpawnRange.x + random_.Value() * (lavaSpawnRange.y - lavaSpawnRange.x);
  if (dx >= lavaSpawnRange.y && lavaSpawnRange.y > lavaSpawnRange.x) dx = lavaSpawnRange.x;
  return {base.x + dx, base.y};
}

LavaItemLevel42* LavaBinLevel42::NewBall() {
  pf::GameObject* ball = pf::Templates::Instantiate(engine().world(), lavaItem, &transform());
  if (!ball) return nullptr;
  ball->transform().SetPosition(SpawnPosition());
  ball->transform().SetRotation(0.0f);
  LavaItemLevel42* item = ball->GetComponent<LavaItemLevel42>();
  // A template without the component is logged and its object destroyed, so callers see null just
  // as when nothing could be instantiated.
  if (!item) {
    pf::Log::Error("Level", pf::Str("'", gameObject().name(), "': LavaBinLevel42.lavaItem: the template \"", lavaItem,
                                    "\" has no LavaItemLevel42"));
    engine().world().Destroy(*ball);
    return nullptr;
  }
  // The ball needs this link to hand itself back after landing.
  item->lavaBin = pf::Ref<LavaBinLevel42>(this);
  return item;
}

void LavaBinLevel42::OnStart() {
  for (int i = 0; i < kFirstBalls; ++i) {
    LavaItemLevel42* item = NewBall();
    // Every ball uses the same template, so one failure ends the loop instead of repeating the
    // error up to 30 times.
    if (!item) break;
    // These balls join the live list but not lavaItemsSpawnedCount, so none may fall until the
    // timer counts it.
    lavaItemsSpawned.emplace_back(item);
  }
  // A period of zero or less turns that timer off.
  if (spawnTime > 0.0f) InvokeRepeating([this] { AutoSpawnLava(); }, spawnTime, spawnTime);
  if (effectShowDelay > 0.0f) InvokeRepeating([this] { ShowEffect(); }, 1.0f, effectShowDelay);
}

void LavaBinLevel42::AutoSpawnLava() {
  LavaItemLevel42* item = nullptr;
  // Takes the ball that has been free longest, dropping references whose ball no longer exists.
  while (!lavaItemsFree.empty() && !item) {
    item = lavaItemsFree.front().Get();
    lavaItemsFree.erase(lavaItemsFree.begin());
  }
  if (item) {
    // The ball is placed before it is activated, so it does not appear for a moment where it last
    // landed.
    item->transform().SetPosition(SpawnPosition());
    item->transform().SetRotation(0.0f);
    item->gameObject().SetActive(true);
  } else {
    item = NewBall();
  }
  if (item) lavaItemsSpawned.emplace_back(item);
  // The ball released is the oldest uncounted one, not the one just added. With 30 first balls and
  // a count of 0, the first tick adds a 31st, releases index 0 and raises the count to 1, leaving
  // 30 waiting.
  if (lavaItemsSpawnedCount < static_cast<int>(lavaItemsSpawned.size())) {
    lavaItemsSpawnedNotFall.push_back(lavaItemsSpawned[static_cast<std::size_t>(lavaItemsSpawnedCount)]);
    ++lavaItemsSpawnedCount;
  }
}

void LavaBinLevel42::OnUpdate() {
  const pf::Transform* point = lavaSpawnPoint.Get();
  const float rim = (point ? point->position().y : transform().position().y) + maxRangeLavaFall;
  // Only the counted front of the list is checked, so an uncounted ball above the rim stays in;
  // the minimum keeps the index inside the list.
  const int n = std::min(lavaItemsSpawnedCount, static_cast<int>(lavaItemsSpawned.size()));
  for (int i = 0; i < n; ++i) {
    LavaItemLevel42* item = lavaItemsSpawned[static_cast<std::size_t>(i)].Get();
    if (item && !item->isFall && item->transform().position().y >= rim) item->Fall();
  }
}

void LavaBinLevel42::ShowEffect() {
  for (int i = 0; i < numberEffectShow && !lavaItemsSpawnedNotFall.empty(); ++i) {
    const int pick = random_.Range(0, static_cast<int>(lavaItemsSpawnedNotFall.size()));
    LavaItemLevel42* item = lavaItemsSpawnedNotFall[static_cast<std::size_t>(pick)].Get();
    if (item)
      if (pf::GameObject* bubbling = item->lavaEffect.Get(); bubbling && !bubbling->activeSelf())
        bubbling->SetActive(true);
    // Each drawn entry leaves the list, so a release can start the bubbling once at most. An entry
    // whose ball is gone or already bubbling still uses up one of the numberEffectShow turns.
    lavaItemsSpawnedNotFall.erase(lavaItemsSpawnedNotFall.begin() + pick);
  }
}

void LavaBinLevel42::RemoveLavaItem(LavaItemLevel42& item) {
  const auto it = std::find(lavaItemsSpawned.begin(), lavaItemsSpawned.end(), &item);
  if (it == lavaItemsSpawned.end()) return;  // taken back already
  lavaItemsSpawned.erase(it);
  // A ball that fell came from the counted front, so the count shrinks with the list. With a count
  // of 3, removing index 1 moves the next ball to release from index 3 to 2, and the count becomes
  // 2 to match.
  lavaItemsSpawnedCount = std::max(0, lavaItemsSpawnedCount - 1);
  lavaItemsFree.emplace_back(&item);
  // Deactivating runs the ball's OnDisable, which does the whole reset.
  item.gameObject().SetActive(false);
}

}  // namespace pinfall

// lavaBin is not registered because NewBall sets it at run time; OnTriggerEnterGround is exposed
// by name so that the ground's relay can be bound to it.
PF_REGISTER_COMPONENT(pinfall::LavaItemLevel42) {
  return pf::Describe<pinfall::LavaItemLevel42>("LavaItemLevel42")
      .Field("rigidbody", &pinfall::LavaItemLevel42::rigidbody)
      .Field("spriteRenderer", &pinfall::LavaItemLevel42::spriteRenderer)
      .Field("lavaCollider", &pinfall::LavaItemLevel42::lavaCollider)
      .Field("trail", &pinfall::LavaItemLevel42::trail)
      .Field("lavaEffect", &pinfall::LavaItemLevel42::lavaEffect)
      .Field("smokeEffect", &pinfall::LavaItemLevel42::smokeEffect)
      .Field("sss", &pinfall::LavaItemLevel42::sss)
      .Field("isFall", &pinfall::LavaItemLevel42::isFall)
      .Field("localScale", &pinfall::LavaItemLevel42::localScale)
      .Operation("OnTriggerEnterGround", &pinfall::LavaItemLevel42::OnTriggerEnterGround);
}
PF_REGISTER_COMPONENT(pinfall::LavaBinLevel42) {
  return pf::Describe<pinfall::LavaBinLevel42>("LavaBinLevel42")
      .Field("lavaSpawnPoint", &pinfall::LavaBinLevel42::lavaSpawnPoint)
      .Field("lavaSpawnRange", &pinfall::LavaBinLevel42::lavaSpawnRange)
      .Field("lavaItem", &pinfall::LavaBinLevel42::lavaItem)
      .Field("spawnTime", &pinfall::LavaBinLevel42::spawnTime)
      .Field("maxRangeLavaFall", &pinfall::LavaBinLevel42::maxRangeLavaFall)
      .Field("numberEffectShow", &pinfall::LavaBinLevel42::numberEffectShow)
      .Field("effectShowDelay", &pinfall::LavaBinLevel42::effectShowDelay)
      .Field("audioSource", &pinfall::LavaBinLevel42::audioSource)
      .Operation("AutoSpawnLava", &pinfall::LavaBinLevel42::AutoSpawnLava)
      .Operation("ShowEffect", &pinfall::LavaBinLevel42::ShowEffect);
}
