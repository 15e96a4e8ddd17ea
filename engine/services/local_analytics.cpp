/*
 * Answers the game's analytics calls from settings read once at construction, and writes events to
 * a file. The dependency check and the instance id request reply through the queue, while LogEvent
 * builds its JSON line and appends it before returning. User properties and the session timeout
 * are only held in memory and do not appear in the event lines.
 */
#include "engine/services/local_analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/device_identity.h"
#include "engine/services/main_thread_queue.h"
#include "engine/services/service_config.h"
#include "engine/services/wall_clock.h"

namespace pf {
namespace {

// The statuses DependencyStatusFromName can find; one left out here would be read from the
// configuration as UnavailableOther.
constexpr DependencyStatus kStatuses[] = {
    DependencyStatus::Available,
    DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,
    DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission,
    DependencyStatus::UnavailableUpdateRequired,
    DependencyStatus::UnavailableUpdating,
    DependencyStatus::UnavailableOther,
};

AnalyticsInstanceIdResult::Outcome OutcomeFromName(const std::string& name, const std::string& origin) {
  if (name == "fetched") return AnalyticsInstanceIdResult::Outcome::Fetched;
  if (name == "canceled") return AnalyticsInstanceIdResult::Outcome::Canceled;
  if (name == "failed") return AnalyticsInstanceIdResult::Outcome::Failed;
  Log::Warning("Services", Str(origin,
                               ": \"analytics.instanceIdResult\" should be \"fetched\", \"canceled\" or "
                               "\"failed\"; using \"fetched\""));
  return AnalyticsInstanceIdResult::Outcome::Fetched;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

// The match is exact, including case: "available" is not "Available" and gives UnavailableOther,
// so the check then reports a failure.
DependencyStatus DependencyStatusFromName(std::string_view name) {
  for (DependencyStatus s : kStatuses)
    if (DependencyStatusName(s) == name) return s;
  return DependencyStatus::UnavailableOther;
}

LocalAnalytics::LocalAnalytics(const ServiceConfig& config, MainThreadQueue& queue, const WallClock& clock,
                               const std::filesystem::path& dataDir)
    : queue_(queue),
      clock_(clock),
      file_(dataDir / kFileName),
      status_(DependencyStatusFromName(config.Text("analytics.dependencyStatus", "Available"))),
      checkSeconds_(config.Number("analytics.checkSeconds", 0.25, 0, 3600)),
      idOutcome_(OutcomeFromName(config.Text("analytics.instanceIdResult", "fetched"),
                                 config.Origin("analytics.instanceIdResult"))),
      instanceId_(DeviceIdentity::NewRandomIdentifier()) {}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Captures the callback and a copy of the status but not `this`, so the task does not depend on
  // this object still existing when it runs.
  queue_.PostAfter(checkSeconds_, [done = std::move(done), status = status_] {
    if (done) done(status);
  });
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  userProperties_[std::string(name)] = std::string(value);
}

std::string LocalAnalytics::userProperty(std::string_view name) const {
  const auto it = userProperties_.find(name);
  // An unset property and one set to empty text look the same to the caller.
  return it == userProperties_.end() ? std::string() : it->second;
}

void LocalAnalytics::GetAnalyticsInstanceId(std::function<void(const AnalyticsInstanceIdResult&)> done) {
  AnalyticsInstanceIdResult result;
  result.outcome = idOutcome_;
  // The id is filled in only for Fetched and the error only for Failed; a canceled request carries
  // neither, so the caller must test the outcome first.
  if (idOutcome_ == AnalyticsInstanceIdResult::Outcome::Fetched) result.id = instanceId_;
  if (idOutcome_ == AnalyticsInstanceIdResult::Outcome::Failed)
    result.error = "the local analytics service was told to fail";
  queue_.Post([done = std::move(done), result = std::move(result)] {
    if (done) done(result);
  });
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  // Events logged while collection is off are dropped, not held back for later.
  if (!collectionEnabled_) return;
  nlohmann::ordered_json line;
  line["time"] = WallClock::Iso8601Utc(clock_.Now());
  line["event"] = std::string(name);
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  for (const AnalyticsParameter& p : parameters) {
    // Each parameter becomes a [name, value] array instead of an object member, which keeps the
    // order and lets a name occur twice.
    nlohmann::ordered_json pair = nlohmann::ordered_json::array();
    pair.push_back(p.name);
    std::visit([&](const auto& v) { pair.push_back(v); }, p.value);
    params.push_back(std::move(pair));
  }
  line["params"] = std::move(params);
  // An indent of -1 keeps the text on one line, as the file format needs. The replace handler puts
  // a substitute character for invalid UTF-8, where the default handler would throw out of
  // LogEvent.
  file_.Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace pf
