#include "game/level/creatures/fish_lv17.h"

#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void FishLv17::OnTriggerBegin(pf::Collider2D& other) {
  const pf::GameObject& object = other.gameObject();
  if (object.CompareTag(GameConfig::Hero) || object.CompareTag(GameConfig::RockBall)) Swallow(other);
}

void FishLv17::Swallow(pf::Collider2D& prey) {
  // The prey is the whole body the collider belongs to: a hero touches with its feet,
  // head and sensor, and swallowing only the part that touched would leave the rest.
  pf::Rigidbody2D* body = prey.attachedRigidbody();
  pf::GameObject& swallowed = body ? body->gameObject() : prey.gameObject();
  // Its other colliders report in the same dispatch; the first one swallowed it all.
  if (!swallowed.activeInHierarchy()) return;
  if (pf::BoxCollider2D* box = gameObject().GetComponentInChildren<pf::BoxCollider2D>()) box->SetEnabled(false);
  // A swallowed hero is gone for good: the level is lost, not left running without him.
  if (HeroController* hero = swallowed.GetComponent<HeroController>()) hero->KillBySwallow(*this);
  swallowed.SetActive(false);
  swallowed.transform().SetParent(&transform());
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::FishLv17) { return pf::Describe<pinfall::FishLv17>("FishLv17"); }
