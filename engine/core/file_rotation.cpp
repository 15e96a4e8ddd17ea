/*
 * Moves a full file aside by renaming it to a numbered copy; a caller holding a stream on the path
 * must reopen it afterwards.
 */
#include "engine/core/file_rotation.h"

#include <string>
#include <system_error>

namespace pf {

std::filesystem::path RotatedCopy(const std::filesystem::path& path, int n) {
  // Appended piece by piece: GCC 12 mistakes `"." + std::to_string(n)` for an
  // overlapping copy (-Wrestrict) once it is inlined.
  std::filesystem::path copy = path;
  copy += ".";
  copy += std::to_string(n);
  return copy;
}

bool RotateIfFull(const std::filesystem::path& path, std::uintmax_t incomingBytes, const RotationLimit& limit) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // With maxBytes 100 and 90 bytes stored, 10 more still fit and 11 rotate.
  if (ec || size == 0 || size + incomingBytes <= limit.maxBytes) return false;
  if (limit.keptCopies <= 0) {
    std::filesystem::remove(path, ec);
    return !ec;
  }
  std::filesystem::remove(RotatedCopy(path, limit.keptCopies), ec);
  // Highest number first, so no copy overwrites one that has yet to move.
  for (int n = limit.keptCopies - 1; n >= 1; --n) {
    std::filesystem::rename(RotatedCopy(path, n), RotatedCopy(path, n + 1), ec);
  }
  std::filesystem::rename(path, RotatedCopy(path, 1), ec);
  return !ec;
}

}  // namespace pf
