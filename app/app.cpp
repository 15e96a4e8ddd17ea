#include "app/app.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/level_check.h"
#include "app/level_explorer.h"
#include "app/level_replay_starter.h"
#include "app/level_start.h"
#include "app/physics_debug_overlay.h"
#include "app/scene_check.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/replay_player.h"
#include "engine/input/replay_script.h"
#include "engine/platform/paths.h"
#include "engine/render/frame_stats.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/render/window_loop.h"
#include "engine/scene/world.h"
#include "engine/services/window_service_overlay.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/runtime_setup.h"

namespace pinfall {
namespace {

// Everything the command line can say.
struct Options {
  bool headless = false;
  std::string dataDir;
  std::string assetsDir = PINFALL_SOURCE_ASSETS;
  int frames = -1;
  double seconds = -1;
  std::uint64_t seed = 1;
  bool check = false;
  bool checkLevels = false;
  int checkLevel = -1;
  int jobs = 0;
  std::string checkOut;
  std::string levelsDir;
  int tryLevel = -1;
  double shotAt = -1;
  int level = -1;
  std::string window = "540x960";
  std::string screenshot;
  std::string record;
  std::string replay;
  bool stats = false;
  bool drawEveryFrame = false;
};

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Installs the recorder and the replay player the options ask for; false (logged) when a
// file cannot be used.
bool SetUpInput(pf::Engine& engine, const Options& options) {
  pf::Input* input = pf::Input::Of(engine);
  if (!input) return true;
  if (!options.record.empty()) {
    auto recorder = std::make_unique<pf::InputRecorder>(options.record);
    if (!recorder->ok()) return false;
    input->SetRecorder(std::move(recorder));
  }
  if (!options.replay.empty()) {
    pf::ReplayLoadResult loaded = pf::LoadReplay(options.replay);
    if (!loaded.ok) {
      for (const auto& error : loaded.errors) pf::Log::Error("Replay", error);
      return false;
    }
    auto player = std::make_unique<pf::ReplayPlayer>(std::move(loaded.script));
    if (options.level >= 0) {
      // A level's solution is timed from the level's start, not from the loading screen.
      engine.AddSystem(std::make_unique<LevelReplayStarter>(engine, GameConfig::LevelSceneName(options.level),
                                                            std::move(player)));
    } else {
      input->SetReplay(std::move(player));
    }
  }
  return true;
}

int RunHeadless(pf::Engine& engine, const Options& options, const std::filesystem::path& screenshot) {
  int frames = options.frames;
  if (frames < 0 && options.seconds < 0) frames = 600;  // a level start-up and some play
  if (frames >= 0) engine.StepFrames(frames);
  if (options.seconds >= 0) engine.StepSeconds(options.seconds);
  // A replay runs to its end even past the frame budget, so a bug report plays out; one
  // held back for its level is waited for as well.
  pf::Input* input = pf::Input::Of(engine);
  const auto* starter = engine.GetSystem<LevelReplayStarter>();
  constexpr int kLevelStartFrames = 60 * 20;
  for (int i = 0; starter && !starter->started() && i < kLevelStartFrames; ++i) engine.Step();
  while (input && input->replaying() && !engine.quitRequested()) engine.Step();
  auto* render = engine.GetSystem<pf::RenderSystem>();
  if (render) {
    render->Render();
    if (!render->SaveScreenshot(screenshot)) return 1;
    pf::Log::Info("App", pf::Str("screenshot written to ", screenshot.string()));
  }
  pf::Log::Info("App", pf::Str("ran ", engine.time().frameCount, " frames headless"));
  return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
  CLI::App cli{"Pinfall: a 2D physics puzzle game"};
  Options o;
  cli.add_flag("--headless", o.headless, "Run without a window or audio device (fixed frame time)");
  cli.add_option("--data-dir", o.dataDir, "Folder for preferences, logs and analytics");
  cli.add_option("--assets", o.assetsDir, "Folder of the game's assets (scenes, templates, art, sounds)");
  cli.add_option("--frames", o.frames, "Stop after this many frames");
  cli.add_option("--seconds", o.seconds, "Stop after this many seconds");
  cli.add_option("--seed", o.seed, "Seed of the game's random source");
  cli.add_flag("--check", o.check, "Validate every scene and template, print each error, exit non-zero if any");
  cli.add_flag("--check-levels", o.checkLevels,
               "Play every level headless: its solution must win, and walking, leaving a step out, another "
               "order, waiting longer or shorter and random moves must neither win where they should not nor "
               "leave the hero stuck; prints each failure with a move list to replay");
  cli.add_option("--check-level", o.checkLevel, "Run the level check on level N only");
  cli.add_option("-j,--jobs", o.jobs, "With the level check: worker processes (default: one per core)");
  cli.add_option("--check-out", o.checkOut,
                 "With the level check: folder for the move lists of failures (default: DATA-DIR/level-check)");
  cli.add_option("--levels", o.levelsDir,
                 "With the level check or --try-level: a folder with scenes/ and solutions/ to use instead of "
                 "the assets' levels");
  cli.add_option("--try-level", o.tryLevel,
                 "Play level N headless from a fresh install with --replay (timed from the level's "
                 "start), print how it went; --screenshot saves its end, or the moment --shot-at gives");
  cli.add_option("--shot-at", o.shotAt, "With --try-level: seconds into the level for the screenshot");
  cli.add_option("--level", o.level, "Start in level N (0-based scene number), as if chosen in level select");
  cli.add_option("--window", o.window, "Window size as WxH (default 540x960)");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame here when the run ends");
  cli.add_option("--record", o.record, "Record every input into this replay file");
  cli.add_option("--replay", o.replay, "Play the inputs of this replay file");
  cli.add_flag("--stats", o.stats,
               "At exit, print the frames run and per frame the mean and 99th-percentile CPU time of "
               "simulating and of drawing");
  cli.add_flag("--draw-every-frame", o.drawEveryFrame,
               "Draw every frame even headless (with --try-level, at the --window size), for --stats");
  CLI11_PARSE(cli, argc, argv);
  if (o.stats) pf::FrameStats::Current().Enable();
  pf::DrawingProfile::Current().drawEveryFrame = o.drawEveryFrame;
  struct StatsAtExit {
    bool on;
    ~StatsAtExit() {
      if (on) pf::FrameStats::Current().Print(std::cout);
    }
  } statsAtExit{o.stats};

  pf::Paths::SetAssetsDir(o.assetsDir);
  if (!o.dataDir.empty()) pf::Paths::SetDataDir(o.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(pf::Paths::DataDir(), ec);
  pf::Log::SetFile((pf::Paths::DataDir() / "pinfall.log").string());

  if (o.check) return RunSceneCheck(pf::Paths::AssetsDir(), std::cout) == 0 ? 0 : 1;
  if (o.checkLevels || o.checkLevel >= 0) {
    LevelCheckOptions check;
    check.jobs = o.jobs;
    check.output = o.checkOut;
    if (!o.levelsDir.empty()) {
      check.scenes = std::filesystem::path(o.levelsDir) / "scenes";
      check.solutions = std::filesystem::path(o.levelsDir) / "solutions";
    }
    std::optional<int> only;
    if (!o.checkLevels) only = o.checkLevel;
    return RunLevelCheck(std::cout, check, only) == 0 ? 0 : 1;
  }
  if (o.tryLevel >= 0) {
    if (o.drawEveryFrame && !pf::ParseWindowSize(o.window, pf::DrawingProfile::Current().width,
                                                 pf::DrawingProfile::Current().height)) {
      std::cerr << "--window: expected WxH with sides between 90 and 8192, got '" << o.window << "'\n";
      return 2;
    }
    std::optional<std::filesystem::path> replay;
    if (!o.replay.empty()) replay = o.replay;
    const int budget = o.seconds >= 0 ? static_cast<int>(o.seconds * 60) : o.frames >= 0 ? o.frames : 60 * 120;
    const int shotFrame = o.shotAt >= 0 ? static_cast<int>(o.shotAt * 60) : -1;
    const std::filesystem::path scenes =
        o.levelsDir.empty() ? std::filesystem::path() : std::filesystem::path(o.levelsDir) / "scenes";
    const LevelRunResult run = PlayLevel(o.tryLevel, replay, budget, o.screenshot, shotFrame, scenes);
    PrintLevelRun(std::cout, o.tryLevel, run);
    return run.reachedLevel ? 0 : 1;
  }

  pf::WindowSettings windowSettings;
  if (!pf::ParseWindowSize(o.window, windowSettings.width, windowSettings.height)) {
    std::cerr << "--window: expected WxH with sides between 90 and 8192, got '" << o.window << "'\n";
    return 2;
  }
  const bool headless = o.headless || !HasDisplay();
  if (!o.headless && headless) pf::Log::Info("App", "no display found: running headless");

  // Without a display and without a budget, show what the game does: play the levels.
  if (headless && o.frames < 0 && o.seconds < 0 && o.replay.empty() && o.record.empty() && o.level < 0) {
    const auto folder = pf::Paths::DataDir() / "screenshots";
    const int failures = PlayShippedLevels(std::cout, folder);
    std::cout << "pictures of each level's end are in " << folder.string() << "\n";
    return failures == 0 ? 0 : 1;
  }

  pf::EngineSettings settings;
  settings.headless = headless;
  settings.seed = o.seed;
  pf::Engine engine(settings);
  pf::RenderSettings renderSettings;
  renderSettings.width = windowSettings.width;
  renderSettings.height = windowSettings.height;
  InstallRuntime(engine, renderSettings);
  if (!SetUpInput(engine, o)) return 2;
  // The ads and the store draw over the game in a window; the banner is shown at start-up,
  // so its presenter must be there before the loading scene.
  if (!headless) pf::InstallWindowServicePresenters(engine, *engine.GetSystem<pf::RenderSystem>());
  if (!engine.world().LoadSceneNow("LoadingGame")) return 1;
  if (o.level >= 0) ChooseStartLevel(o.level);

  const std::filesystem::path screenshot =
      o.screenshot.empty() ? pf::Paths::DataDir() / "screenshot.png" : std::filesystem::path(o.screenshot);
  if (headless) return RunHeadless(engine, o, screenshot);

  pf::Window window(windowSettings);
  if (!window.ok()) return 1;
  pf::Input* input = pf::Input::Of(engine);
  window.SetInputSink([input](const pf::InputEvent& e) {
    if (input) input->Push(e);
  });
  pf::WindowLoopSettings loop;
  // The back key belongs to the game: on the home screen it asks before quitting.
  loop.quitOnEscape = false;
  loop.frames = o.frames;
  loop.seconds = o.seconds;
  loop.screenshotDir = pf::Paths::DataDir() / "screenshots";
  if (!o.screenshot.empty()) loop.screenshotOnExit = o.screenshot;
  auto* render = engine.GetSystem<pf::RenderSystem>();
  engine.AddSystem(std::make_unique<PhysicsDebugOverlay>(engine, *render));
  pf::RunWindowLoop(engine, window, *render, loop);
  return 0;
}

}  // namespace pinfall
