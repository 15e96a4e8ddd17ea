/*
 * Hands a trigger collider's arrivals and departures to the counting in ReportArrival and
 * ReportDeparture. Both work on the same entries, so the TriggerTimes one raises is lowered by the
 * other.
 */
#include "game/hero/check_trigger.h"

#include "engine/data/component_registry.h"

namespace pinfall {

void CheckTrigger::OnTriggerBegin(pf::Collider2D& other) { ReportArrival(checkTriggerDatas, other); }

void CheckTrigger::OnTriggerEnd(pf::Collider2D& other) { ReportDeparture(checkTriggerDatas, other); }

}  // namespace pinfall

// TriggerTimes is readable from data too; an entry starting above 0 would not announce its first
// arrival.
PF_REGISTER_STRUCT(pinfall::CheckTriggerData) {
  return pf::Describe<pinfall::CheckTriggerData>("CheckTriggerData")
      .Field("TagCompare", &pinfall::CheckTriggerData::TagCompare)
      .Field("TriggerTimes", &pinfall::CheckTriggerData::TriggerTimes)
      .Field("EnterCallback", &pinfall::CheckTriggerData::EnterCallback)
      .Field("ExitCallback", &pinfall::CheckTriggerData::ExitCallback);
}

PF_REGISTER_COMPONENT(pinfall::CheckTrigger) {
  return pf::Describe<pinfall::CheckTrigger>("CheckTrigger")
      .Field("checkTriggerDatas", &pinfall::CheckTrigger::checkTriggerDatas);
}
