/*
 * Maps the tag of a touched object to one of the caller's reactions and supplies the steps those
 * reactions are built from. GatherParts collects the parts once, MeetHazard picks the reaction,
 * and Burn or Flatten then plays an animation whose completion deactivates the owner. Nothing is
 * remembered here between calls: dead flags and the hit buffer belong to the caller.
 */
#include "game/level/monsters/monster_reactions.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"

namespace pinfall::monster {

namespace {

constexpr pf::Vec2 kFlattenedScale{0.2f, 0.2f};

void Stop(pf::Rigidbody2D* body) {
  if (body) body->SetVelocity({0, 0});
}

void SwitchOff(pf::Collider2D* collider) {
  if (collider) collider->SetEnabled(false);
}

}  // namespace

MonsterParts GatherParts(pf::GameObject& self, pf::Ref<pf::SkeletonAnimation>& skeleton) {
  MonsterParts parts;
  parts.body = self.GetComponent<pf::Rigidbody2D>();
  parts.trigger = self.GetComponent<pf::Collider2D>();
  const auto& children = self.transform().children();
  // Only the first child is looked at, so the order of children in the scene decides which
  // collider becomes the stand.
  if (!children.empty()) parts.stand = children.front()->gameObject().GetComponent<pf::Collider2D>();
  if (!skeleton) skeleton = self.GetComponentInChildren<pf::SkeletonAnimation>(true);
  parts.skeleton = skeleton;
  return parts;
}

void PlayDieSound() {
  SoundManager& sound = SoundManager::Instance();
  sound.PlaySound(sound.EnemyDie, 1.0f, false);
}

void SmokeOverLava(pf::Engine& engine, pf::Vec2 from, std::vector<pf::RaycastHit2D>& hits) {
  pf::Physics2D::RaycastAll(from, {0, -1}, pf::Physics2D::kInfinity, pf::Physics2D::DefaultRaycastLayers(), hits);
  for (const pf::RaycastHit2D& hit : hits) {
    // Colliders above the lava are skipped rather than ending the search, so ground in between
    // does not hide it.
    if (!hit.collider->gameObject().CompareTag(GameConfig::Lava)) continue;
    pf::ObjectPool* pool = engine.GetSystem<pf::ObjectPool>();
    if (!pool) return;
    const GameManager* manager = GameManager::Instance.Get();
    // The fixed path stands in when there is no GameManager to name the effect.
    if (pf::GameObject* fx = pool->Spawn(manager ? manager->FxSmokeLava : "Fx/FxSmokeLava", hit.point))
      pool->Return(*fx, kSmokeSeconds);
    return;
  }
}

void PlayLoop(const MonsterParts& parts, std::string_view name) {
  if (pf::SkeletonAnimation* skeleton = parts.skeleton.Get()) skeleton->SetAnimation(0, name, true);
}

void PlayOnceThenDeactivate(pf::SkeletonAnimation* skeleton, std::string_view name, pf::GameObject& owner) {
  if (!skeleton) return;
  pf::TrackEntry entry = skeleton->SetAnimation(0, name, false);
  // The callback runs later, when the owner may be gone, so it holds a Ref and checks it instead
  // of keeping the plain reference.
  entry.OnComplete([self = pf::Ref<pf::GameObject>(&owner)](pf::TrackEntry) {
    if (pf::GameObject* object = self.Get()) object->SetActive(false);
  });
}

void Burn(MonsterParts& parts, std::string_view burn, pf::GameObject& owner) {
  PlayDieSound();
  PlayOnceThenDeactivate(parts.skeleton.Get(), burn, owner);
  SwitchOff(parts.trigger.Get());
  Stop(parts.body.Get());
}

void Flatten(MonsterParts& parts, std::string_view die, pf::GameObject& owner) {
  PlayDieSound();
  PlayOnceThenDeactivate(parts.skeleton.Get(), die, owner);
  SwitchOff(parts.trigger.Get());
  // This replaces the stand's local scale rather than multiplying it: a stand at 2 ends at 0.2,
  // not 0.4.
  if (pf::Collider2D* stand = parts.stand.Get()) stand->transform().SetLocalScale(kFlattenedScale);
  Stop(parts.body.Get());
}

// die and crushed are called without a check, so a kind must supply both; only burn may be left
// empty. The trap branch takes fire when burn is empty, which is why the later fire branch can
// call burn directly. That branch plays no cry because Burn plays its own.
void MeetHazard(const pf::GameObject& object, pf::Engine& engine, pf::Vec2 position,
                std::vector<pf::RaycastHit2D>& hits, const HazardReactions& reactions) {
  if (object.CompareTag(GameConfig::Lava)) {
    PlayDieSound();
    SmokeOverLava(engine, position, hits);
    reactions.die();
  } else if (object.CompareTag(GameConfig::Trap) || (!reactions.burn && object.CompareTag(GameConfig::Fire))) {
    PlayDieSound();
    reactions.die();
  } else if (object.CompareTag(GameConfig::Fire)) {
    reactions.burn();
  } else if (object.CompareTag(GameConfig::RockBall)) {
    reactions.crushed();
  }
}

bool IsRockBall(const pf::RaycastHit2D& hit) {
  // A cast that hit nothing has no collider, so that is tested before the tag is read.
  return hit.collider && hit.collider->gameObject().CompareTag(GameConfig::RockBall);
}

}  // namespace pinfall::monster
