/*
 * Checks which attribution tokens are sent for which moments, reading them back through Tokens in
 * the order they were tracked. The tokens come from configuration, so a test that needs different
 * ones writes its config before creating the manager.
 */
#include "game/services/attribution_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/services/game_services_fixture.h"

namespace pinfall {
namespace {

using AttributionManagerTest = test::GameServicesTest;

TEST_F(AttributionManagerTest, EachMomentSendsItsOwnTokenAndMomentsWithoutOneSendNothing) {
  AttributionManager& a = Attribution();
  a.Event_Tuto_Completed();
  // The inputs mix moments with and without a token: levels 4, 15, 18, 25 and 30, banner value 15
  // and interstitial values 0 and 6 leave no trace in the expected list.
  for (int level : {3, 4, 6, 11, 15, 18, 25, 30}) a.Event_Level_Up(level);
  for (int value : {2, 5, 10, 15}) a.Event_Banner(value);
  for (int value = 0; value <= 6; ++value) a.Event_Interstitial(value);
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"tuto01", "lvup03", "lvup06", "lvup11", "bann02", "bann05", "bann10",
                                                "inte01", "inte02", "inte03", "inte04", "inte05"}));
}

TEST_F(AttributionManagerTest, ATokenOfTheWrongFormIsReportedAndItsMomentNotTracked) {
  // One entry is a text of the wrong form and the other is a number. Neither is tracked, while
  // Banner_10, not mentioned here, keeps its token.
  WriteDataConfig(R"({"attribution": {"tokens": {"Banner_2": "TOO-LONG-TOKEN", "Banner_5": 12}}})");
  pf::LogCapture log;
  AttributionManager& a = Attribution();
  EXPECT_TRUE(log.Contains("\"attribution.tokens.Banner_2\" is not 6 lowercase letters or digits"));
  // The report names the setting but must not repeat its value.
  EXPECT_FALSE(log.Contains("TOO-LONG-TOKEN"));
  a.Event_Banner(2);
  a.Event_Banner(5);
  a.Event_Banner(10);
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"bann10"}));
}

TEST_F(AttributionManagerTest, ASecondManagerDestroysItsObject) {
  AttributionManager& first = Attribution();
  Make<AttributionManager>("copy");
  Step();
  EXPECT_EQ(AttributionManager::Instance.Get(), &first);
  EXPECT_EQ(world().Find("copy"), nullptr);
}

}  // namespace
}  // namespace pinfall
