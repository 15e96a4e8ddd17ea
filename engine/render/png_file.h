// WritePngFile: saves a surface as a PNG so that a failure is a failure. SDL_image's own
// file writer ignores the error of the final close, so a full disk left a truncated
// picture that was reported as saved. Here every write and the close are checked, and a
// regular file is written beside its target and renamed over it only when complete.
#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace pf {

/// Writes `surface` to `file` as PNG. On failure returns false with `error` set; a
/// regular target is then left as it was. A target that exists and is not a regular file
/// (a device such as /dev/full, a pipe) is written in place, never replaced.
bool WritePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace pf
