/*
 * Drives a walker by rewriting its sideways velocity each fixed step. The trigger callbacks steer
 * that step through IsLock: a PiPe contact sets it and the end of that contact clears it, while a
 * Ground contact takes the object out of play.
 */
#include "game/level/monsters/monster_mushroom_lv53.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"

namespace pinfall {

void MonsterMushroomLv53::OnCreate() {
  if (!rigidbody2D) rigidbody2D = gameObject().GetComponent<pf::Rigidbody2D>();
}

// Taken again from the pool it starts like a new walker.
void MonsterMushroomLv53::OnEnable() {
  IsLock = false;
  currentVelocity = {0, 0};
}

void MonsterMushroomLv53::OnFixedUpdate() {
  if (IsLock) return;
  pf::Rigidbody2D* body = rigidbody2D.Get();
  if (!body) return;
  // Only x comes from the walk; y is read back so gravity keeps building the fall. SpeedMove 2
  // with a scale of -1 gives x = -2.
  currentVelocity = {SpeedMove * transform().localScale().x, body->velocity().y};
  body->SetVelocity(currentVelocity);
}

void MonsterMushroomLv53::OnTriggerBegin(pf::Collider2D& other) {
  const pf::GameObject& object = other.gameObject();
  if (object.CompareTag(GameConfig::PiPe)) {
    IsLock = true;
    // The fixed step writes nothing while IsLock is set, so the sideways speed has to be cleared
    // here or it would carry on.
    if (pf::Rigidbody2D* body = rigidbody2D.Get()) body->SetVelocity({0, body->velocity().y});
  } else if (object.CompareTag(GameConfig::Ground)) {
    // Without a pool the object is only deactivated.
    if (pf::ObjectPool* pool = engine().GetSystem<pf::ObjectPool>()) pool->Return(gameObject());
    else gameObject().SetActive(false);
  }
}

void MonsterMushroomLv53::OnTriggerEnd(pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::PiPe)) return;
  IsLock = false;
  // The speed gained in the pipe is dropped as well, so the next fixed step reads y from rest.
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) body->SetVelocity({0, 0});
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::MonsterMushroomLv53) {
  using pinfall::MonsterMushroomLv53;
  return pf::Describe<MonsterMushroomLv53>("MonsterMushroomLv53")
      .Field("rigidbody2D", &MonsterMushroomLv53::rigidbody2D)
      .Field("SpeedMove", &MonsterMushroomLv53::SpeedMove)
      .Field("IsLock", &MonsterMushroomLv53::IsLock);
}
