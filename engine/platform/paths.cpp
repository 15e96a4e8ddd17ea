#include "engine/platform/paths.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace pf {
namespace {

struct PathState {
  std::filesystem::path dataDir;    // empty: the default
  std::filesystem::path assetsDir;  // empty: the default
  std::string applicationName = "app";
};

PathState& State() {
  static PathState state;
  return state;
}

std::filesystem::path DefaultDataDir() {
  // Relative values are ignored: the XDG base directory rules treat them as
  // invalid, and a data folder that moves with the working directory loses progress.
  const std::string& name = State().applicationName;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / name;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / name;
  }
  Log::Warning("Paths", Str("neither XDG_DATA_HOME nor HOME is set; keeping data in ./", name, "-data"));
  return std::filesystem::path(name + "-data");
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

void Paths::SetApplicationName(std::string name) {
  PF_ASSERT(!name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..",
            "Paths::SetApplicationName: give a plain folder name such as \"mygame\"");
  State().applicationName = std::move(name);
}

const std::string& Paths::ApplicationName() { return State().applicationName; }

std::filesystem::path Paths::AssetsDir() {
  return State().assetsDir.empty() ? std::filesystem::path("assets") : State().assetsDir;
}

void Paths::SetAssetsDir(std::filesystem::path dir) { State().assetsDir = std::move(dir); }

}  // namespace pf
