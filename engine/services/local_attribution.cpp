/*
 * Appends one timestamped JSON line per tracked event, within the call, taking nothing but the
 * token from the event.
 */
#include "engine/services/local_attribution.h"

#include <nlohmann/json.hpp>

#include "engine/services/wall_clock.h"

namespace pf {

LocalAttribution::LocalAttribution(const WallClock& clock, const std::filesystem::path& dataDir)
    : clock_(clock), file_(dataDir / kFileName) {}

void LocalAttribution::TrackEvent(const AttributionEvent& event) {
  nlohmann::ordered_json line;
  line["time"] = WallClock::Iso8601Utc(clock_.Now());
  line["token"] = event.token;
  // Invalid UTF-8 in the token is replaced instead of throwing.
  file_.Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace pf
