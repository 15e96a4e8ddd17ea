#include "app/app.h"

#include "app/scene_check.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pinfall {

int RunApp(int argc, char** argv) {
  CLI::App cli{"Pinfall: a 2D physics puzzle game"};
  bool headless = false;
  std::string dataDir;
  std::string assetsDir = PINFALL_SOURCE_ASSETS;
  int frames = -1;
  double seconds = -1;
  std::uint64_t seed = 1;
  bool check = false;
  cli.add_flag("--headless", headless, "Run without a window or audio device (fixed frame time)");
  cli.add_option("--data-dir", dataDir, "Folder for preferences, logs and analytics");
  cli.add_option("--assets", assetsDir, "Folder of the game's assets (scenes, templates, art, sounds)");
  cli.add_option("--frames", frames, "Stop after this many frames");
  cli.add_option("--seconds", seconds, "Stop after this many seconds of game time");
  cli.add_option("--seed", seed, "Seed of the game's random source");
  cli.add_flag("--check", check, "Validate every scene and template, print each error, exit non-zero if any");
  CLI11_PARSE(cli, argc, argv);

  pf::Paths::SetAssetsDir(assetsDir);
  if (!dataDir.empty()) pf::Paths::SetDataDir(dataDir);
  std::error_code ec;
  std::filesystem::create_directories(pf::Paths::DataDir(), ec);
  pf::Log::SetFile((pf::Paths::DataDir() / "pinfall.log").string());

  if (check) return RunSceneCheck(pf::Paths::AssetsDir(), std::cout) == 0 ? 0 : 1;

  pf::EngineSettings settings;
  settings.headless = true;  // the window arrives with the drawing layer
  settings.seed = seed;
  pf::Engine engine(settings);
  if (frames < 0 && seconds < 0) frames = 600;
  if (frames >= 0) engine.StepFrames(frames);
  if (seconds >= 0) engine.StepSeconds(seconds);
  pf::Log::Info("App", pf::Str("ran ", engine.time().frameCount, " frames headless"));
  return 0;
}

}  // namespace pinfall
