// AttributionService: what the game asks of an attribution back end — to track an event
// known by its token. The local implementation (LocalAttribution) appends each tracked
// event to a JSON-lines file; a phone SDK would be another implementation.
#pragma once

#include <string>

namespace pf {

/// An event to track, created from the back end's token for it.
struct AttributionEvent {
  explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
  std::string token;
};

/// An attribution back end. Tracking is fire-and-forget. Main thread only.
class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
};

}  // namespace pf
