/*
 * Plays levels headless and judges how they end. PlayLevel does the work: it gives each run a
 * scratch data folder and an engine of its own, goes through the loading scene to the level, feeds
 * in a replay if there is one and reports what became of the hero. The showcase and the level
 * check walk the sorted list of shipped levels and turn those reports into printed lines and a
 * failure count. Data folder, save record, hero and UI manager are process-wide state, so plays
 * must run one after another.
 */
#include "app/level_check.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "app/level_start.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/replay_player.h"
#include "engine/input/replay_script.h"
#include "engine/platform/paths.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/runtime_setup.h"
#include "game/core/save_load_data.h"
#include "game/hero/hero_controller.h"
#include "game/ui/panel_lose.h"
#include "game/ui/ui_manager.h"

namespace pinfall {
namespace {

// Start-up (loading animation and the first-run path) must reach the level within this.
constexpr int kStartUpFrames = 60 * 20;
// After the last input, time for the hero to arrive and the win to be fixed.
constexpr int kSettleFrames = 60 * 6;
// 7200 frames, two minutes at 60 per second, counted inside the level only. A solution that needs
// longer is reported as not winning.
constexpr int kSolutionBudgetFrames = 60 * 120;
// After a death, time for the lose routine to open its panel.
constexpr int kLosePanelFrames = 60 * 6;

// A data folder of its own for each run, so runs never see each other's progress.
class ScratchDataDir {
 public:
  ScratchDataDir() : previous_(pf::Paths::DataDir()) {
    // One generator serves all instances, so successive runs draw new names; its random seed keeps
    // processes running side by side apart.
    static std::mt19937_64 names(std::random_device{}());
    path_ = std::filesystem::temp_directory_path() / ("pinfall-levelcheck-" + std::to_string(names()));
    std::filesystem::create_directories(path_);
    pf::Paths::SetDataDir(path_);
  }
  ~ScratchDataDir() {
    pf::Paths::SetDataDir(previous_);
    // Errors are swallowed because a destructor must not throw; a folder that cannot be removed
    // stays behind.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

std::vector<int> ShippedLevels() {
  std::vector<int> levels;
  // The whole file name has to match: "Level 12.json" gives 12, while "Level 12 old.json" is
  // skipped.
  const std::regex name(R"(Level (\d+)\.json)");
  std::error_code ec;
  // With the error code, a missing scenes folder gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(pf::Paths::AssetsDir() / "scenes", ec)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, name)) levels.push_back(std::stoi(m[1].str()));
  }
  // Directory order is unspecified. Sorting the numbers, not the names, puts 2 before 10.
  std::sort(levels.begin(), levels.end());
  return levels;
}

// False while there is no hero, so the play loop can ask at any time.
bool HeroWon() {
  HeroController* hero = HeroController::Instance.Get();
  return hero && hero->IsWin();
}

bool HeroDied() {
  HeroController* hero = HeroController::Instance.Get();
  return hero && hero->IsDie();
}

bool LosePanelShows() {
  UiManager* ui = UiManager::Instance.Get();
  return ui && ui->HasShowPopup<PanelLose>();
}

void SaveScreenshot(pf::Engine& engine, const std::filesystem::path& path) {
  if (auto* render = engine.GetSystem<pf::RenderSystem>()) {
    render->Render();
    render->SaveScreenshot(path);
  }
}

}  // namespace

LevelRunResult PlayLevel(int level, const std::optional<std::filesystem::path>& solution, int maxFrames,
                         const std::filesystem::path& screenshot, int shotAtFrame) {
  LevelRunResult result;
  // Declared before the engine so that it is destroyed after it: the engine is gone before its
  // data folder is deleted.
  ScratchDataDir data;
  pf::EngineSettings settings;
  settings.headless = true;
  settings.dataDir = data.path();
  pf::Engine engine(settings);
  InstallRuntime(engine);
  if (!engine.world().LoadSceneNow("LoadingGame")) return result;
  ChooseStartLevel(level);

  const std::string scene = GameConfig::LevelSceneName(level);
  for (int i = 0; i < kStartUpFrames && engine.world().activeScene().name() != scene; ++i) engine.Step();
  // The loop also ends when its frames run out, so the scene is checked again. The untouched
  // result then says that the level was never reached.
  if (engine.world().activeScene().name() != scene) return result;
  result.reachedLevel = true;

  pf::Input* input = pf::Input::Of(engine);
  if (solution && input) {
    // Loaded only once the level is active, because the script's times count from the level's
    // start. An unusable file returns with reachedLevel set, won unset and 0 frames.
    pf::ReplayLoadResult loaded = pf::LoadReplay(*solution);
    if (!loaded.ok) {
      for (const auto& e : loaded.errors) pf::Log::Error("LevelCheck", e);
      return result;
    }
    input->SetReplay(std::make_unique<pf::ReplayPlayer>(std::move(loaded.script)));
  }
  int settle = kSettleFrames;
  // Chooses between two pictures: a shot at a set frame replaces the one of the end, even if the
  // play is over before that frame comes.
  const bool midShot = !screenshot.empty() && shotAtFrame >= 0;
  while (result.frames < maxFrames && !HeroWon() && !HeroDied()) {
    engine.Step();
    ++result.frames;
    if (midShot && result.frames == shotAtFrame) SaveScreenshot(engine, screenshot);
    // The counter moves only on frames that end with no replay playing, so a long solution keeps
    // its full settling time afterwards. It starts at 360, and the 360th such frame ends the play.
    if (!(input && input->replaying()) && --settle <= 0) break;
  }
  // Outcome, hero position and coins are all read before the extra steps below, so the report
  // describes the moment the play ended.
  result.won = HeroWon();
  result.lost = HeroDied();
  if (HeroController* hero = HeroController::Instance.Get()) {
    result.heroX = hero->transform().position().x;
    result.heroY = hero->transform().position().y;
  }
  result.coins = SaveLoadData::Data.Coin;
  // Only a death waits for the panel. These steps are not added to result.frames, so the reported
  // time stays that of the play.
  for (int i = 0; result.lost && i < kLosePanelFrames && !LosePanelShows(); ++i) engine.Step();
  result.losePanelShown = LosePanelShows();
  if (!screenshot.empty() && !midShot) {
    // A moment more, so the picture shows what the outcome opened (the win panel).
    engine.StepSeconds(3.5);
    SaveScreenshot(engine, screenshot);
  }
  return result;
}

int PlayShippedLevels(std::ostream& out, const std::filesystem::path& folder) {
  int failures = 0;
  for (int level : ShippedLevels()) {
    const std::string scene = GameConfig::LevelSceneName(level);
    const std::filesystem::path solution = pf::Paths::AssetsDir() / "solutions" / (scene + ".jsonl");
    const std::filesystem::path picture = folder / (scene + ".png");
    const LevelRunResult run = PlayLevel(level, solution, kSolutionBudgetFrames, picture);
    // Anything but a win counts as a failure, including a level that never loaded.
    if (!run.won) ++failures;
    out << scene << ": " << (run.won ? "won" : run.lost ? "lost" : "not won") << " after " << run.frames / 60.0
        << " s, " << run.coins << " coins; picture " << picture.string() << "\n";
  }
  return failures;
}

int RunLevelCheck(std::ostream& out, std::optional<int> only) {
  const pf::LogLevel quiet = pf::LogLevel::Error;
  pf::Log::SetStderrLevel(quiet);
  std::vector<int> levels = ShippedLevels();
  if (only) std::erase_if(levels, [&](int level) { return level != *only; });
  int failures = 0;
  for (int level : levels) {
    const std::string scene = GameConfig::LevelSceneName(level);
    const std::filesystem::path solution = pf::Paths::AssetsDir() / "solutions" / (scene + ".jsonl");
    // Checked first, so a missing file gets its own message and costs no play.
    if (!std::filesystem::exists(solution)) {
      out << scene << ": FAIL - no recorded solution at " << solution.string() << "\n";
      ++failures;
      continue;
    }
    const LevelRunResult solved = PlayLevel(level, solution, kSolutionBudgetFrames);
    const LevelRunResult idle = PlayLevel(level, std::nullopt, std::max(solved.frames, kSettleFrames));
    // Stays empty for a pass. The first test that applies names the cause, so reachedLevel comes
    // first: a level that never loaded has won unset as well.
    std::string verdict;
    if (!solved.reachedLevel) verdict = "FAIL - the level never loaded";
    else if (!solved.won) verdict = solved.lost ? "FAIL - the solution dies" : "FAIL - the solution does not win";
    else if (idle.won) verdict = "FAIL - doing nothing wins";
    if (!verdict.empty()) ++failures;
    out << scene << ": " << (verdict.empty() ? "ok" : verdict) << " (solution "
        << (solved.won ? "wins" : "does not win") << " after " << solved.frames / 60.0 << " s; doing nothing "
        << (idle.won ? "wins" : idle.lost ? "dies" : "does not win") << ")\n";
  }
  out << levels.size() << " levels checked, " << failures << " failed\n";
  return failures;
}

// Tests reachedLevel first, because a level that never loaded leaves won and lost false and would
// read as neither. Frames are shown as seconds at 60 per second: 90 print as 1.5 s.
void PrintLevelRun(std::ostream& out, int level, const LevelRunResult& run) {
  out << GameConfig::LevelSceneName(level) << ": "
      << (!run.reachedLevel ? "never loaded"
          : run.won         ? "won"
          : run.lost        ? (run.losePanelShown ? "lost (lose panel shown)" : "lost (no lose panel)")
                            : "neither won nor lost")
      << " after " << run.frames / 60.0 << " s; hero at (" << run.heroX << ", " << run.heroY << "), "
      << run.coins << " coins\n";
}

}  // namespace pinfall
