// AnalyticsService: what the game asks of an analytics back end — a start-up dependency
// check, collection on/off, user properties, the session timeout, the app instance id
// and events with ordered, named parameters. The local implementation (LocalAnalytics)
// appends every event to a JSON-lines file; a phone SDK would be another implementation.
// Asynchronous answers always arrive on the main thread, in a later frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pf {

/// Result of the service's start-up check.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

/// The status's own name ("Available", "UnavailableMissing"...).
std::string_view DependencyStatusName(DependencyStatus status);
/// The status named `name`, or UnavailableOther for an unknown name.
DependencyStatus DependencyStatusFromName(std::string_view name);

/// One event parameter: a name and a text or a number.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;

  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
  bool operator==(const AnalyticsParameter&) const = default;
};

/// How an app-instance-id request ended.
struct AnalyticsInstanceIdResult {
  enum class Outcome { Fetched, Canceled, Failed };
  Outcome outcome = Outcome::Failed;
  /// The id when fetched. An identifier: callers must not log it.
  std::string id;
  /// What went wrong when failed.
  std::string error;
};

/// The predefined names the game uses.
inline constexpr std::string_view kAnalyticsEventLogin = "login";
inline constexpr std::string_view kAnalyticsUserPropertySignUpMethod = "sign_up_method";

/// An analytics back end. Main thread only.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  /// Checks that the service can run; `done` receives the status on the main thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// Turns event collection on or off (events logged while off are dropped).
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  /// Inactivity after which a new session starts, in seconds.
  virtual void SetSessionTimeoutDuration(double seconds) = 0;
  /// Asks for this install's app instance id; `done` runs on the main thread.
  virtual void GetAnalyticsInstanceId(std::function<void(const AnalyticsInstanceIdResult&)> done) = 0;
  /// Logs an event with its parameters in the given order (none is fine).
  virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

}  // namespace pf
