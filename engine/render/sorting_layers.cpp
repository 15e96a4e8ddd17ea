/*
 * Keeps the ordered layer names and turns a name into its index, which is the layer's place from
 * back to front. The constructor installs a built-in list, and a project file can replace it
 * through SetNames, which also recomputes the fallback index that IndexOf returns for unknown
 * names.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/platform/file_read.h"

namespace pf {

SortingLayers::SortingLayers() { SetNames({"Background", "Default", "Foreground", "UI"}); }

void SortingLayers::SetNames(std::vector<std::string> names) {
  PF_ASSERT(!names.empty(), "a project needs at least one sorting layer");
  names_ = std::move(names);
  const auto it = std::find(names_.begin(), names_.end(), "Default");
  fallback_ = it == names_.end() ? 0 : static_cast<int>(it - names_.begin());
}

void SortingLayers::LoadProjectFile(const std::filesystem::path& projectFile) {
  const FileReadResult read = ReadTextFile(projectFile);
  if (!read.ok()) return;
  // With exceptions switched off, a syntax error yields a discarded value, which the next check
  // catches.
  const auto doc = nlohmann::json::parse(read.text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Render", Str(projectFile.string(), ": not a JSON object; keeping the built-in sorting layers"));
    return;
  }
  if (!doc.contains("sortingLayers")) return;
  const auto& list = doc["sortingLayers"];
  std::vector<std::string> names;
  bool ok = list.is_array() && !list.empty();
  for (std::size_t i = 0; ok && i < list.size(); ++i) {
    // The type test must come first, because get_ref throws on a value that is not a string.
    ok = list[i].is_string() && !list[i].get_ref<const std::string&>().empty();
    if (ok) names.push_back(list[i].get<std::string>());
  }
  if (!ok) {
    Log::Error("Render", Str(projectFile.string(),
                             ": \"sortingLayers\" must be a non-empty list of names; keeping the built-in ones"));
    return;
  }
  // Reached after every entry has passed, so a bad third name cannot leave a half-replaced list.
  SetNames(std::move(names));
}

int SortingLayers::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  // The emplace succeeds the first time a name is seen, which keeps a per-frame lookup from
  // flooding the log.
  if (reported_.emplace(name).second)
    Log::Error("Render", Str("unknown sorting layer '", name, "'; drawing it in '", names_[fallback_], "'"));
  return fallback_;
}

}  // namespace pf
