/*
 * Turns a trigger contact into a call for the fish: the tag of whatever entered picks the x, and
 * CallFish then moves and activates the fish there.
 */
#include "game/level/creatures/box_check_fish_lv17.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"

namespace pinfall {

void BoxCheckFishLv17::OnCreate() {
  if (!Fish) pf::Log::Error("BoxCheckFishLv17", pf::Str(gameObject().name(), ": BoxCheckFishLv17 needs its Fish"));
}

void BoxCheckFishLv17::OnTriggerBegin(pf::Collider2D& other) {
  const pf::GameObject& object = other.gameObject();
  // A hero entering at x = 3 calls the fish to 3.2, while a rock ball at 3 calls it to exactly 3.
  if (object.CompareTag(GameConfig::Hero)) CallFish(other.transform().position().x + kHeroLead);
  else if (object.CompareTag(GameConfig::RockBall)) CallFish(other.transform().position().x);
}

void BoxCheckFishLv17::CallFish(float x) {
  pf::GameObject* fish = Fish.Get();
  if (!fish) return;
  pf::Transform& t = fish->transform();
  // Placed before SetActive below, so a hidden fish is already at its new x when it becomes
  // active.
  t.SetPosition({x, t.position().y});
  t.SetLocalZ(0);
  fish->SetActive(true);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BoxCheckFishLv17) {
  using pinfall::BoxCheckFishLv17;
  return pf::Describe<BoxCheckFishLv17>("BoxCheckFishLv17").Field("Fish", &BoxCheckFishLv17::Fish);
}
