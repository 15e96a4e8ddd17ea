/*
 * Hands the start and end of solid contacts to the shared counting templates, which keep a
 * separate tally in each entry.
 */
#include "game/hero/check_collision.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collision_2d.h"

namespace pinfall {

void CheckCollision::OnCollisionBegin(const pf::Collision2D& collision) {
  // With two matching objects the count goes 0, 1, 2, 1, 0: enter fires on the first step, exit on
  // the last.
  ReportArrival(checkCollisionData, *collision.collider);
}

void CheckCollision::OnCollisionEnd(const pf::Collision2D& collision) {
  ReportDeparture(checkCollisionData, *collision.collider);
}

}  // namespace pinfall

// TriggerTimes is readable from data too; an entry starting above zero would not announce its
// first arrival.
PF_REGISTER_STRUCT(pinfall::CheckCollisionData) {
  return pf::Describe<pinfall::CheckCollisionData>("CheckCollisionData")
      .Field("TagCompare", &pinfall::CheckCollisionData::TagCompare)
      .Field("TriggerTimes", &pinfall::CheckCollisionData::TriggerTimes)
      .Field("EnterCallback", &pinfall::CheckCollisionData::EnterCallback)
      .Field("ExitCallback", &pinfall::CheckCollisionData::ExitCallback);
}

PF_REGISTER_COMPONENT(pinfall::CheckCollision) {
  return pf::Describe<pinfall::CheckCollision>("CheckCollision")
      .Field("checkCollisionData", &pinfall::CheckCollision::checkCollisionData);
}
