// LocalAttribution: the attribution back end of a development machine. Every tracked
// event becomes one line of <data dir>/attribution.jsonl:
//   {"time": "2024-05-17T13:04:05.123Z", "token": "ab12cd"}
#pragma once

#include <filesystem>

#include "engine/services/attribution_service.h"
#include "engine/services/json_lines_file.h"

namespace pf {

class WallClock;

/// Attribution into a JSON-lines file. Borrows the clock from the service hub.
class LocalAttribution final : public AttributionService {
 public:
  /// Name of the events file in the data folder.
  static constexpr const char* kFileName = "attribution.jsonl";

  /// Writes into `dataDir`, stamped by `clock`.
  LocalAttribution(const WallClock& clock, const std::filesystem::path& dataDir);
  void TrackEvent(const AttributionEvent& event) override;
  /// The events file.
  const std::filesystem::path& filePath() const { return file_.path(); }

 private:
  const WallClock& clock_;
  JsonLinesFile file_;
};

}  // namespace pf
