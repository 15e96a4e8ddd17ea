/*
 * Sets up and tears down the isolated engine that service tests run on, and reads back the
 * JSON-lines files its services write. The fixture points the global assets path at a temporary
 * folder and writes the configuration there; the first call to engine() then builds the engine and
 * its hub. Configuration therefore has to be written before anything asks for the engine. The
 * readers share one line parser, which turns malformed lines into test failures and carries on.
 */
#include "tests/engine/services/services_test_support.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/paths.h"
#include "engine/services/service_config.h"

namespace pf::test {
namespace {

// A file that cannot be opened gives an empty list, because the first getline fails. A blank line
// is not a JSON object, so it counts as a failure.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions switched off, bad text yields a discarded value, for which is_object() is
    // false, so the check below handles it too.
    nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
    EXPECT_TRUE(doc.is_object()) << file << ": not a JSON object: " << line;
    if (doc.is_object()) out.push_back(std::move(doc));
  }
  return out;
}

// ASSERT_TRUE returns from this function alone: the test is marked as failed, but the caller
// carries on. An existing file is replaced, not appended to.
void WriteFile(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.good()) << file;
}

}  // namespace

// Tests depend on these numbers. With rewarded loadSeconds 1 and showSeconds 5, for instance, a
// test steps 1.1 s before showing the ad and 6 s to get past its end, so changing a value here can
// break waits elsewhere.
const char* const kTestServiceConfig = R"({
  "packageIdentifier": "com.pinfall.servicestest",
  "ads": {
    "sdkKey": "test_sdk_key-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_012345678",
    "mediationName": "Test Mediation",
    "networkName": "Test Network",
    "initializeSeconds": 0.5,
    "rewarded": {"adUnitId": "1111111111111111", "loadSeconds": 1, "showSeconds": 5, "revenue": 0.125,
                 "revenuePrecision": "exact"},
    "interstitial": {"adUnitId": "2222222222222222", "loadSeconds": 1, "showSeconds": 3, "revenue": 0.5,
                     "revenuePrecision": "exact"},
    "banner": {"adUnitId": "3333333333333333", "loadSeconds": 1, "refreshSeconds": 30, "revenue": 0.25,
               "revenuePrecision": "estimated"},
    "appOpen": {"adUnitId": "4444444444444444", "loadSeconds": 1, "showSeconds": 3, "revenue": 0.0625,
                "revenuePrecision": "exact"}
  },
  "purchases": {
    "initializeSeconds": 0.5,
    "purchaseSeconds": 0.5,
    "products": {
      "remove_ads": {"price": "$2.99", "amount": 2.99, "title": "Remove Ads"},
      "product_1000_coin": {"price": "$0.99", "amount": 0.99, "title": "1000 Coins"},
      "product_2500_coin": {"price": "$1.99", "amount": 1.99, "title": "2500 Coins"},
      "product_5000_coin": {"price": "$3.99", "amount": 3.99, "title": "6500 Coins"},
      "product_8000_coin": {"price": "$5.99", "amount": 5.99, "title": "14000 Coins"}
    }
  },
  "analytics": {"checkSeconds": 0.25},
  "attribution": {"tokens": {
    "Tuto_Completed": "tuto01", "Level_Up_3": "lvup03", "Level_Up_6": "lvup06", "Level_Up_11": "lvup11",
    "Banner_2": "bann02", "Banner_5": "bann05", "Banner_10": "bann10",
    "Interstitial_1": "inte01", "Interstitial_2": "inte02", "Interstitial_3": "inte03", "Interstitial_4": "inte04",
    "Interstitial_5": "inte05"}},
  "deviceReport": {"endpoint": "", "timeoutSeconds": 5}
})";

// A line such as {"time": "t", "event": "e", "params": [["coins", 5]]} becomes one event whose
// params hold ("coins", 5.0). Params are pairs in an array, so their order and any repeated names
// survive.
std::vector<LoggedEvent> ReadAnalytics(const std::filesystem::path& dataDir) {
  std::vector<LoggedEvent> out;
  for (const nlohmann::json& doc : ReadLines(dataDir / "analytics.jsonl")) {
    LoggedEvent e;
    EXPECT_TRUE(doc.contains("time") && doc["time"].is_string()) << doc.dump();
    EXPECT_TRUE(doc.contains("event") && doc["event"].is_string()) << doc.dump();
    EXPECT_TRUE(doc.contains("params") && doc["params"].is_array()) << doc.dump();
    // The EXPECT lines above record a failure without stopping, so this keeps the code below from
    // indexing a key that is not there.
    if (!doc.contains("time") || !doc.contains("event") || !doc.contains("params")) continue;
    e.time = doc["time"].get<std::string>();
    e.event = doc["event"].get<std::string>();
    for (const nlohmann::json& pair : doc["params"]) {
      EXPECT_TRUE(pair.is_array() && pair.size() == 2 && pair[0].is_string()) << doc.dump();
      if (!pair.is_array() || pair.size() != 2) continue;
      // Whole numbers are stored as double too, so tests compare both kinds through the same
      // alternative of the variant.
      if (pair[1].is_number()) e.params.emplace_back(pair[0].get<std::string>(), pair[1].get<double>());
      else e.params.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<std::string> AnalyticsNames(const std::filesystem::path& dataDir) {
  std::vector<std::string> names;
  for (const LoggedEvent& e : ReadAnalytics(dataDir)) names.push_back(e.event);
  return names;
}

std::vector<LoggedEvent> AnalyticsNamed(const std::filesystem::path& dataDir, std::string_view name) {
  std::vector<LoggedEvent> out;
  // The loop runs over a temporary vector that lives until it ends, so matching events can be
  // moved out instead of copied.
  for (LoggedEvent& e : ReadAnalytics(dataDir))
    if (e.event == name) out.push_back(std::move(e));
  return out;
}

std::vector<std::string> AttributionTokens(const std::filesystem::path& dataDir) {
  std::vector<std::string> out;
  for (const nlohmann::json& doc : ReadLines(dataDir / "attribution.jsonl")) {
    // The time has to be present but is not returned. Repeated tokens are kept, so a test can
    // notice one that was sent twice.
    EXPECT_TRUE(doc.contains("time") && doc.contains("token") && doc["token"].is_string()) << doc.dump();
    if (doc.contains("token")) out.push_back(doc["token"].get<std::string>());
  }
  return out;
}

// The old assets path is saved in the initializer list, before the body overwrites the global one.
// The static reset clears what an earlier test in the same process left behind.
ServicesTest::ServicesTest() : previousAssets_(Paths::AssetsDir()) {
  Log::SetStderrLevel(LogLevel::Error);
  Paths::SetAssetsDir(assets_.path());
  WriteAssetsConfig(kTestServiceConfig);
  ResetStaticState();
}

// The engine is ended first, while its folders and the static state still exist. The temporary
// folders are members, so they go after this body.
ServicesTest::~ServicesTest() {
  engine_.reset();
  ResetStaticState();
  Paths::SetAssetsDir(previousAssets_);
}

// A call after the engine exists fails the test and returns before writing, so the file stays as
// it was.
void ServicesTest::WriteAssetsConfig(std::string_view json) {
  ASSERT_EQ(engine_, nullptr) << "write the configuration before the engine is made";
  WriteFile(assets_.path() / ServiceConfig::kFileName, json);
}

void ServicesTest::WriteDataConfig(std::string_view json) {
  ASSERT_EQ(engine_, nullptr) << "write the configuration before the engine is made";
  WriteFile(data_.path() / ServiceConfig::kFileName, json);
}

Engine& ServicesTest::engine() {
  if (!engine_) {
    EngineSettings settings;
    settings.dataDir = data_.path();
    engine_ = std::make_unique<Engine>(settings);
    // The lambda reads wallClockNow_ each time the clock is asked, so a test moves the wall clock
    // by assigning that field; stepping frames does not change it.
    engine_->AddSystem(ServiceHub::Create(*engine_)).clock().SetSource([this] { return wallClockNow_; });
  }
  return *engine_;
}

ServiceHub& ServicesTest::hub() { return ServiceHub::Of(engine()); }

// The data folder is kept, so the new engine finds the files of the first run. References taken
// earlier from engine() or hub() dangle after this call.
void ServicesTest::Restart() {
  engine_.reset();
  ResetStaticState();
  engine();
}

}  // namespace pf::test
