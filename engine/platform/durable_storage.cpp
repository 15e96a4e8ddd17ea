/*
 * Fulfils the save call with an empty body, ignoring the folder.
 */
#include "engine/platform/durable_storage.h"

namespace pf {

void PersistDataFolder(const std::filesystem::path&) {}

}  // namespace pf
