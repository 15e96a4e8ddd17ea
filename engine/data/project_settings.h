// ProjectSettings: the game-wide settings of assets/project.json that the loader and the
// physics need: the names of the 32 layers, gravity and the fixed step. Other systems
// keep their own sections in the same file (the collision matrix), so unknown keys are
// ignored here.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"

namespace pf {

/// The settings read from project.json, with defaults for anything missing.
struct ProjectSettings {
  /// Layer names by number; an empty name is an unused layer.
  std::array<std::string, 32> layerNames{};
  /// World units per second squared.
  Vec2 gravity{0.0f, -9.81f};
  /// Seconds of game time per physics step.
  float fixedDeltaTime = 0.02f;

  /// The number of the layer called `name`, or -1.
  int LayerFromName(std::string_view name) const;

  /// The built-in layers ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI").
  static ProjectSettings Defaults();
  /// Reads project.json text; each problem is added to `errors` and its value defaulted.
  static ProjectSettings Parse(std::string_view text, std::vector<std::string>& errors);
  /// The settings of <assets>/project.json, read once per assets folder. A missing or
  /// broken file is logged (tag "Data") and the defaults stand in for it.
  static const ProjectSettings& Current();
  /// Problems found the last time Current() read the file (for the asset check).
  static const std::vector<std::string>& CurrentErrors();
  /// Forgets the file read, so the next Current() reads it again (edited files, checks).
  static void ClearCache();
};

}  // namespace pf
