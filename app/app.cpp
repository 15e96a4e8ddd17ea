/*
 * Turns the command line into one run of the program. RunApp parses and cross-checks the options,
 * sets up the shared paths and the log, then takes the first branch that fits: scene check, level
 * check, one tried level, the showcase without a display, a headless run or the window loop. The
 * tool branches return before the engine below is built. For an engine run the order matters: the
 * runtime is installed first, then the recorder or replay, then the loading scene. Exit code 0
 * means success, 1 a failed run or check, and 2 options that were refused or, in an engine run, a
 * recording or replay file that cannot be used.
 */
#include "app/app.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/level_check.h"
#include "app/level_explorer.h"
#include "app/level_reloader.h"
#include "app/level_replay_starter.h"
#include "app/level_start.h"
#include "app/physics_debug_overlay.h"
#include "app/scene_check.h"
#include "app/world_grid_overlay.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/replay_player.h"
#include "engine/input/replay_script.h"
#include "engine/platform/paths.h"
#include "engine/render/frame_stats.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "engine/services/window_service_overlay.h"
#include "engine/time/engine.h"
#include "engine/window/window.h"
#include "engine/window/window_loop.h"
#include "game/core/game_config.h"
#include "game/core/runtime_setup.h"

namespace pinfall {
namespace {

// The assets beside the installed executable, else (a build tree) the source folder.
std::string DefaultAssetsDir() {
  return pf::Paths::FindAssetsDir(pf::Paths::ExecutableDir(), PINFALL_INSTALLED_ASSETS, PINFALL_SOURCE_ASSETS).string();
}

constexpr const char* kHelpFooter =
    R"help(Keys in the window: the arrows or A and D walk, P pauses, Escape closes the top
dialog, F3 shows the colliders, F4 a grid in world units, F5 reloads the level from its
file, F11 toggles fullscreen, Space saves a screenshot.

Examples:
  pinfall                                   play in a window
  pinfall --level 3 --watch                 edit level 3: every saved change reloads it
  pinfall --level 3 --replay "assets/solutions/Level 3.jsonl"
                                            watch level 3 played by its recorded solution
  pinfall --check --data-dir "$(mktemp -d)" check every scene and template after an edit

Files: save record and analytics in $XDG_DATA_HOME/pinfall, settings override in
$XDG_CONFIG_HOME/pinfall/config.json, log in $XDG_STATE_HOME/pinfall.)help";

// Everything the command line can say.
struct Options {
  bool headless = false;
  std::string dataDir;
  std::string assetsDir = DefaultAssetsDir();
  // In frames, seconds, checkLevel, tryLevel, shotAt and level, -1 means the option was not given.
  // Their validators start at 0, so a typed value can't collide with it, and --frames 0 stays
  // distinct from no --frames.
  int frames = -1;
  double seconds = -1;
  std::uint64_t seed = 1;
  bool check = false;
  bool checkLevels = false;
  int checkLevel = -1;
  // 0 can't be typed, as the validator starts at 1; RunLevelCheck reads it as one worker per core.
  int jobs = 0;
  std::string checkOut;
  std::string levelsDir;
  int tryLevel = -1;
  double shotAt = -1;
  int level = -1;
  std::string window;
  std::string screenshot;
  std::string record;
  std::string replay;
  bool stats = false;
  bool drawEveryFrame = false;
  bool watch = false;
};

// Longest run the options may ask for: a day of frames. Far beyond any check or replay,
// and small enough that frames and seconds convert to int frame counts exactly.
constexpr int kMaxRunFrames = 60 * 60 * 60 * 24;
// 5,184,000 frames / 60.0 = 86,400 seconds, so both limits describe the same day.
constexpr double kMaxRunSeconds = kMaxRunFrames / 60.0;

// A number option's text, checked before CLI11 converts it: CLI11 takes "-1" for an
// unsigned option, and "inf" or "nan" for a double.
CLI::Validator FiniteBetween(double lo, double hi) {
  // CLI11 takes an empty result as accepted and any other text as the error to print.
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // The end pointer must reach the end of the text, so "12x" is refused although strtod
        // reads 12 from it. The isfinite test is needed besides the range: comparisons with NaN
        // are false, so NaN would pass both bounds.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < lo || value > hi)
          return pf::Str("expected a number from ", lo, " to ", hi, ", got '", text, "'");
        return {};
      },
      "", "FiniteBetween");
}

CLI::Validator NotNegative() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Looks at the sign alone; text such as "abc" passes here and is left to CLI11's own
        // conversion.
        return text.starts_with("-") ? "expected a whole number 0 or more, got '" + text + "'" : std::string();
      },
      "", "NotNegative");
}

CLI::Validator NotEmpty() {
  return CLI::Validator(
      [](std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); }, "",
      "NotEmpty");
}

// A level number names a shipped scene; anything else would be written into the
// player's save as the level to play.
bool LevelSceneExists(const std::filesystem::path& scenes, int level) {
  // The error_code overload makes a missing or unreadable folder answer false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(scenes / (GameConfig::LevelSceneName(level) + ".json"), ec);
}

// The checks CLI11 cannot make: levels must have scenes, --try-level needs moves to play.
// Prints the problem and returns false.
bool OptionsMakeSense(const Options& o) {
  const std::filesystem::path shipped = std::filesystem::path(o.assetsDir) / "scenes";
  // The level tools may take their levels from another folder; the game itself never does.
  const std::filesystem::path checked = o.levelsDir.empty() ? shipped : std::filesystem::path(o.levelsDir) / "scenes";
  // Each row pairs an option with the folder its level is looked up in. The scenes member is a
  // reference to one of the two paths above, so those must stay alive while the table is used.
  const struct {
    const char* name;
    int level;
    const std::filesystem::path& scenes;
  } levels[] = {
      {"--level", o.level, shipped}, {"--check-level", o.checkLevel, checked}, {"--try-level", o.tryLevel, checked}};
  for (const auto& [name, level, scenes] : levels) {
    // Options left at -1 are skipped. The first level without a scene ends the check, so one
    // problem is printed at a time.
    if (level >= 0 && !LevelSceneExists(scenes, level)) {
      std::cerr << name << ": there is no level " << level << " (no scene \"" << GameConfig::LevelSceneName(level)
                << "\" in " << scenes.string() << ")\n";
      return false;
    }
  }
  if (o.tryLevel >= 0 && o.replay.empty()) {
    std::cerr << "--try-level: give the moves to play with --replay FILE\n";
    return false;
  }
  // In the other modes nothing reads shotAt, so it is refused rather than silently ignored.
  if (o.shotAt >= 0 && o.tryLevel < 0) {
    std::cerr << "--shot-at: only with --try-level\n";
    return false;
  }
  return true;
}

// A variable that is set but empty counts as no display, so DISPLAY="" with no Wayland display
// leads to a headless run.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Installs the recorder and the replay player the options ask for; false (logged) when a
// file cannot be used.
bool SetUpInput(pf::Engine& engine, const Options& options) {
  // Without an input system there is nothing to attach to, and that counts as success.
  pf::Input* input = pf::Input::Find(engine);
  if (!input) return true;
  if (!options.record.empty()) {
    auto recorder = std::make_unique<pf::InputRecorder>(options.record);
    // Tested before ownership moves to the input system, so an unusable file stops the start-up
    // instead of losing the recording.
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
    // With --level 3 the player is handed to a LevelReplayStarter, which holds it until that
    // level's scene starts. Without --level it goes straight to the input system, and its times
    // count from the start of the run.
    if (options.level >= 0) {
      // A level's solution is timed from the level's start, not from the loading screen.
      engine.AddSystem(
          std::make_unique<LevelReplayStarter>(engine, GameConfig::LevelSceneName(options.level), std::move(player)));
    } else {
      input->SetReplay(std::move(player));
    }
  }
  return true;
}

// Steps the engine through the requested budget, then on until a replay is over, and finally saves
// a picture. Frames and seconds are independent budgets that add up: --frames 60 --seconds 2 steps
// 60 frames and then two seconds more.
int RunHeadless(pf::Engine& engine, const Options& options, const std::filesystem::path& screenshot) {
  int frames = options.frames;
  // The default applies only when neither budget was given; 600 frames are 10 seconds at 60 frames
  // a second.
  if (frames < 0 && options.seconds < 0) frames = 600;  // a level start-up and some play
  if (frames >= 0) engine.StepFrames(frames);
  if (options.seconds >= 0) engine.StepSeconds(options.seconds);
  // A replay runs to its end even past the frame budget, so a bug report plays out; one
  // held back for its level is waited for as well.
  pf::Input* input = pf::Input::Find(engine);
  // Null unless SetUpInput added a starter, that is, unless both --replay and --level were given;
  // the wait below is then skipped.
  const auto* starter = engine.GetSystem<LevelReplayStarter>();
  // 1200 frames, or 20 seconds. The bound keeps a level that never starts from holding the run
  // forever.
  constexpr int kLevelStartFrames = 60 * 20;
  for (int i = 0; starter && !starter->started() && i < kLevelStartFrames; ++i) engine.Step();
  while (input && input->replaying() && !engine.quitRequested()) engine.Step();
  auto* render = engine.GetSystem<pf::RenderSystem>();
  // The final state is drawn explicitly just before saving. A picture that can't be written fails
  // the run, while a missing render system merely means no picture.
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
  // Set before the first use of Paths, which already comes with the default assets folder in
  // Options.
  pf::Paths::SetApplicationName("pinfall");
  CLI::App cli{"Pinfall: a 2D physics puzzle game. Pull the pins, let lava meet water, reach the treasure."};
  cli.footer(kHelpFooter);
  cli.set_version_flag("--version", std::string("pinfall ") + PINFALL_VERSION, "Print the version and exit");
  Options o;
  cli.add_flag("--headless", o.headless, "Run without a window or audio device (fixed frame time)");
  cli.add_option("--data-dir", o.dataDir, "Folder for preferences, logs and analytics")->check(NotEmpty());
  cli.add_option("--assets", o.assetsDir, "Folder of the game's assets (scenes, templates, art, sounds)")
      ->check(NotEmpty());
  cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::Range(0, kMaxRunFrames));
  cli.add_option("--seconds", o.seconds, "Stop after this many seconds")->check(FiniteBetween(0, kMaxRunSeconds));
  cli.add_option("--seed", o.seed, "Seed of the game's random source")->check(NotNegative());
  cli.add_flag("--check", o.check, "Validate every scene and template, print each error, exit non-zero if any");
  cli.add_flag("--check-levels", o.checkLevels,
               "Play every level headless: its solution must win, and walking, leaving a step out, another "
               "order, waiting longer or shorter and random moves must neither win where they should not nor "
               "leave the hero stuck; prints each failure with a move list to replay");
  cli.add_option("--check-level", o.checkLevel, "Run the level check on level N only")
      ->check(CLI::Range(0, GameConfig::MAX_LEVEL));
  cli.add_option("-j,--jobs", o.jobs, "With the level check: worker processes (default: one per core)")
      ->check(CLI::Range(1, 1024));
  cli.add_option("--check-out", o.checkOut,
                 "With the level check: folder for the move lists of failures (default: DATA-DIR/level-check)");
  cli.add_option("--levels", o.levelsDir,
                 "With the level check or --try-level: a folder with scenes/ and solutions/ to use instead of "
                 "the assets' levels");
  cli.add_option("--try-level", o.tryLevel,
                 "Play level N headless from a fresh install with --replay (timed from the level's "
                 "start), print how it went; --screenshot saves its end, or the moment --shot-at gives")
      ->check(CLI::Range(0, GameConfig::MAX_LEVEL));
  cli.add_option("--shot-at", o.shotAt, "With --try-level: seconds into the level for the screenshot")
      ->check(FiniteBetween(0, kMaxRunSeconds));
  cli.add_option("--level", o.level, "Start in level N (0-based scene number), as if chosen in level select")
      ->check(CLI::Range(0, GameConfig::MAX_LEVEL));
  cli.add_option("--window", o.window,
                 "Window size as WxH; without it the window fits the screen (9:16, 85 % of its height) and "
                 "opens where it was last left");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame here when the run ends");
  cli.add_option("--record", o.record, "Record every input into this replay file");
  cli.add_option("--replay", o.replay, "Play the inputs of this replay file");
  cli.add_flag("--stats", o.stats,
               "At exit, print the frames run and per frame the mean and 99th-percentile CPU time of "
               "simulating and of drawing");
  cli.add_flag("--draw-every-frame", o.drawEveryFrame,
               "Draw every frame even headless (with --try-level, at the --window size), for --stats");
  cli.add_flag("--watch", o.watch,
               "In the window: reload the level being played whenever its scene file changes (F5 reloads it "
               "by hand); a scene with errors is not loaded and its errors show on screen");
  // CLI11 also throws for --help and --version, so those leave here before any folder is created
  // or log opened.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version exit 0; every refused option is a usage error.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  // Runs before the shared paths are set, which is why it takes the assets folder from the options
  // and not from Paths.
  if (!OptionsMakeSense(o)) return 2;
  if (o.stats) pf::FrameStats::Current().Enable();
  pf::DrawingProfile::Current().drawEveryFrame = o.drawEveryFrame;
  // The destructor prints on every return below, so each mode gets its statistics without a call
  // of its own. As it is declared before the engine and the window, it is destroyed after them and
  // prints last.
  struct StatsAtExit {
    bool on;
    ~StatsAtExit() {
      if (on) pf::FrameStats::Current().Print(std::cout);
    }
  } statsAtExit{o.stats};

  pf::Paths::SetAssetsDir(o.assetsDir);
  if (!o.dataDir.empty()) pf::Paths::SetDataDir(o.dataDir);
  std::error_code ec;
  // A folder that already exists is no error, and the error code keeps other failures from
  // throwing.
  std::filesystem::create_directories(pf::Paths::DataDir(), ec);
  // Comes after SetDataDir so that an override is in place before the log's folder is asked for.
  pf::Log::SetFile((pf::Paths::StateDir() / "pinfall.log").string());
  pf::Log::Info("App", pf::Str("pinfall ", PINFALL_VERSION, ", assets from ", pf::Paths::AssetsDir().string()));

  if (o.check) return RunSceneCheck(pf::Paths::AssetsDir(), std::cout) == 0 ? 0 : 1;
  if (o.checkLevels || o.checkLevel >= 0) {
    LevelCheckOptions check;
    check.jobs = o.jobs;
    check.output = o.checkOut;
    // Left empty, both paths keep the assets' own levels; RunLevelCheck fills in the scenes folder
    // when it finds none.
    if (!o.levelsDir.empty()) {
      check.scenes = std::filesystem::path(o.levelsDir) / "scenes";
      check.solutions = std::filesystem::path(o.levelsDir) / "solutions";
    }
    std::optional<int> only;
    // With both options given --check-levels wins: the filter stays unset and every level is
    // checked.
    if (!o.checkLevels) only = o.checkLevel;
    // The count of failing levels is reduced to 0 or 1 because an exit status keeps only its low
    // eight bits: 256 failures would otherwise read as success.
    return RunLevelCheck(std::cout, check, only) == 0 ? 0 : 1;
  }
  if (o.tryLevel >= 0) {
    // The window size matters here only when every frame is drawn. It is parsed straight into the
    // shared drawing profile, so this must happen before PlayLevel.
    if (o.drawEveryFrame && !o.window.empty() &&
        !pf::ParseWindowSize(o.window, pf::DrawingProfile::Current().width, pf::DrawingProfile::Current().height)) {
      std::cerr << "--window: expected WxH with sides between 90 and 8192, got '" << o.window << "'\n";
      return 2;
    }
    std::optional<std::filesystem::path> replay;
    if (!o.replay.empty()) replay = o.replay;
    // Seconds take precedence over frames, and with neither the budget is 7200 frames, two
    // minutes. For example, --seconds 2.5 gives 150 frames even if --frames 600 is also present.
    const int budget = o.seconds >= 0 ? static_cast<int>(o.seconds * 60) : o.frames >= 0 ? o.frames : 60 * 120;
    // --shot-at 1.5 becomes frame 90, and 0 is the level's first moment; -1 asks for the picture
    // at the end.
    const int shotFrame = o.shotAt >= 0 ? static_cast<int>(o.shotAt * 60) : -1;
    const std::filesystem::path scenes =
        o.levelsDir.empty() ? std::filesystem::path() : std::filesystem::path(o.levelsDir) / "scenes";
    const LevelRunResult run = PlayLevel(o.tryLevel, replay, budget, o.screenshot, shotFrame, scenes);
    PrintLevelRun(std::cout, o.tryLevel, run);
    // The exit code tells whether the level was reached, not whether it was won: a replay that
    // loses still exits 0, and the printed line gives the outcome.
    return run.reachedLevel ? 0 : 1;
  }

  pf::WindowSettings windowSettings;
  windowSettings.title = "Pinfall";
  const std::filesystem::path windowPlace = pf::Paths::StateDir() / "window.json";
  // Only a window fitted to the screen uses the remembered place; the same flag decides at the end
  // whether to write it back.
  if (o.window.empty()) {
    windowSettings.fitToScreen = true;
    windowSettings.remembered = pf::ReadWindowPlacement(windowPlace);
  } else if (!pf::ParseWindowSize(o.window, windowSettings.width, windowSettings.height)) {
    std::cerr << "--window: expected WxH with sides between 90 and 8192, got '" << o.window << "'\n";
    return 2;
  }
  // From here on this value counts, not o.headless: a missing display forces a headless run even
  // if the flag was not given.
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
  // Must come before SetUpInput, which looks the input system up in the engine and installs
  // nothing if it finds none.
  InstallRuntime(engine, renderSettings);
  // Done before the first scene loads, so recorder and replay are in place from the first frame.
  if (!SetUpInput(engine, o)) return 2;
  // The ads and the store draw over the game in a window; the banner is shown at start-up,
  // so its presenter must be there before the loading scene.
  if (!headless) pf::InstallWindowServicePresenters(engine, *engine.GetSystem<pf::RenderSystem>());
  if (!engine.world().LoadSceneNow("LoadingGame")) return 1;
  // --level does not replace the loading scene: that is loaded first, and the choice is made
  // before the first step.
  if (o.level >= 0) ChooseStartLevel(o.level);

  const std::filesystem::path screenshot =
      o.screenshot.empty() ? pf::Paths::DataDir() / "screenshot.png" : std::filesystem::path(o.screenshot);
  // Headless runs leave before a window is created and without the overlays and the reloader added
  // below.
  if (headless) return RunHeadless(engine, o, screenshot);

  // Declared after the engine and therefore destroyed before it, so the input pointer held by the
  // sink below does not outlive the system it points to.
  pf::Window window(windowSettings);
  if (!window.ok()) return 1;
  pf::Input* input = pf::Input::Find(engine);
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
  engine.AddSystem(std::make_unique<WorldGridOverlay>(engine, *render));
  // Added without --watch too, because F5 reloads by hand; the flag only switches on following the
  // file.
  engine.AddSystem(std::make_unique<LevelReloader>(engine, *render, o.watch));
  pf::RunWindowLoop(engine, window, *render, loop);
  // A run with --window 540x960 leaves the remembered place as it was. A window that reports no
  // placement writes nothing either.
  if (windowSettings.fitToScreen)
    if (const auto place = window.placement()) pf::WriteWindowPlacement(windowPlace, *place);
  return 0;
}

}  // namespace pinfall
