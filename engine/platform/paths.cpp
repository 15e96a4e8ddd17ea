#include "engine/platform/paths.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace pf {
namespace {

struct PathState {
  std::filesystem::path dataDir;    // empty: the default
  std::filesystem::path assetsDir;  // empty: the default
};

PathState& State() {
  static PathState state;
  return state;
}

std::filesystem::path DefaultDataDir() {
  // Relative values are ignored: the XDG base directory rules treat them as
  // invalid, and a data folder that moves with the working directory loses progress.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / "pinfall";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "pinfall";
  }
  Log::Warning("Paths", "neither XDG_DATA_HOME nor HOME is set; keeping data in ./pinfall-data");
  return std::filesystem::path("pinfall-data");
}

}  // namespace

std::filesystem::path Paths::DataDir() {
  std::filesystem::path dir = State().dataDir.empty() ? DefaultDataDir() : State().dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Asked for often; a folder that cannot be made is said once, not at every ask.
  static std::filesystem::path reported;
  if (ec && dir != reported) {
    Log::Error("Paths", Str("cannot create the data folder ", dir.string(), ": ", ec.message(),
                            "; nothing of this run can be saved"));
    reported = dir;
  }
  if (!ec && dir == reported) reported.clear();
  return dir;
}

void Paths::SetDataDir(std::filesystem::path dir) { State().dataDir = std::move(dir); }

std::filesystem::path Paths::AssetsDir() {
  return State().assetsDir.empty() ? std::filesystem::path("assets") : State().assetsDir;
}

void Paths::SetAssetsDir(std::filesystem::path dir) { State().assetsDir = std::move(dir); }

}  // namespace pf
