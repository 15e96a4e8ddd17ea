#include "game/level/traps/trap_fire_lv76.h"

#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/game_object.h"
#include "game/core/game_config.h"

namespace pinfall {

void TrapFireLv76::OnCreate() {
  if (OnAttackAwake) OnChangeDragonAttack(true);
}

void TrapFireLv76::OnTriggerBegin(pf::Collider2D& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == GameConfig::Ground) {
    isShow = false;
    OnChangeDragonAttack(false);
  } else if (tag == GameConfig::Hero && isShow) {
    OnChangeDragonAttack(true);
  }
}

void TrapFireLv76::OnTriggerEnd(pf::Collider2D& other) {
  if (restartingBox_ || other.gameObject().tag() != GameConfig::Ground) return;
  isShow = true;
  // Switching the box off and on makes the physics report whatever is inside afresh,
  // so a hero already standing in the trap lights it after the next step. Ends that the
  // switch-off reports (another ground, the hero) are not real departures; a second
  // ground still covering the trap begins again and blocks it once more.
  pf::BoxCollider2D* box = gameObject().GetComponent<pf::BoxCollider2D>();
  if (!box) return;
  restartingBox_ = true;
  box->SetEnabled(false);
  box->SetEnabled(true);
  restartingBox_ = false;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TrapFireLv76) {
  return pf::Describe<pinfall::TrapFireLv76>("TrapFireLv76")
      .Inherits<pinfall::TrapFire>()
      .Field("isShow", &pinfall::TrapFireLv76::isShow);
}
