// Asset name check: the part of `pinfall --check` that reads the names a scene or template
// gives to art, sounds and templates in plain text fields. The loader accepts any string
// for a sprite, a figure or an animation (they are looked up when drawn), for a clip a
// component finds by name when it starts, or for a template spawned in play, so a misspelt
// one would only show as a placeholder, a silence or a missing effect in play; this check
// looks each one up in the assets folder and reports those missing. Fields holding a clip
// itself and objects made from a template are checked by the loader.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace pinfall {

/// Checks every sprite, figure and animation name in <assetsDir>/scenes/*.json and
/// <assetsDir>/templates/**/*.json against <assetsDir>/art, every clip name against the
/// synthesised clips and <assetsDir>/sounds, and every template name against
/// <assetsDir>/templates, passing one line per unknown name to `report`. Returns the
/// number of lines reported.
int CheckAssetNames(const std::filesystem::path& assetsDir, const std::function<void(const std::string&)>& report);

}  // namespace pinfall
