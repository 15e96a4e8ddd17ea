// File rotation: keeps an append-only file (the log, the telemetry lines) from growing for
// ever. When the file has reached its limit it becomes `name.1`, an older `name.1` becomes
// `name.2`, and so on; the oldest kept copy is dropped. A player's disk never fills with
// lines nobody reads, and the last runs stay there for a bug report.
#pragma once

#include <cstdint>
#include <filesystem>

namespace pf {

/// How large an appended file may grow and how many older copies stay beside it.
struct RotationLimit {
  std::uintmax_t maxBytes = 1024 * 1024;
  int keptCopies = 2;
};

/// Rotates `path` when appending `incomingBytes` would take it past `limit.maxBytes`.
/// True when it rotated. A missing file, or one that stays under the limit, is left as it
/// is; a rename that fails leaves the file in place (the caller goes on appending to it).
bool RotateIfFull(const std::filesystem::path& path, std::uintmax_t incomingBytes, const RotationLimit& limit);

/// `path` with ".N" appended: where its Nth older copy goes.
std::filesystem::path RotatedCopy(const std::filesystem::path& path, int n);

}  // namespace pf
