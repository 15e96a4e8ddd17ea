// Support for the service tests: a fixture with its own assets folder (holding a known
// config.json) and data folder, an engine made on first use (so a test can write the
// override config first) with the service hub's clock fixed, and readers of the
// JSON-lines files the local services write.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/service_hub.h"
#include "engine/time/engine.h"
#include "tests/support/test_engine.h"

namespace pf::test {

/// A parameter value as the analytics file holds it: text or a number.
using ParamValue = std::variant<std::string, double>;
using Params = std::vector<std::pair<std::string, ParamValue>>;

/// One line of analytics.jsonl.
struct LoggedEvent {
  std::string time;
  std::string event;
  Params params;
};

/// Every line of <dataDir>/analytics.jsonl (none when the file is absent). A line that is
/// not of the documented form fails the test.
std::vector<LoggedEvent> ReadAnalytics(const std::filesystem::path& dataDir);
/// Just the event names, in order.
std::vector<std::string> AnalyticsNames(const std::filesystem::path& dataDir);
/// The events named `name`, in order.
std::vector<LoggedEvent> AnalyticsNamed(const std::filesystem::path& dataDir, std::string_view name);
/// The tokens of <dataDir>/attribution.jsonl, in order.
std::vector<std::string> AttributionTokens(const std::filesystem::path& dataDir);

/// The config.json the fixture's assets folder starts with: every service set, fast and
/// never failing, revenues exactly representable, tokens of the documented form.
extern const char* const kTestServiceConfig;

/// Clears what a run leaves in static state outside the engine: the game's, in the full
/// suite (services_static_state.cpp); nothing in the thread-sanitizer build, which links
/// the engine alone (services_static_state_engine_only.cpp).
void ResetStaticState();

/// Fixture with a temporary assets folder, a temporary data folder and a lazy engine.
class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest();
  ~ServicesTest() override;

  /// Replaces the assets folder's config.json (before the engine is made).
  void WriteAssetsConfig(std::string_view json);
  /// Writes <data dir>/config.json, the player's override (before the engine is made).
  void WriteDataConfig(std::string_view json);

  /// The engine, made on first use on the fixture's data folder.
  Engine& engine();
  /// The engine's service hub; its clock reads `wallClockNow_`.
  ServiceHub& hub();
  World& world() { return engine().world(); }
  void Step(int frames = 1) { engine().StepFrames(frames); }
  void StepSeconds(double seconds) { engine().StepSeconds(seconds); }
  /// Ends this engine and starts a new one on the same data folder (a second run).
  void Restart();
  const std::filesystem::path& dataDir() const { return data_.path(); }

  std::vector<LoggedEvent> Events() { return ReadAnalytics(dataDir()); }
  std::vector<std::string> EventNames() { return AnalyticsNames(dataDir()); }
  std::vector<LoggedEvent> EventsNamed(std::string_view name) { return AnalyticsNamed(dataDir(), name); }
  std::vector<std::string> Tokens() { return AttributionTokens(dataDir()); }

  WallClock::TimePoint wallClockNow_ = WallClock::FromLocal(2024, 5, 17, 12, 0, 0);

 private:
  TempDir assets_;
  TempDir data_;
  std::filesystem::path previousAssets_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace pf::test
