// PersistDataFolder: the last step of a save. On the desktop a file is durable once it is
// flushed and renamed, so this does nothing; in the browser the data folder is a copy in
// memory of the page's persistent storage (IndexedDB), and this writes the copy back, so
// a reload or a closed tab keeps what was saved.
#pragma once

#include <filesystem>

namespace pf {

/// Makes the files just written in `folder` survive the process. Returns at once; in the
/// browser the copy finishes a moment later, and saves made meanwhile are copied after it.
void PersistDataFolder(const std::filesystem::path& folder);

}  // namespace pf
