// The service objects of the loading scene, started together as the game starts them.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/services/life_time_ctrl.h"
#include "game/services/remote_config_fetcher.h"
#include "tests/game/services/game_services_fixture.h"

namespace pinfall {
namespace {

class ServicesStartup : public test::GameServicesTest {
 protected:
  // Four objects carry the seven components: analytics shares its object with LifeTimeCtrl, and
  // API shares one with the config fetcher and the ads manager. The first test looks the objects
  // up by these names.
  void CreateLoadingSceneServices() {
    pf::GameObject& analytics = world().CreateObject("AnalyticsManager");
    analytics.AddComponent<AnalyticsManager>();
    analytics.AddComponent<LifeTimeCtrl>();
    Make<AttributionManager>("AttributionManager");
    Make<StoreManager>("StoreManager");
    pf::GameObject& api = world().CreateObject("API");
    // The right side of an assignment is evaluated first since C++17, so the fetcher is added
    // before API and its address is at hand when the field is set.
    api.AddComponent<API>().RemoteConfig = &api.AddComponent<RemoteConfigFetcher>();
    api.AddComponent<AdsManager>();
  }
};

TEST_F(ServicesStartup, AFewSecondsOfHeadlessPlayLeaveTheStartUpEventsInOrder) {
  pf::LogCapture log;
  CreateLoadingSceneServices();
  StepSeconds(5);
  // The ad requests of the first frame come before analytics is ready and are dropped.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"login", "OPEN_APP_REQUEST", "paid_ad_impression_banner",
                                                    "ad_revenue_sdk", "ad_impression"}));
  const auto events = Events();
  // Equal times pass, because the check is on order and not on spacing.
  for (std::size_t i = 1; i < events.size(); ++i) EXPECT_LE(events[i - 1].time, events[i].time);
  EXPECT_TRUE(StoreManager::IsInitialized());
  EXPECT_TRUE(hub().ads().IsRewardedAdReady(AdsManager::Instance->IDReward));
  EXPECT_TRUE(log.Contains("First Open App"));
  EXPECT_TRUE(log.Contains("no device-report endpoint set"));
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Error), 0);
  // Every manager outlives the loading scene.
  for (const char* name : {"AnalyticsManager", "AttributionManager", "StoreManager", "API"})
    EXPECT_TRUE(world().IsPersistent(*world().Find(name))) << name;
}

TEST_F(ServicesStartup, LoadingTheLoadingSceneAgainKeepsTheFirstManagers) {
  CreateLoadingSceneServices();
  StepSeconds(2);
  // The pointers of the first load are kept to compare identities: a manager replaced by the
  // second load would show as a different address even if it behaved the same.
  AdsManager* ads = AdsManager::Instance.Get();
  AnalyticsManager* analytics = AnalyticsManager::Instance.Get();
  StoreManager* store = StoreManager::instance.Get();
  API* api = API::instance.Get();
  CreateLoadingSceneServices();
  StepSeconds(2);
  EXPECT_EQ(AdsManager::Instance.Get(), ads);
  EXPECT_EQ(AnalyticsManager::Instance.Get(), analytics);
  EXPECT_EQ(StoreManager::instance.Get(), store);
  EXPECT_EQ(API::instance.Get(), api);
  // One event each after two loads shows that the second set of objects did not report a start of
  // its own.
  EXPECT_EQ(EventsNamed("login").size(), 1u);
  EXPECT_EQ(EventsNamed("OPEN_APP_REQUEST").size(), 1u);
}

}  // namespace
}  // namespace pinfall
