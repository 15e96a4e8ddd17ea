/*
 * Reports the saved current level when it is a milestone that has no marker yet. The marker is
 * checked first and written before either manager is called, so a repeated call at the same level
 * ends early.
 */
#include "game/services/level_up_events.h"

#include <algorithm>

#include "engine/platform/preference_store.h"
#include "engine/time/engine.h"
#include "game/core/save_load_data.h"
#include "game/services/analytics_manager.h"
#include "game/services/attribution_manager.h"

namespace pinfall {

std::string LevelUpKey(std::int32_t level) { return "LevelUp" + std::to_string(level); }

void SendLevelUpEvents() {
  static constexpr std::int32_t kLevels[] = {3, 6, 11, 15, 18, 25, 30};
  pf::Engine* engine = pf::Engine::Current();
  if (!engine) return;
  const std::int32_t level = SaveLoadData::Data.CurrentLevel;
  if (std::find(std::begin(kLevels), std::end(kLevels), level) == std::end(kLevels)) return;
  pf::PreferenceStore& prefs = engine->prefs();
  const std::string key = LevelUpKey(level);
  if (prefs.GetInt(key) != 0) return;
  // Marked and saved even when neither manager is live, so a level reached without them is not
  // reported later.
  prefs.SetInt(key, 1);
  prefs.Save();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.Get()) analytics->Event_Level_Up(level);
  if (AttributionManager* attribution = AttributionManager::Instance.Get()) attribution->Event_Level_Up(level);
}

}  // namespace pinfall
