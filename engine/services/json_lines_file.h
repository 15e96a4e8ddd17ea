// JsonLinesFile: an append-only file of one JSON text per line, where the local service
// stand-ins leave what they were asked to send (analytics.jsonl, attribution.jsonl).
// Each line is written and flushed at once, so a crash loses at most the line in hand. At
// its size limit the file rotates (see file_rotation.h).
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/file_rotation.h"

namespace pf {

/// Appends lines to one file, creating it (and its folder) on first use. Main thread only.
class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path path, RotationLimit limit = {})
      : path_(std::move(path)), limit_(limit) {}

  /// Appends `line` and a newline. A failure is logged once (tag "Services") and the
  /// line is dropped: telemetry must never stop the game.
  bool Append(std::string_view line);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  RotationLimit limit_;
  bool failureLogged_ = false;
};

}  // namespace pf
