// LevelReloader: the level designer's live reload in the window build. F5 loads the level
// being played again from its scene file at once (no advertisement, no loading screen),
// and with `--watch` the same happens whenever that file changes on disk. The file is read
// and checked first: a scene with errors is not loaded, the level in play stays, and the
// errors are logged (tag "Reload") and drawn over the game until a good version loads.
// Templates and the art are read afresh on each reload, so an edited template or sprite
// shows too.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/draw_source.h"
#include "engine/time/engine_system.h"

namespace pf {
class Engine;
class RenderSystem;
}  // namespace pf

namespace pinfall {

/// An engine system that watches the keys (and, when asked, the scene file) and a draw
/// source for the errors of a refused reload.
class LevelReloader final : public pf::EngineSystem, public pf::DrawSource {
 public:
  /// How often the watched file is looked at, in real seconds.
  static constexpr float kWatchSeconds = 0.25f;

  /// Registers with `render` as a draw source; removes itself when destroyed. `watch`
  /// reloads on every change of the level's scene file.
  LevelReloader(pf::Engine& engine, pf::RenderSystem& render, bool watch);
  ~LevelReloader() override;
  LevelReloader(const LevelReloader&) = delete;
  LevelReloader& operator=(const LevelReloader&) = delete;

  /// Reads the active level's scene file and, when it is sound, loads it at the end of
  /// the frame. False (the errors kept, logged and shown) when the file has errors, and
  /// false without a word when no level is being played.
  bool Reload();
  /// The errors of the last refused reload; empty once a reload went through.
  const std::vector<std::string>& errors() const { return errors_; }

  void ProcessInput() override;
  void Animate(float deltaTime, float unscaledDeltaTime) override;
  void CollectDraws(pf::DrawList& list, const pf::RenderContext& context) override;

 private:
  std::filesystem::file_time_type FileTime(const std::filesystem::path& file) const;

  pf::Engine& engine_;
  pf::RenderSystem& render_;
  bool watch_;
  float sinceLook_ = 0;
  std::string watchedScene_;
  std::filesystem::file_time_type watchedTime_{};
  std::vector<std::string> errors_;
};

}  // namespace pinfall
