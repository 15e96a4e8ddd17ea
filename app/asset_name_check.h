// Asset name check: the part of `pinfall --check` that reads the names a scene or template
// gives to art. The loader accepts any string for a sprite, a figure or an animation (they
// are looked up when drawn), so a misspelt one would only show as a placeholder in play;
// this check looks each one up in the art of the assets folder and reports those missing.
// Sound and template names are checked by the loader itself.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace pinfall {

/// Checks every sprite, figure and animation name in <assetsDir>/scenes/*.json and
/// <assetsDir>/templates/**/*.json against <assetsDir>/art, passing one line per unknown
/// name to `report`. Returns the number of lines reported.
int CheckAssetNames(const std::filesystem::path& assetsDir, const std::function<void(const std::string&)>& report);

}  // namespace pinfall
