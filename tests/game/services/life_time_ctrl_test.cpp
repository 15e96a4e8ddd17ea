/*
 * Checks that play time becomes D0_ events at 3, 5, 10, 15, 20 and 30 minutes, as long as the
 * stored start day still matches. StepSeconds moves play time and wallClockNow_ moves the date,
 * while the start day is kept in the preferences and so survives a Restart.
 */
#include "game/services/life_time_ctrl.h"

#include <gtest/gtest.h>

#include "engine/platform/preference_store.h"
#include "engine/services/wall_clock.h"
#include "tests/game/services/game_services_fixture.h"

namespace pinfall {
namespace {

class AnalyticsLifeTime : public test::GameServicesTest {
 protected:
  std::vector<std::string> Milestones() {
    std::vector<std::string> out;
    for (const std::string& name : EventNames())
      if (name.rfind("D0_", 0) == 0) out.push_back(name);
    return out;
  }
};

TEST_F(AnalyticsLifeTime, PlayTimeMilestonesAreSentOnceEachOnTheDayOfInstall) {
  ReadyAnalytics();
  LifeTimeCtrl& life = Make<LifeTimeCtrl>("LifeTime");
  Step();
  EXPECT_EQ(engine().prefs().GetString(LifeTimeCtrl::kDayStartedKey), pf::WallClock::LocalText(wallClockNow_));
  // Stops just short of the 180 s mark; the next 0.2 s crosses it.
  StepSeconds(179.9);
  EXPECT_TRUE(Milestones().empty());
  StepSeconds(0.2);
  EXPECT_EQ(Milestones(), (std::vector<std::string>{"D0_ 3_Minutes"}));  // the blank is the event's own
  EXPECT_TRUE(life._3Minus);
  // Brings the total to about 1980 s, past the last mark at 1800 s, so the five remaining
  // milestones each appear once, in rising order.
  StepSeconds(1800);
  EXPECT_EQ(Milestones(), (std::vector<std::string>{"D0_ 3_Minutes", "D0_ 5_Minutes", "D0_ 10_Minutes",
                                                    "D0_ 15_Minutes", "D0_ 20_Minutes", "D0_ 30_Minutes"}));
}

TEST_F(AnalyticsLifeTime, OnAnotherDayOfTheMonthNoMilestonesAreSent) {
  Make<LifeTimeCtrl>("LifeTime");
  Step();
  Restart();
  // Moved before the new LifeTimeCtrl is made, so its start-up sees a different day from the
  // stored one. The 200 s that follow would otherwise pass the three-minute mark.
  wallClockNow_ += std::chrono::hours(24);
  ReadyAnalytics();
  LifeTimeCtrl& life = Make<LifeTimeCtrl>("LifeTime");
  StepSeconds(200);
  EXPECT_FALSE(life.enabled());
  EXPECT_TRUE(Milestones().empty());
}

TEST_F(AnalyticsLifeTime, TimeDoesNotCountWhileTheGameStandsStill) {
  ReadyAnalytics();
  LifeTimeCtrl& life = Make<LifeTimeCtrl>("LifeTime");
  Step();
  // Taken after the first frame, so the exact comparison below covers only the time spent at scale
  // 0. At normal speed 400 s would pass two milestones.
  const float before = life._timeLife;
  engine().time().timeScale = 0;
  StepSeconds(400);
  EXPECT_EQ(life._timeLife, before);
  EXPECT_TRUE(Milestones().empty());
}

TEST_F(AnalyticsLifeTime, AMilestonePassedWithoutAnalyticsIsNotSentLater) {
  LifeTimeCtrl& life = Make<LifeTimeCtrl>("LifeTime");
  StepSeconds(181);
  // The flag is set although no analytics manager exists, so the milestone counts as used up.
  EXPECT_TRUE(life._3Minus);
  ReadyAnalytics();
  // About 301 s of play in total, just past the 300 s mark, so the five-minute event is the only
  // one sent.
  StepSeconds(120);
  EXPECT_EQ(Milestones(), (std::vector<std::string>{"D0_ 5_Minutes"}));
}

TEST_F(AnalyticsLifeTime, AnUnreadableStartDateSendsNothing) {
  Make<LifeTimeCtrl>("LifeTime");
  Step();
  engine().prefs().SetString(LifeTimeCtrl::kDayStartedKey, "last tuesday");
  // Saved explicitly so that the unreadable text is what the next run finds.
  engine().prefs().Save();
  Restart();
  ReadyAnalytics();
  LifeTimeCtrl& life = Make<LifeTimeCtrl>("LifeTime");
  StepSeconds(200);
  EXPECT_FALSE(life.enabled());
  EXPECT_TRUE(Milestones().empty());
}

}  // namespace
}  // namespace pinfall
