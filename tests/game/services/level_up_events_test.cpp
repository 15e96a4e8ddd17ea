/*
 * Checks that arriving at a marked level is reported once per install, to analytics and for some
 * levels to attribution as well. Arrive plays the game's part by setting the current level and
 * calling SendLevelUpEvents, which remembers reported levels in the preferences.
 */
#include "game/services/level_up_events.h"

#include <gtest/gtest.h>

#include "engine/platform/preference_store.h"
#include "game/core/save_load_data.h"
#include "tests/game/services/game_services_fixture.h"

namespace pinfall {
namespace {

class AnalyticsLevelUp : public test::GameServicesTest {
 protected:
  // Both managers must exist before the first arrival, and analytics must be ready, or its events
  // would be dropped.
  void SetUp() override {
    ReadyAnalytics();
    Attribution();
  }
  void Arrive(std::int32_t level) {
    SaveLoadData::Data.CurrentLevel = level;
    SendLevelUpEvents();
  }
  std::vector<std::string> LevelUps() {
    std::vector<std::string> out;
    for (const std::string& name : EventNames())
      if (name.rfind("Level_Up_", 0) == 0) out.push_back(name);
    return out;
  }
};

TEST_F(AnalyticsLevelUp, EachMarkedLevelIsReportedOnArrivalAndAttributionKnowsOnlyThreeSixAndEleven) {
  // Runs one level past the last marked one, so an event for an unmarked level in between would
  // also show up.
  for (std::int32_t level = 1; level <= 31; ++level) Arrive(level);
  EXPECT_EQ(LevelUps(), (std::vector<std::string>{"Level_Up_3", "Level_Up_6", "Level_Up_11", "Level_Up_15",
                                                  "Level_Up_18", "Level_Up_25", "Level_Up_30"}));
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"lvup03", "lvup06", "lvup11"}));
}

TEST_F(AnalyticsLevelUp, ReachingALevelAgainEvenInALaterRunSendsNothing) {
  Arrive(3);
  // This stored 1 has to survive Restart, as it is what holds back the later reports.
  EXPECT_EQ(engine().prefs().GetInt(LevelUpKey(3)), 1);
  Arrive(3);
  Restart();
  ReadyAnalytics();
  Attribution();
  Arrive(3);
  // The first run's events and tokens are still listed, so a single entry covers both runs.
  EXPECT_EQ(LevelUps(), (std::vector<std::string>{"Level_Up_3"}));
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"lvup03"}));
}

}  // namespace
}  // namespace pinfall
