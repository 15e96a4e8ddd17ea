// Fuzz target for the save-record loader: whatever the preference store holds under the
// record and digest keys, loading must not crash, must leave a record with at least
// MAX_Skin skin entries, and must leave a stored record that verifies (or, for a record of
// a newer build, the stored entries exactly as they were).
//
// Input: the first byte picks the form of the rest.
//   odd:  the rest is a JSON text, stored Base64-encoded with its correct digest, so the
//         loader gets past verification and the field reading is exercised;
//   even: the rest is "<stored record text>\n<stored digest>", taken as it stands.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "engine/core/base64.h"
#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/time/engine.h"
#include "game/core/save_load_data.h"

namespace {

namespace fs = std::filesystem;
using pinfall::GameConfig;
using pinfall::SaveLoadData;

// One engine for the whole run, on a scratch folder that is removed at exit.
struct FuzzWorld {
  FuzzWorld() {
    // Every load saves; a memory-backed folder keeps those fsyncs cheap where there is one.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "pinfall-fuzz-save-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    // The tamper line is logged for nearly every input; above Error nothing reaches stderr.
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
    pf::EngineSettings settings;
    settings.dataDir = dir;
    engine = std::make_unique<pf::Engine>(settings);
  }
  ~FuzzWorld() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::unique_ptr<pf::Engine> engine;
};

pf::Engine& FuzzEngine() {
  static FuzzWorld world;
  return *world.engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pf::PreferenceStore& prefs = FuzzEngine().prefs();
  prefs.DeleteAll();
  if (size > 0) {
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
      const auto parsed = SaveLoadData::FromJson(rest);
      const int levelMax = parsed ? parsed->CurrentLevelMax : 0;
      const int coin = parsed ? parsed->Coin : 0;
      prefs.SetString(GameConfig::FILE_SAVE_NAME, pf::Base64Encode(rest));
      prefs.SetString(GameConfig::FILE_SAVE_HASH, SaveLoadData::Digest(rest, levelMax, coin));
    } else {
      const auto newline = rest.find('\n');
      prefs.SetString(GameConfig::FILE_SAVE_NAME, rest.substr(0, newline));
      if (newline != std::string_view::npos) prefs.SetString(GameConfig::FILE_SAVE_HASH, rest.substr(newline + 1));
    }
  }

  const std::string storedBefore = prefs.GetString(GameConfig::FILE_SAVE_NAME);
  const std::string digestBefore = prefs.GetString(GameConfig::FILE_SAVE_HASH);
  SaveLoadData::LoadData();
  // The copies kept of reset records would pile up over millions of runs.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(FuzzEngine().prefs().directory(), ec))
    if (entry.path().filename().string().find(".json.") != std::string::npos &&
        !entry.path().filename().string().starts_with("preferences.json.tmp"))
      fs::remove(entry.path(), ec);

  if (SaveLoadData::Data.PlayerData.size() < static_cast<std::size_t>(GameConfig::MAX_Skin)) std::abort();
  if (SaveLoadData::KeepsNewerRecord()) {
    if (SaveLoadData::Data.DataVersion <= SaveLoadData::LatestDataVersion) std::abort();
    if (prefs.GetString(GameConfig::FILE_SAVE_NAME) != storedBefore) std::abort();
    if (prefs.GetString(GameConfig::FILE_SAVE_HASH) != digestBefore) std::abort();
    return 0;
  }
  if (SaveLoadData::Data.DataVersion != SaveLoadData::LatestDataVersion) std::abort();
  const auto json = pf::Base64Decode(prefs.GetString(GameConfig::FILE_SAVE_NAME));
  if (!json) std::abort();
  const auto stored = SaveLoadData::FromJson(*json);
  if (!stored || *stored != SaveLoadData::Data) std::abort();
  if (prefs.GetString(GameConfig::FILE_SAVE_HASH) != SaveLoadData::Digest(*json, stored->CurrentLevelMax, stored->Coin))
    std::abort();
  return 0;
}
