/*
 * Decides between victory and loss by what first reaches the chest. OnTriggerBegin sorts contacts
 * by tag: the hero leads through HeroCheck to OpenRoutine, which starts the celebration and opens
 * the lid after a delay, while lava and fire lead to the two burn methods, which kill the hero and
 * spawn an effect. _isBurn is shared by all of these paths: it is set first when the chest burns,
 * shuts out later contacts and stops an opening that is still waiting.
 */
#include "game/hero/treasure.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/render/figure_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

namespace {

void SpawnBurnEffect(pf::Engine& engine, bool lava, pf::Vec2 at) {
  pf::ObjectPool* pool = engine.GetSystem<pf::ObjectPool>();
  if (!pool) return;
  const GameManager* manager = GameManager::Instance.Get();
  // These paths serve a scene that has no GameManager; otherwise the manager's own settings
  // replace them.
  std::string_view path = lava ? "Fx/FxSmokeLava" : "Fx/FxChestBurn";
  if (manager) path = lava ? manager->FxSmokeLava : manager->FxChestBurn;
  // The effect is handed back at once with a delay, so the pool keeps it on show for
  // kBurnFxSeconds and the chest need not track it.
  if (pf::GameObject* fx = pool->Spawn(path, at)) pool->Return(*fx, Treasure::kBurnFxSeconds);
}

}  // namespace

void Treasure::OnStart() {
  _rigidbody2D = gameObject().GetComponent<pf::Rigidbody2D>();
  if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponentInChildren<pf::SkeletonAnimation>(true);
  PlayAnimation(anim_close, false);
}

void Treasure::OnTriggerBegin(pf::Collider2D& other) {
  // isLock is not consulted here, so being carried does not by itself make the chest ignore a
  // contact.
  if (_isBurn) return;
  const pf::GameObject& object = other.gameObject();
  if (object.CompareTag(GameConfig::Hero)) HeroCheck();
  else if (object.CompareTag(GameConfig::Lava)) BurnByLava(other);
  else if (object.CompareTag(GameConfig::Fire)) BurnByFire();
}

void Treasure::HeroCheck() {
  HeroController* hero = HeroController::Instance.Get();
  if (!hero || hero->IsDie()) return;
  // A victory already begun is not begun again: a hero bobbing in and out of reach (a
  // pipe's stream that keeps taking him back) would restart it for ever.
  if (!hero->IsWin() && !hero->CheckWin && !hero->IsLock) StartRoutine(OpenRoutine());
}

pf::Routine Treasure::OpenRoutine() {
  if (HeroController* hero = HeroController::Instance.Get()) hero->ChangeState(HeroState::Happy);
  co_await pf::Wait(kOpenDelay);
  // The chest may have burnt during the 0.3 seconds of waiting; opening it now would replace the
  // burn animation with the open one.
  if (_isBurn) co_return;
  // The chest may have tumbled on its way down, so it is set upright and stopped before the lid
  // opens.
  transform().SetRotation(0);
  if (pf::Rigidbody2D* body = _rigidbody2D.Get()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  PlayAnimation(anim_open, false);
  // Queued behind the opening, which plays once, so the chest then stays in its looping open pose.
  if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->AddAnimation(0, anim_idle, true, 0);
}

void Treasure::BurnByLava(pf::Collider2D& lava) {
  _isBurn = true;
  if (HeroController* hero = HeroController::Instance.Get()) hero->KillByTreaSure();
  // The smoke rises from the lava under the chest; a drop that touched it from the side
  // with no lava below still gets its puff, where the drop is.
  pf::Vec2 smokeAt = lava.transform().position();
  // The ray goes straight down without a length limit and collects everything it crosses, since
  // other colliders may lie between the chest and the lava. The loop below takes the first hit
  // tagged as lava.
  pf::Physics2D::RaycastAll(transform().position(), {0, -1}, pf::Physics2D::kInfinity, pf::LayerMask::Everything(),
                            hits_);
  for (const pf::RaycastHit2D& hit : hits_) {
    if (hit.collider->gameObject().CompareTag(GameConfig::Lava)) {
      smokeAt = hit.point;
      break;
    }
  }
  SpawnBurnEffect(engine(), true, smokeAt);
  PlayAnimation(anim_burn, false);
  // Lava hides the chest's figure, leaving the smoke to be seen; BurnByFire keeps the figure
  // visible.
  if (auto* renderer = gameObject().GetComponentInChildren<pf::FigureRenderer>(true)) renderer->SetEnabled(false);
}

void Treasure::BurnByFire() {
  _isBurn = true;
  if (HeroController* hero = HeroController::Instance.Get()) hero->KillByTreaSure();
  SpawnBurnEffect(engine(), false, transform().position());
  PlayAnimation(anim_burn, false);
}

void Treasure::PlayAnimation(const std::string& name, bool loop) {
  if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, name, loop);
}

void Treasure::LockObject() {
  if (pf::Rigidbody2D* body = _rigidbody2D.Get()) {
    // A kinematic body is no longer pulled by gravity but still moves by its velocity, so the
    // velocity is cleared too.
    body->SetBodyType(pf::RigidbodyType2D::Kinematic);
    body->SetVelocity({0, 0});
  }
  isLock = true;
}

void Treasure::UnLockObject() {
  if (pf::Rigidbody2D* body = _rigidbody2D.Get()) body->SetBodyType(pf::RigidbodyType2D::Dynamic);
  isLock = false;
  // Leaving the parent keeps the chest from following the carrier after its release.
  transform().SetParent(nullptr);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::Treasure) {
  return pf::Describe<pinfall::Treasure>("Treasure")
      .Inherits<pinfall::LockedObject>()
      .Field("skeletonAnimation", &pinfall::Treasure::skeletonAnimation)
      .Field("anim_close", &pinfall::Treasure::anim_close)
      .Field("anim_open", &pinfall::Treasure::anim_open)
      .Field("anim_idle", &pinfall::Treasure::anim_idle)
      .Field("anim_burn", &pinfall::Treasure::anim_burn)
      .Operation("LockObject", &pinfall::Treasure::LockObject)
      .Operation("UnLockObject", &pinfall::Treasure::UnLockObject);
}
