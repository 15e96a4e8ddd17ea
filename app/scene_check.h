// Scene check: the `pinfall --check` tool. Validates every scene and template of the
// assets folder, and the art names they use, prints each error on its own line and a summary, and tells the caller
// whether all was well.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace pinfall {

/// Checks `assetsDir`, writing each error and then a one-line summary to `out`.
/// Returns the number of errors (0 when every file is sound).
int RunSceneCheck(const std::filesystem::path& assetsDir, std::ostream& out);

}  // namespace pinfall
