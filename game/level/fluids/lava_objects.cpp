/*
 * Five independent reactions for single objects in fluid levels: four wait for a physics contact
 * and filter it by tag, while the bin does all its work once, in OnStart. They share no state and
 * do not call one another. A contact whose tag is not listed in the handler changes nothing.
 */
#include "game/level/fluids/lava_objects.h"

#include "engine/data/component_registry.h"
#include "engine/data/templates.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/level/fluids/fluid_rules.h"

namespace pinfall {

void LavaControllerLv21::OnTriggerBegin(pf::Collider2D& other) {
  if (other.gameObject().CompareTag(GameConfig::Lava)) SwitchOffParticle(other);
}

void LavaLevel66::OnCollisionBegin(const pf::Collision2D& collision) {
  const pf::GameObject& o = *collision.gameObject;
  if (!o.CompareTag(GameConfig::Water) && !o.CompareTag(GameConfig::RockLava)) return;
  // The two references are tested separately, so an unset Lava still lets the rock appear. A
  // repeated contact only sets the same two states again.
  if (pf::GameObject* lava = Lava.Get()) lava->SetActive(false);
  if (pf::GameObject* rock = Rock.Get()) rock->SetActive(true);
}

void WaterLevel66::OnCollisionBegin(const pf::Collision2D& collision) {
  const pf::GameObject& o = *collision.gameObject;
  if (o.CompareTag(GameConfig::Lava) || o.CompareTag(GameConfig::RockLava) || o.CompareTag(GameConfig::Ground))
    engine().world().Destroy(gameObject());
}

void LavaBinLv66::OnStart() {
  // A Count of zero or less drops nothing.
  for (int i = 0; i < Count; ++i) {
    pf::GameObject* copy = pf::Templates::Instantiate(engine().world(), Object);
    if (!copy) return;  // the error is logged once
    pf::Transform& t = copy->transform();
    // Only x is scattered, by up to one unit either way: a template standing at x = 5 gives copies
    // between 4 and 6, all at the template's own height.
    t.SetPosition(t.position() + pf::Vec2{random_.Range(-1.0f, 1.0f), 0.0f});
    t.SetRotation(0.0f);
  }
}

void Laves_ballLv18::OnTriggerBegin(pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::Lava)) return;
  // The smoke starts 0.4 units below the ball's position. It is spawned before Destroy because it
  // is placed from this object's transform.
  SpawnFluidEffect(*this, &SmokeLavaPath, transform().position() - pf::Vec2{0.0f, 0.4f}, -1.0f);
  engine().world().Destroy(gameObject());
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::LavaControllerLv21) {
  return pf::Describe<pinfall::LavaControllerLv21>("LavaControllerLv21");
}
PF_REGISTER_COMPONENT(pinfall::LavaLevel66) {
  return pf::Describe<pinfall::LavaLevel66>("LavaLevel66")
      .Field("Rock", &pinfall::LavaLevel66::Rock)
      .Field("Lava", &pinfall::LavaLevel66::Lava);
}
PF_REGISTER_COMPONENT(pinfall::WaterLevel66) { return pf::Describe<pinfall::WaterLevel66>("WaterLevel66"); }
PF_REGISTER_COMPONENT(pinfall::LavaBinLv66) {
  return pf::Describe<pinfall::LavaBinLv66>("LavaBinLv66")
      .Field("Count", &pinfall::LavaBinLv66::Count)
      .Field("Object", &pinfall::LavaBinLv66::Object);
}
PF_REGISTER_COMPONENT(pinfall::Laves_ballLv18) { return pf::Describe<pinfall::Laves_ballLv18>("Laves_ballLv18"); }
