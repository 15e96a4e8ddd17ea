// Templates: object trees kept in assets/templates/<path>.json ("Popups/PanelWin",
// "SoundManager", "Player", effect templates), instantiated by scenes and by code. Each file
// is parsed once and kept; every instance is built from the parsed file, so spawning
// again never reads the disk. Template paths name files inside the templates folder only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class GameObject;
class Transform;
class World;

/// A template file as the cache keeps it: parsed, not yet checked against the registry
/// (that happens per instance, since overrides differ).
struct TemplateFile;

/// Instantiating and checking templates. Main thread only.
class Templates {
 public:
  /// Builds an instance of the template at `path` under `parent` (a scene root in the
  /// active scene when null) and returns its root, or null with the errors logged (tag
  /// "Scene"). Its moments run before this returns, unless a construction scope is open.
  static GameObject* Instantiate(World& world, std::string_view path, Transform* parent = nullptr);

  /// True when `path` can name a file inside the templates folder: relative, parts
  /// separated by '/', none empty, "." or "..", no backslashes or control characters.
  static bool IsSafePath(std::string_view path);
  /// <assets>/templates/<path>.json, or an empty path when `path` is not safe.
  static std::filesystem::path FilePath(std::string_view path);

  /// The cached parsed file of `path` (reading it on first use), or null with `error`
  /// set (missing file, unsafe path, malformed JSON). The cache is keyed by the full file
  /// path, so changing the assets folder never mixes files.
  static std::shared_ptr<const TemplateFile> Load(std::string_view path, std::string& error);
  /// Forgets every parsed file (tests, and a designer reloading edited files).
  static void ClearCache();
};

}  // namespace pf
