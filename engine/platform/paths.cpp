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

// One XDG base folder: the variable when it is set and absolute, else HOME/`homeRelative`,
// else (logged) a folder in the working directory. Relative values are ignored: the XDG
// base directory rules treat them as invalid, and a folder that moves with the working
// directory loses progress.
std::filesystem::path XdgDir(const char* variable, const std::filesystem::path& homeRelative) {
  const std::string& name = State().applicationName;
  if (const char* xdg = std::getenv(variable); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / name;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / homeRelative / name;
  }
  Log::Warning("Paths", Str("neither ", variable, " nor HOME is set; keeping files in ./", name, "-data"));
  return std::filesystem::path(name + "-data");
}

std::filesystem::path DefaultDataDir() { return XdgDir("XDG_DATA_HOME", std::filesystem::path(".local") / "share"); }

// Makes `dir` (the `what` folder) when it is missing. Asked for often; a folder that
// cannot be made is said once, not at every ask.
std::filesystem::path Created(std::filesystem::path dir, const char* what) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  static std::filesystem::path reported;
  if (ec && dir != reported) {
    Log::Error("Paths", Str("cannot create the ", what, " folder ", dir.string(), ": ", ec.message(),
                            "; nothing of this run can be saved there"));
    reported = dir;
  }
  if (!ec && dir == reported) reported.clear();
  return dir;
}

}  // namespace

std::filesystem::path Paths::DataDir() {
  return Created(State().dataDir.empty() ? DefaultDataDir() : State().dataDir, "data");
}

std::filesystem::path Paths::ConfigDir() {
  if (!State().dataDir.empty()) return State().dataDir;
  return XdgDir("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path Paths::StateDir() {
  if (!State().dataDir.empty()) return Created(State().dataDir, "data");
  return Created(XdgDir("XDG_STATE_HOME", std::filesystem::path(".local") / "state"), "log");
}

std::filesystem::path Paths::ExecutableDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path Paths::FindAssetsDir(const std::filesystem::path& executableDir,
                                           const std::filesystem::path& installedRelative,
                                           const std::filesystem::path& fallback) {
  std::error_code ec;
  if (!executableDir.empty()) {
    const std::filesystem::path installed = (executableDir / installedRelative).lexically_normal();
    if (std::filesystem::is_regular_file(installed / "config.json", ec)) return installed;
  }
  return fallback;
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
