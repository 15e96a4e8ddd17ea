// GameServicesTest: the service fixture with helpers that create the game's managers the
// way the loading scene does (each on a persistent object of its own), wait for the
// analytics service to become ready, and swap in the hand-driven ad back end.
#pragma once

#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/api.h"
#include "game/services/attribution_manager.h"
#include "game/services/store_manager.h"
#include "tests/engine/services/services_test_support.h"
#include "tests/game/services/fake_ad_mediation.h"

namespace pinfall::test {

class GameServicesTest : public pf::test::ServicesTest {
 protected:
  template <typename T>
  T& Make(const char* name) {
    return world().CreateObject(name).AddComponent<T>();
  }
  /// An analytics manager whose service has answered "available".
  AnalyticsManager& ReadyAnalytics() {
    AnalyticsManager& analytics = Make<AnalyticsManager>("AnalyticsManager");
    StepSeconds(0.3);  // the test config answers the dependency check after 0.25 s
    EXPECT_TRUE(analytics.analyticsInitialized);
    return analytics;
  }
  AttributionManager& Attribution() { return Make<AttributionManager>("AttributionManager"); }
  /// Replaces the local ad back end with the hand-driven one (before an AdsManager starts).
  FakeAdMediation& FakeAds() {
    auto fake = std::make_unique<FakeAdMediation>();
    FakeAdMediation& ref = *fake;
    hub().SetAds(std::move(fake));
    return ref;
  }
  /// An AdsManager that has run its start-up.
  AdsManager& StartedAds() {
    AdsManager& ads = Make<AdsManager>("AdsManager");
    Step();
    return ads;
  }
  float timeScale() { return engine().time().timeScale; }
};

}  // namespace pinfall::test
