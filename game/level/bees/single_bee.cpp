/*
 * Provides the sting and the steering helpers that the single bees build on. A hero contact passes
 * MayStartSting and then, inside the routine, StingBlocked; after that the hero is frozen, covered
 * by the effect and his figure hidden. When the wait ends the figure returns and the hero is
 * released and killed. Nothing here takes the effect down, so a guard that asks StingShown refuses
 * later stings.
 */
#include "game/level/bees/single_bee.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/nav/nav_agent_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void SingleBee::OnTriggerBegin(pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::Hero)) return;
  const HeroController* hero = HeroController::Instance.Get();
  if (hero && MayStartSting(*hero)) StartRoutine(BeeAttack());
}

pf::Routine SingleBee::BeeAttack() {
  HeroController* hero = HeroController::Instance.Get();
  if (!hero || StingBlocked(*hero)) co_return;
  OnStingStarts();
  FreezeHero(*hero);
  if (pf::GameObject* fx = BeeAttackFx.Get()) {
    // There is no wait between the StingBlocked check and this line, so a later contact already
    // finds StingShown true.
    fx->SetActive(true);
    fx->transform().SetPosition(hero->transform().position());
  }
  // Held as a Ref across the wait, so the figure that was hidden is the one shown again, even if
  // the hero instance has gone.
  pf::Ref<pf::GameObject> heroSkeleton;
  if (pf::SkeletonAnimation* skeleton = hero->skeletonAnimation.Get()) {
    heroSkeleton = &skeleton->gameObject();
    skeleton->gameObject().SetActive(false);
  }
  co_await pf::Wait(kStingSeconds);

  if (pf::GameObject* skeleton = heroSkeleton.Get()) skeleton->SetActive(true);
  if ((hero = HeroController::Instance.Get())) {
    hero->UnLockMove();
    hero->KillByBee();
  }
  if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, anim_idle, true);
}

void SingleBee::FreezeHero(HeroController& hero) { hero.LockMoveAnimIdle(); }

bool SingleBee::HeroGone(const HeroController& hero) { return hero.IsWin() || hero.IsDie(); }

pf::Vec2 SingleBee::HeroPoint(const HeroController& hero, float lift) {
  return hero.transform().position() + pf::Vec2{0, lift};
}

pf::Vec2 SingleBee::RandomInDisc(pf::Vec2 centre, float radius) {
  pf::Random& random = engine().random();
  pf::Vec2 p;
  // Draws from the square and rejects points outside the unit circle, which spreads the results
  // evenly over the disc. (0.9, 0.8) has squared length 1.45 and is drawn again; (0.5, 0.5) has
  // 0.5 and is kept, giving an offset of (1, 1) for radius 2.
  do {
    p = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  } while (p.LengthSquared() > 1.0f);
  return centre + p * radius;
}

pf::NavAgent2D* SingleBee::Agent() {
  // While no agent is found, every call searches again, so one added later is still picked up.
  if (!agent_) agent_ = gameObject().GetComponent<pf::NavAgent2D>();
  if (!agent_ && !agentMissingLogged_) {
    agentMissingLogged_ = true;
    pf::Log::Warning("Bee", pf::Str("bee '", gameObject().name(), "' has no NavAgent2D; it cannot fly"));
  }
  return agent_.Get();
}

void SingleBee::FaceToward(pf::Vec2 destination) {
  // Overwrites both axes, so the bee's object always ends up at size 1; equal x faces left.
  transform().SetLocalScale({destination.x > transform().position().x ? -1.0f : 1.0f, 1.0f});
}

void SingleBee::PlayIdle() {
  if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, anim_idle, true);
}

bool SingleBee::StingShown() const {
  const pf::GameObject* fx = BeeAttackFx.Get();
  // Without an assigned effect this is always false.
  return fx && fx->activeSelf();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SingleBee) {
  using pinfall::SingleBee;
  return pf::Describe<SingleBee>("SingleBee")
      .Field("anim_idle", &SingleBee::anim_idle)
      .Field("anim_fly_leave", &SingleBee::anim_fly_leave)
      .Field("anim_fly_comeback", &SingleBee::anim_fly_comeback)
      .Field("skeletonAnimation", &SingleBee::skeletonAnimation)
      .Field("BeeAttackFx", &SingleBee::BeeAttackFx);
}
