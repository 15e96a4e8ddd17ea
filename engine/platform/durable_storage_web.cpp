#include <emscripten.h>

#include "engine/platform/durable_storage.h"

namespace pf {
namespace {

// One copy to IndexedDB at a time: a save during a copy asks for one more afterwards,
// which then carries every save made meanwhile.
EM_JS(void, SyncDataFolderToIndexedDb, (), {
  const sync = Module.pinfallStorageSync || (Module.pinfallStorageSync = {running : false, again : false});
  if (sync.running) {
    sync.again = true;
    return;
  }
  sync.running = true;
  FS.syncfs(
      false, function(error) {
        sync.running = false;
        if (error) console.error('pinfall: the save could not be copied to the browser storage: ' + error);
        Module.pinfallStorageSaves = (Module.pinfallStorageSaves || 0) + (error ? 0 : 1);
        if (sync.again) {
          sync.again = false;
          _pinfall_sync_again();
        }
      });
});

}  // namespace

void PersistDataFolder(const std::filesystem::path&) { SyncDataFolderToIndexedDb(); }

}  // namespace pf

extern "C" EMSCRIPTEN_KEEPALIVE void pinfall_sync_again() { pf::SyncDataFolderToIndexedDb(); }
