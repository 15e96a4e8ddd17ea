/*
 * Runs a hive's attack and its retreats as routines that share the bee list and the zone collider.
 * Contact with the zone locks the hero and starts the attack, which sorts the bees, sends them
 * out, covers the hero, kills him and calls the bees home. The retreat routines switch the zone
 * off before moving the bees, so no new contact starts an attack meanwhile.
 */
#include "game/level/bees/bee_group.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/level/bees/bee.h"

namespace pinfall {
namespace {

pf::GameObject* HeroSkeleton(const HeroController& hero) {
  pf::SkeletonAnimation* skeleton = hero.skeletonAnimation.Get();
  return skeleton ? &skeleton->gameObject() : nullptr;
}

}  // namespace

void BeeGroup::OnTriggerBegin(pf::Collider2D& other) {
  if (other.gameObject().CompareTag(GameConfig::Hero)) OnHeroTriggerBee();
}

void BeeGroup::OnHeroTriggerBee() {
  if (HeroController* hero = HeroController::Instance.Get()) hero->LockMoveAnimIdle();
  StartRoutine(SwarmAttack());
}

// Expects the hero to be locked already, since his position is read once and every dart goes to
// that point.
pf::Routine BeeGroup::SwarmAttack() {
  HeroController* hero = HeroController::Instance.Get();
  if (!hero) co_return;
  const pf::Vec2 target = hero->transform().position();

  // Dead references must go first, because the sort dereferences each entry.
  std::erase_if(bees, [](const pf::Ref<Bee>& bee) { return !bee; });
  std::stable_sort(bees.begin(), bees.end(), [target](const pf::Ref<Bee>& a, const pf::Ref<Bee>& b) {
    return pf::Vec2::Distance(a->transform().position(), target) <
           pf::Vec2::Distance(b->transform().position(), target);
  });

  // Copied: the wiring may reorder the list while the bees are on their way.
  const std::vector<pf::Ref<Bee>> order = bees;
  // Five bees leave 0.1 s apart, a single bee is followed by the full 0.5 s; the minimum of 1
  // keeps an empty hive from dividing by zero.
  const float gap = kSendSeconds / static_cast<float>(std::max<std::size_t>(order.size(), 1));
  for (const pf::Ref<Bee>& ref : order) {
    Bee* bee = ref.Get();
    if (!bee) continue;
    if (!pointsAround.empty()) {
      // The pick must stay below the list's size for the erase to be valid; used points are not
      // restored for a later attack.
      const int pick = engine().random().Range(0, static_cast<int>(pointsAround.size()));
      pointsAround.erase(pointsAround.begin() + pick);
    }
    if (!bee->gameObject().activeSelf()) bee->gameObject().SetActive(true);
    bee->FlyToHero(target);
    co_await pf::Wait(gap);
  }

  // Looked up again after each wait, because the hero may have gone while the routine slept.
  hero = HeroController::Instance.Get();
  if (pf::GameObject* swarm = beeAttackHeroAnim.Get()) {
    swarm->SetActive(true);
    if (hero) swarm->transform().SetPosition(hero->transform().position());
  }
  if (hero) {
    if (pf::GameObject* skeleton = HeroSkeleton(*hero)) skeleton->SetActive(false);
  }
  co_await pf::Wait(kSwarmSeconds);

  if ((hero = HeroController::Instance.Get())) {
    if (pf::GameObject* skeleton = HeroSkeleton(*hero)) skeleton->SetActive(true);
    hero->KillByBee();
    hero->UnLockMove();
  }
  for (const pf::Ref<Bee>& ref : bees) {
    if (Bee* bee = ref.Get()) bee->FlyToStartPoss();
  }
}

void BeeGroup::OnRedButtonOff() {
  // Presses at 0 s and 4 s switch the zone off at 1 s and on again at 14 s, as the first routine
  // is stopped before it can re-enable it.
  StopRoutine(scare_);
  scare_ = StartRoutine(ScareOff());
}

pf::Routine BeeGroup::ScareOff() {
  co_await pf::Wait(kScareDelaySeconds);
  SetZone(false);
  for (const pf::Ref<Bee>& ref : bees) {
    Bee* bee = ref.Get();
    // FlyOut restarts the bee's own 9 s timer, which matches the wait below, so bees and zone
    // return together.
    if (bee && bee->gameObject().activeInHierarchy()) bee->FlyOut();
  }
  co_await pf::Wait(kScareSeconds);
  SetZone(true);
}

void BeeGroup::GroupBeeOff() { StartRoutine(SendAway()); }

pf::Routine BeeGroup::SendAway() {
  co_await pf::NextFrame();
  SetZone(false);
  for (const pf::Ref<Bee>& ref : bees) {
    Bee* bee = ref.Get();
    if (bee && bee->gameObject().activeInHierarchy()) bee->FlyOutNoneComeBack();
  }
}

void BeeGroup::GroupBeeOn() { StartRoutine(BringBack()); }

pf::Routine BeeGroup::BringBack() {
  co_await pf::NextFrame();
  SetZone(true);
  for (const pf::Ref<Bee>& ref : bees) {
    Bee* bee = ref.Get();
    if (bee && bee->gameObject().activeInHierarchy()) bee->FlyComeback();
  }
}

void BeeGroup::SetZone(bool on) {
  if (pf::Collider2D* zone = boxCheckBee.Get()) zone->SetEnabled(on);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BeeGroup) {
  using pinfall::BeeGroup;
  return pf::Describe<BeeGroup>("BeeGroup")
      .Field("boxCheckBee", &BeeGroup::boxCheckBee)
      .Field("bees", &BeeGroup::bees)
      .Field("beeAttackHeroAnim", &BeeGroup::beeAttackHeroAnim)
      .Field("pointsAround", &BeeGroup::pointsAround)
      .Operation("OnHeroTriggerBee", &BeeGroup::OnHeroTriggerBee)
      .Operation("OnRedButtonOff", &BeeGroup::OnRedButtonOff)
      .Operation("GroupBeeOff", &BeeGroup::GroupBeeOff)
      .Operation("GroupBeeOn", &BeeGroup::GroupBeeOn);
}
