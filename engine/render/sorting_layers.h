// SortingLayers: the named drawing layers, back to front. Renderers name their layer
// ("Background", "Default", ...); the draw list sorts by the layer's index first and by
// the renderer's order inside it. The list comes from the "sortingLayers" key of
// assets/project.json, or is the built-in one below when the project does not say.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace pf {

/// Ordered layer names with lookup by name.
class SortingLayers {
 public:
  /// "Background", "Default", "Foreground", "UI".
  SortingLayers();
  /// Replaces the list with the "sortingLayers" array of a project file, when it has one.
  /// A missing file or key keeps the current list; a malformed one is logged and kept too.
  void LoadProjectFile(const std::filesystem::path& projectFile);
  /// Replaces the list (must not be empty).
  void SetNames(std::vector<std::string> names);

  /// Index of a layer; an unknown name is logged once and treated as "Default" (or the
  /// first layer when there is no "Default").
  int IndexOf(std::string_view name) const;
  /// The layer names, back to front.
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  int fallback_ = 0;
  mutable std::unordered_set<std::string> reported_;
};

}  // namespace pf
