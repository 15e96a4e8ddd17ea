/*
 * Checks a whole assets folder, passing on and counting each error found. ValidateAllAssets points
 * the process at that folder, reports registry and settings problems, then has SceneLoader prepare
 * each scene and template and collects their errors. A file with an unusable name or a failed read
 * gives one error and is skipped, so the others are still checked. The folder and caches are
 * process-wide, so nothing else should load assets meanwhile.
 */
#include "engine/data/asset_check.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/project_settings.h"
#include "engine/data/scene_loader.h"
#include "engine/data/templates.h"
#include "engine/data/type_registry.h"
#include "engine/platform/file_read.h"
#include "engine/platform/paths.h"

namespace pf {

namespace {

// A missing folder gives an empty list, not an error.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir, bool recursive) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return files;
  // Every .json entry is listed, regular or not: a scene that is a folder would otherwise
  // be skipped here and fail only when a player reaches it.
  auto add = [&](const std::filesystem::directory_entry& e) {
    if (e.path().extension() == ".json") files.push_back(e.path());
  };
  if (recursive)
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // A folder named like x.json is listed itself but not entered, so files inside it are not
      // checked as templates.
      if (it->path().extension() == ".json" && it->is_directory(ec)) it.disable_recursion_pending();
      add(*it);
    }
  else
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) add(e);
  // Directory iteration has no fixed order; sorting gives the same report order on each run.
  std::sort(files.begin(), files.end());
  return files;
}

// Points the process at the folder under check and back again, with fresh caches on
// both sides so no file of one folder stands in for the other's.
class AssetsDirScope {
 public:
  // previous_ is initialised before the body replaces the folder, so the destructor has the old
  // one to put back.
  explicit AssetsDirScope(const std::filesystem::path& dir) : previous_(Paths::AssetsDir()) {
    Paths::SetAssetsDir(dir);
    Templates::ClearCache();
    ProjectSettings::ClearCache();
  }
  ~AssetsDirScope() {
    Paths::SetAssetsDir(previous_);
    Templates::ClearCache();
    ProjectSettings::ClearCache();
  }
  AssetsDirScope(const AssetsDirScope&) = delete;
  AssetsDirScope& operator=(const AssetsDirScope&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace

int ValidateAllAssets(const std::filesystem::path& assetsDir, const AssetErrorSink& report) {
  // Must come before the checks, which read through the process's assets folder; its destructor
  // restores the old one on every return or exception.
  AssetsDirScope scope(assetsDir);
  int count = 0;
  auto error = [&](const std::string& e) {
    ++count;
    report(e);
  };
  for (const std::string& e : TypeRegistry::Problems()) error(e);
  for (const std::string& e : ProjectSettings::CurrentErrors()) error(e);

  for (const auto& file : JsonFiles(assetsDir / "scenes", false)) {
    const std::string name = file.stem().string();
    const std::string label = file.filename().string();
    if (!SceneLoader::IsSafeSceneName(name)) {
      error(Str(label, ": a scene of this name cannot be loaded (no '/', '\\', ':' or \"..\" in scene names)"));
      continue;
    }
    const FileReadResult read = ReadTextFile(file);
    if (!read.ok()) {
      error(Str(label, ": ", read.Describe(file)));
      continue;
    }
    // Only the errors are used; the prepared scene is dropped when this pass of the loop ends.
    const auto prepared = SceneLoader::PrepareScene(label, read.text, name);
    for (const std::string& e : prepared->errors()) error(e);
  }

  const std::filesystem::path templates = assetsDir / "templates";
  for (const auto& file : JsonFiles(templates, true)) {
    // The path below the templates folder without its extension, with forward slashes on every
    // platform: templates/enemies/bat.json becomes enemies/bat.
    std::filesystem::path relative = file.lexically_relative(templates);
    relative.replace_extension();
    const std::string path = relative.generic_string();
    const std::string label = Str("templates/", path, ".json");
    if (!Templates::IsSafePath(path)) {
      error(Str(label, ": a template at this path cannot be instantiated"));
      continue;
    }
    const FileReadResult read = ReadTextFile(file);
    if (!read.ok()) {
      error(Str(label, ": ", read.Describe(file)));
      continue;
    }
    const auto prepared = SceneLoader::PrepareTemplate(label, read.text);
    for (const std::string& e : prepared->errors()) error(e);
  }
  return count;
}

}  // namespace pf
