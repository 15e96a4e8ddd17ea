/*
 * Supplies the sight ray, the walking, the carrying and the death that the derived mummies combine
 * in their own frame step. That step reads isAutoMove, which StartChase and StopChase switch
 * together with the looping animation. IsDie and isLock are only set here; the derived step must
 * test them before it moves the body.
 */
#include "game/level/monsters/sighted_mummy.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/level/monsters/monster_reactions.h"

namespace pinfall {

void SightedMummy::OnCreate() {
  body_ = gameObject().GetComponent<pf::Rigidbody2D>();
  if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponentInChildren<pf::SkeletonAnimation>(true);
}

void SightedMummy::OnStart() { PlayLoop(idle); }

pf::RaycastHit2D SightedMummy::Look() const {
  const pf::Transform& t = transform();
  const pf::Vec2 eyes = t.position() + pf::Vec2{0, kSightHeight};
  // The x scale is the facing, so it flips the ray: unrotated at x 2 and facing -1, the mummy sees
  // as far as x -4.
  return pf::Physics2D::Raycast(eyes, t.right() * t.localScale().x, kSightLength, LayerHero);
}

bool SightedMummy::IsHero(const pf::RaycastHit2D& hit) {
  // A ray that met nothing has no collider, so that is tested before the tag is read.
  return hit.collider && hit.collider->gameObject().CompareTag(GameConfig::Hero);
}

// Call this only when isAutoMove is false: calling it every frame would set the walk loop anew
// each time.
void SightedMummy::StartChase() {
  isAutoMove = true;
  PlayLoop(walk);
}

void SightedMummy::StopChase() {
  isAutoMove = false;
  PlayLoop(idle);
}

void SightedMummy::WalkFacing(float facing) {
  transform().SetLocalScale({facing, 1});
  // Only the horizontal speed is driven; passing the current y back lets gravity keep acting on a
  // falling mummy.
  if (pf::Rigidbody2D* body = body_.Get()) body->SetVelocity({facing * Speed, body->velocity().y});
}

void SightedMummy::OnTriggerBegin(pf::Collider2D& other) {
  // Without this, touching a second hazard while Die plays would puff again and restart the death.
  if (IsDie) return;
  const pf::GameObject& object = other.gameObject();
  if (object.CompareTag(GameConfig::Lava) || object.CompareTag(GameConfig::Fire)) FallOver();
}

// A silent death: the smoke and the fall say it.
void SightedMummy::FallOver() {
  // With no pool the smoke is skipped, but the mummy still dies.
  if (pf::ObjectPool* pool = engine().GetSystem<pf::ObjectPool>()) {
    const GameManager* manager = GameManager::Instance.Get();
    // The puff does not go back by itself; left out it would hang in the level for good.
    if (pf::GameObject* fx = pool->Spawn(manager ? manager->FxSmokeLava : "Fx/FxSmokeLava", transform().position()))
      pool->Return(*fx, kSmokeSeconds);
  }
  DieThenVanish();
}

void SightedMummy::DieThenVanish() {
  monster::PlayOnceThenDeactivate(skeletonAnimation.Get(), Die, gameObject());
  // From here the derived steps return early, so nothing sets the body walking again after the
  // stop below. isAutoMove keeps its value, which is why UnLockObject also asks for IsDie.
  IsDie = true;
  if (pf::Rigidbody2D* body = body_.Get()) body->SetVelocity({0, 0});
}

// The chase flag is left as it was, so a mummy caught while chasing resumes after release.
void SightedMummy::LockObject() {
  PlayLoop(idle);
  if (pf::Rigidbody2D* body = body_.Get()) {
    body->SetBodyType(pf::RigidbodyType2D::Kinematic);
    // A kinematic body ignores gravity but still moves by its velocity, so the walking speed has
    // to be cleared or it would drift while held.
    body->SetVelocity({0, 0});
  }
  if (pf::GameObject* stand = BoxStand.Get()) stand->SetActive(false);
  isLock = true;
}

// The hold played idle over the chase; a mummy still chasing walks on looking like it.
void SightedMummy::UnLockObject() {
  if (pf::Rigidbody2D* body = body_.Get()) body->SetBodyType(pf::RigidbodyType2D::Dynamic);
  isLock = false;
  if (pf::GameObject* stand = BoxStand.Get()) stand->SetActive(true);
  // Leaves whatever object it was parented to, so it no longer moves along with it.
  transform().SetParent(nullptr);
  if (isAutoMove && !IsDie) PlayLoop(walk);
}

void SightedMummy::PlayLoop(const std::string& name) {
  if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, name, true);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SightedMummy) {
  using pinfall::SightedMummy;
  return pf::Describe<SightedMummy>("SightedMummy")
      .Inherits<pinfall::LockedObject>()
      .Field("skeletonAnimation", &SightedMummy::skeletonAnimation)
      .Field("idle", &SightedMummy::idle)
      .Field("walk", &SightedMummy::walk)
      .Field("Die", &SightedMummy::Die)
      .Field("LayerHero", &SightedMummy::LayerHero)
      .Field("BoxStand", &SightedMummy::BoxStand)
      .Field("isLock", &SightedMummy::isLock)
      .Field("isAutoMove", &SightedMummy::isAutoMove)
      .Field("Speed", &SightedMummy::Speed)
      .Field("IsDie", &SightedMummy::IsDie)
      .Operation("LockObject", &SightedMummy::LockObject)
      .Operation("UnLockObject", &SightedMummy::UnLockObject);
}
