// LocalAnalytics: the analytics back end of a development machine. Every logged event
// becomes one line of <data dir>/analytics.jsonl:
//   {"time": "2024-05-17T13:04:05.123Z", "event": "level_end", "params": [["level", "4"], ["success", "True"]]}
// Settings ("analytics" in config.json): "dependencyStatus" (a DependencyStatus name,
// "Available" by default; any other makes the check fail), "checkSeconds" (delay of the
// check's answer), "instanceIdResult" ("fetched", "canceled" or "failed").
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/services/analytics_service.h"
#include "engine/services/json_lines_file.h"

namespace pf {

class MainThreadQueue;
class ServiceConfig;
class WallClock;

/// Analytics into a JSON-lines file. Borrows the queue and the clock from the service hub.
class LocalAnalytics final : public AnalyticsService {
 public:
  /// Name of the events file in the data folder.
  static constexpr const char* kFileName = "analytics.jsonl";

  /// Reads its settings from `config`; writes into `dataDir`.
  LocalAnalytics(const ServiceConfig& config, MainThreadQueue& queue, const WallClock& clock,
                 const std::filesystem::path& dataDir);

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetSessionTimeoutDuration(double seconds) override { sessionTimeout_ = seconds; }
  void GetAnalyticsInstanceId(std::function<void(const AnalyticsInstanceIdResult&)> done) override;
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) override;

  /// What the game has set, for tests and tools.
  bool collectionEnabled() const { return collectionEnabled_; }
  double sessionTimeout() const { return sessionTimeout_; }
  std::string userProperty(std::string_view name) const;
  const std::filesystem::path& filePath() const { return file_.path(); }

 private:
  MainThreadQueue& queue_;
  const WallClock& clock_;
  JsonLinesFile file_;
  DependencyStatus status_;
  double checkSeconds_;
  AnalyticsInstanceIdResult::Outcome idOutcome_;
  std::string instanceId_;  // made once per run
  bool collectionEnabled_ = true;
  double sessionTimeout_ = 1800;
  std::map<std::string, std::string, std::less<>> userProperties_;
};

}  // namespace pf
