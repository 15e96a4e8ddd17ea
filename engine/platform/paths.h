// Paths: where the game keeps the player's files (the data folder) and where it finds
// its shipped files (the assets folder). Both are process-wide settings: the app sets
// the assets folder at start-up and the data folder from `--data-dir`; everything else
// asks here instead of building paths of its own.
#pragma once

#include <filesystem>
#include <string>

namespace pf {

/// The data and assets folders of the running game. Main thread only.
class Paths {
 public:
  /// The folder for preferences, logs and other per-player files. Unless SetDataDir was
  /// called it is `$XDG_DATA_HOME/<application name>`, or `~/.local/share/<application
  /// name>` when that variable is unset, empty or not absolute. The folder is created on first use; a
  /// failure to create it is logged (tag "Paths") and the path is returned anyway, so
  /// the writer that fails later reports its own context.
  static std::filesystem::path DataDir();
  /// Replaces the data folder (the `--data-dir` option, tests). An empty path restores
  /// the default.
  static void SetDataDir(std::filesystem::path dir);
  /// Names the default data folder after the application; call it at start-up, before
  /// anything asks for DataDir(). "app" until then.
  static void SetApplicationName(std::string name);
  /// The application's name (also what it calls itself to web services).
  static const std::string& ApplicationName();

  /// The folder holding config.json, scenes, templates, art and sounds. "assets" in the
  /// working directory until the app calls SetAssetsDir.
  static std::filesystem::path AssetsDir();
  /// Replaces the assets folder. An empty path restores the default.
  static void SetAssetsDir(std::filesystem::path dir);
};

}  // namespace pf
