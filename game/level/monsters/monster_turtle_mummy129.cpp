/*
 * Each frame runs the checks that rest the mummy, then one sight ray that may start or stop the
 * chase, then a step towards the hero. The ray is cast during a chase too, since its result can
 * end it.
 */
#include "game/level/monsters/monster_turtle_mummy129.h"

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"
#include "game/hero/hero_controller.h"
#include "game/level/monsters/monster_reactions.h"

namespace pinfall {

void MonsterTurtleMummy129::OnUpdate() {
  const HeroController* hero = HeroController::Instance.Get();
  if (!hero || hero->IsDie() || hero->IsWin()) return;
  if (IsDie || isLock || isAttack) return;
  const pf::RaycastHit2D seen = Look();
  // A ray that meets nothing changes nothing, so a hero who merely gets beyond its reach is still
  // followed.
  if (IsHero(seen)) {
    if (!isAutoMove && !hero->IsLock) StartChase();
  } else if (seen && isAutoMove) {
    StopChase();
  }
  if (!isAutoMove) return;
  // With equal x the mummy turns left.
  WalkFacing(hero->transform().position().x > transform().position().x ? 1.0f : -1.0f);
}

// A death is final; wiring that fires again finds nothing left to kill.
void MonsterTurtleMummy129::MonsterDie() {
  if (IsDie) return;
  monster::PlayDieSound();
  DieThenVanish();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::MonsterTurtleMummy129) {
  using pinfall::MonsterTurtleMummy129;
  return pf::Describe<MonsterTurtleMummy129>("MonsterTurtleMummy129")
      .Inherits<pinfall::SightedMummy>()
      .Field("isAttack", &MonsterTurtleMummy129::isAttack)
      .Operation("MonsterDie", &MonsterTurtleMummy129::MonsterDie);
}
