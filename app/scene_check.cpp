#include "app/scene_check.h"

#include <ostream>
#include <random>
#include <string>

#include "app/asset_name_check.h"
#include "engine/data/asset_check.h"
#include "engine/time/engine.h"
#include "game/core/runtime_setup.h"

namespace pinfall {
namespace {

// Some fields resolve against the running game (sound clips by name), so the check reads
// the files inside a quiet headless engine of its own, with a throwaway data folder: a
// check never touches the player's progress.
class CheckEngine {
 public:
  CheckEngine() {
    static std::mt19937_64 names(std::random_device{}());
    dir_ = std::filesystem::temp_directory_path() / ("pinfall-check-" + std::to_string(names()));
    std::filesystem::create_directories(dir_);
    pf::EngineSettings settings;
    settings.headless = true;
    settings.dataDir = dir_;
    engine_ = std::make_unique<pf::Engine>(settings);
    InstallRuntime(*engine_);
  }
  ~CheckEngine() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<pf::Engine> engine_;
};

constexpr const char* kLoadingSceneName = "LoadingGame";

// What the game cannot start or draw without, beyond what each file says of itself.
int CheckRequiredFiles(const std::filesystem::path& assetsDir, std::ostream& out) {
  int errors = 0;
  std::error_code ec;
  const std::filesystem::path loading = assetsDir / "scenes" / (std::string(kLoadingSceneName) + ".json");
  if (!std::filesystem::is_regular_file(loading, ec)) {
    out << "scenes/" << kLoadingSceneName
        << ".json: missing; the game opens this scene first and cannot start without it\n";
    ++errors;
  }
  if (!std::filesystem::is_directory(assetsDir / "art", ec)) {
    out << "art: the folder is missing; the game's pictures live there\n";
    ++errors;
  }
  return errors;
}

}  // namespace

int RunSceneCheck(const std::filesystem::path& assetsDir, std::ostream& out) {
  const CheckEngine engine;
  const auto print = [&](const std::string& e) { out << e << '\n'; };
  int errors = CheckRequiredFiles(assetsDir, out);
  errors += pf::ValidateAllAssets(assetsDir, print);
  errors += CheckAssetNames(assetsDir, print);
  if (errors == 0) out << "check: every scene and template in " << assetsDir.string() << " is sound\n";
  else out << "check: " << errors << (errors == 1 ? " error" : " errors") << " in " << assetsDir.string() << '\n';
  return errors;
}

}  // namespace pinfall
