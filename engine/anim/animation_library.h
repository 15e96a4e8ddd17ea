// AnimationLibrary: the figures and animator controllers of one engine, read once from
// assets/art/anim/ (<figure>.json, <name>.controller.json) the first time something asks
// for them and kept for the engine's life. Skeletons and animators hold plain pointers
// into it, which stay valid as long as the library does.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/figure_data.h"

namespace pf {

/// Owns every loaded figure and controller. Main thread only.
class AnimationLibrary {
 public:
  /// `folder` holds the data files (normally Paths::AssetsDir() / "art/anim").
  explicit AnimationLibrary(std::filesystem::path folder);

  /// The figure of this name, read from <folder>/<name>.json on first use. A missing or
  /// broken file is logged once (tag "Anim") and answered with what could be read, at
  /// worst a figure with no animations, so callers never get null.
  const FigureData& Figure(std::string_view name);
  /// The controller of this name, from <folder>/<name>.controller.json; same rules.
  const AnimatorController& Controller(std::string_view name);

  /// Adds a figure from JSON text (tests and tools). The name must not be in use yet,
  /// since skeletons may already point into the old one. Returns the problems found;
  /// they are not logged.
  std::vector<std::string> AddFigure(std::string_view name, std::string_view jsonText);
  /// Adds a controller from JSON text; same rules as AddFigure.
  std::vector<std::string> AddController(std::string_view name, std::string_view jsonText);

  /// The folder the files are read from.
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<FigureData>, std::less<>> figures_;
  std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers_;
};

}  // namespace pf
