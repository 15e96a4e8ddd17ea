/*
 * Counts play time and reports each milestone to analytics as it is reached. OnStart settles first
 * whether this run counts, by comparing the stored start date with the clock, and disables the
 * component if not. OnUpdate then adds up frame times and uses one flag per milestone to avoid
 * repeats.
 */
#include "game/services/life_time_ctrl.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/platform/preference_store.h"
#include "engine/services/service_hub.h"
#include "engine/time/engine.h"
#include "game/services/analytics_manager.h"

namespace pinfall {

void LifeTimeCtrl::OnStart() {
  pf::PreferenceStore& prefs = engine().prefs();
  const pf::WallClock::TimePoint now = pf::ServiceHub::Of(engine()).clock().Now();
  std::string started = prefs.GetString(kDayStartedKey);
  if (started.empty()) {
    started = pf::WallClock::LocalText(now);
    // Written only while the key is empty, so later runs compare against the first date.
    prefs.SetString(kDayStartedKey, started);
    prefs.Save();
  }
  const auto day = pf::WallClock::ParseLocalText(started);
  if (!day) {
    // Sending day-0 milestones on an unknown day would be worse than sending none.
    pf::Log::Warning("Analytics",
                     pf::Str("\"", kDayStartedKey, "\" holds an unreadable date; no play-time milestones"));
    SetEnabled(false);
    return;
  }
  if (pf::WallClock::LocalDayOfMonth(*day) != pf::WallClock::LocalDayOfMonth(now)) SetEnabled(false);
}

void LifeTimeCtrl::OnUpdate() {
  // Held in memory only, so each run counts from zero.
  _timeLife += engine().time().deltaTime();
  struct Milestone {
    float seconds;
    bool LifeTimeCtrl::*flag;
    int minutes;
  };
  static constexpr Milestone kMilestones[] = {
      {180, &LifeTimeCtrl::_3Minus, 3},   {300, &LifeTimeCtrl::_5Minus, 5},    {600, &LifeTimeCtrl::_10Minus, 10},
      {900, &LifeTimeCtrl::_15Minus, 15}, {1200, &LifeTimeCtrl::_20Minus, 20}, {1800, &LifeTimeCtrl::_30Minus, 30},
  };
  for (const Milestone& m : kMilestones) {
    // Going from 179.9 to 180.1 s sends milestone 3. The loop does not stop there, so one long
    // frame can send several.
    if (this->*m.flag || _timeLife < m.seconds) continue;
    // Set even without an analytics manager: a missed milestone is not sent later.
    this->*m.flag = true;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.Get()) analytics->Event_D0_Minutes(m.minutes);
  }
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::LifeTimeCtrl) { return pf::Describe<pinfall::LifeTimeCtrl>("LifeTimeCtrl"); }
