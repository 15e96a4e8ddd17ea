/*
 * Keeps one rock ball and one monster noted from the trigger events and throws them with the hero
 * in Launch. Each target is checked by itself, so a missing one does not hold back the others. The
 * latest arrival of a kind replaces the one noted before it.
 */
#include "game/level/launchers/spring_lv47.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/level/monsters/monster_base.h"

namespace pinfall {

void SpringLv47::OtherIn(pf::Collider2D& other) {
  if (other.gameObject().CompareTag(GameConfig::RockBall)) {
    _haveRockBall = other.attachedRigidbody();
  } else if (other.gameObject().CompareTag(GameConfig::Monster)) {
    // The collider may sit on a child of the monster, hence the search through the parents. A
    // tagged collider with no MonsterBase above it leaves the noted monster as it was.
    if (MonsterBase* monster = other.gameObject().GetComponentInParent<MonsterBase>()) _haveMonster = monster;
  }
}

void SpringLv47::OtherOut(pf::Collider2D& other) {
  if (other.gameObject().CompareTag(GameConfig::RockBall)) {
    if (_haveRockBall.Get() == other.attachedRigidbody()) _haveRockBall = {};
  } else if (other.gameObject().CompareTag(GameConfig::Monster)) {
    // Compared by monster, not by collider, so another monster leaving does not clear the noted
    // one.
    if (_haveMonster.Get() == other.gameObject().GetComponentInParent<MonsterBase>()) _haveMonster = {};
  }
}

void SpringLv47::Launch() {
  if (haveHero)
    if (HeroController* hero = HeroController::Instance.Get()) LaunchHero(*hero, /*upright=*/true);
  if (pf::Rigidbody2D* ball = _haveRockBall.Get()) ball->SetVelocity(Direct);
  // The ball takes its velocity directly, but a monster is asked to jump and its own kind decides
  // what happens.
  if (MonsterBase* monster = _haveMonster.Get()) monster->MonsterJump(Direct);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SpringLv47) {
  using pinfall::SpringLv47;
  return pf::Describe<SpringLv47>("SpringLv47")
      .Inherits<pinfall::DirectionalSpring>()
      .Field("_haveRockBall", &SpringLv47::_haveRockBall)
      .Field("_haveMonster", &SpringLv47::_haveMonster);
}
