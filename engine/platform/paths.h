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

  /// The folder of the running executable (from /proc/self/exe); empty when unknown.
  static std::filesystem::path ExecutableDir();
  /// Where an installed game keeps its assets: the first of `executableDir /
  /// installedRelative` and `fallback` that holds a config.json, else `fallback`. Found
  /// from the executable rather than from a path fixed at build time, so an installed
  /// tree works wherever it was unpacked.
  static std::filesystem::path FindAssetsDir(const std::filesystem::path& executableDir,
                                             const std::filesystem::path& installedRelative,
                                             const std::filesystem::path& fallback);

  /// The folder for the player's settings override (config.json): `$XDG_CONFIG_HOME/<application name>`,
  /// or `~/.config/<application name>`. When the data folder was chosen (`--data-dir`, tests) it is
  /// that folder, so a chosen folder holds a whole install and nothing leaks in from home.
  static std::filesystem::path ConfigDir();
  /// The folder for the log: `$XDG_STATE_HOME/<application name>`, or `~/.local/state/<application name>`; the
  /// chosen data folder when there is one. Created on first use, like DataDir.
  static std::filesystem::path StateDir();
};

}  // namespace pf
