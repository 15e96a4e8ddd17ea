#include "app/level_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "app/level_start.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/input/replay_player.h"
#include "engine/platform/paths.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/runtime_setup.h"
#include "game/core/save_load_data.h"
#include "game/hero/hero_controller.h"
#include "game/level/creatures/snail_touch.h"
#include "game/level/mechanisms/box_switch.h"
#include "game/level/mechanisms/button_base.h"
#include "game/level/mechanisms/button_switch.h"
#include "game/level/mechanisms/pin_handle.h"
#include "game/level/mechanisms/red_button_click.h"
#include "game/level/mechanisms/switch_lever.h"
#include "game/level/rotation/steering_wheel_base.h"
#include "game/ui/panel_lose.h"
#include "game/ui/ui_manager.h"

namespace pinfall {
namespace {

// Start-up (loading animation and the first-run path) must reach the level within this.
constexpr int kStartUpFrames = 60 * 20;
// After a death, time for the lose routine to open its panel.
constexpr int kLosePanelFrames = 60 * 6;

// A data folder of its own for each run, so runs never see each other's progress.
class ScratchDataDir {
 public:
  ScratchDataDir() : previous_(pf::Paths::DataDir()) {
    static std::mt19937_64 names(std::random_device{}());
    path_ = std::filesystem::temp_directory_path() / ("pinfall-levelcheck-" + std::to_string(names()));
    std::filesystem::create_directories(path_);
    pf::Paths::SetDataDir(path_);
  }
  ~ScratchDataDir() {
    pf::Paths::SetDataDir(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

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

// Level scenes come from `folder` when it has them, so the check can play fixture levels
// while everything else (the loading scene, templates, art) comes from the assets.
void ReadScenesFrom(pf::World& world, const std::filesystem::path& folder) {
  world.SetSceneSource([folder](const std::string& name) -> pf::SceneBuilder {
    if (!pf::SceneLoader::IsSafeSceneName(name)) return {};
    std::filesystem::path file = folder / (name + ".json");
    if (!std::filesystem::exists(file)) file = pf::SceneLoader::ScenePath(name);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      pf::Log::Error("LevelCheck", pf::Str("scene \"", name, "\": cannot read ", file.string()));
      return {};
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return pf::SceneLoader::BuilderFromText(name + ".json", text, name);
  });
}

std::string PathOf(const pf::GameObject& object) {
  std::string path = object.name();
  for (const pf::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// Everything in the level the player can touch, found by the behaviours that take touch. A
// new kind of control joins this list, or the check never works it unless a solution does.
std::vector<LevelControl> ControlsOf(pf::World& world) {
  std::vector<LevelControl> controls;
  const pf::Scene* level = &world.activeScene();
  world.ForEachObject([&](pf::GameObject& o) {
    if (&o.scene() != level || !o.activeInHierarchy()) return true;
    const bool wheel = o.GetComponent<SteeringWheelBase>() != nullptr;
    const bool touch = wheel || o.GetComponent<PinHandle>() || o.GetComponent<SwitchLever>() ||
                       o.GetComponent<ButtonSwitch>() || o.GetComponent<BoxSwitch>() || o.GetComponent<ButtonBase>() ||
                       o.GetComponent<RedButtonClick>() || o.GetComponent<SnailTouch>();
    if (!touch) return true;
    const std::string path = PathOf(o);
    // A tap finds its object by path; one that another object shadows cannot be tapped.
    if (world.Find(path) == &o) controls.push_back({path, o.transform().position(), wheel});
    return true;
  });
  return controls;
}

// The play itself, from the level's first frame until its outcome is fixed.
LevelRunResult PlayFromStart(pf::Engine& engine, const pf::ReplayScript& moves, int settleFrames, int maxFrames,
                             const std::filesystem::path& screenshot, int shotAtFrame) {
  LevelRunResult result;
  result.reachedLevel = true;
  pf::Input* input = pf::Input::Find(engine);
  if (input && (!moves.steps.empty() || !moves.inputs.empty()))
    input->SetReplay(std::make_unique<pf::ReplayPlayer>(moves));
  int settle = settleFrames;
  const bool midShot = !screenshot.empty() && shotAtFrame >= 0;
  while (result.frames < maxFrames && !HeroWon() && !HeroDied()) {
    engine.Step();
    ++result.frames;
    if (midShot && result.frames == shotAtFrame) SaveScreenshot(engine, screenshot);
    if (!(input && input->replaying()) && --settle <= 0) break;
  }
  result.won = HeroWon();
  result.lost = HeroDied();
  if (HeroController* hero = HeroController::Instance.Get()) {
    result.heroX = hero->transform().position().x;
    result.heroY = hero->transform().position().y;
  }
  result.coins = SaveLoadData::Data.Coin;
  for (int i = 0; result.lost && i < kLosePanelFrames && !LosePanelShows(); ++i) engine.Step();
  result.losePanelShown = LosePanelShows();
  if (!screenshot.empty() && !midShot) {
    // A moment more, so the picture shows what the outcome opened (the win panel), or the
    // level as that moment left it, the panel put away.
    engine.StepSeconds(3.5);
    if (shotAtFrame == kShotOfTheLevelAtItsEnd) {
      if (UiManager* ui = UiManager::Instance.Get()) ui->ClearPopup();
      engine.Step();
    }
    SaveScreenshot(engine, screenshot);
  }
  return result;
}

// Start-up as a player's first launch: the loading scene, then the level as if chosen in
// level select. False when the level never became the active scene.
bool StartLevel(pf::Engine& engine, int level, const LevelFiles& files) {
  // The art is loaded even when nothing is drawn: a few rules read a sprite's size (the
  // coin box's sweep over monsters on its lid, a pulled pin leaving the view), and a check
  // must play what the player plays. Loading it costs a worker next to nothing.
  pf::RenderSettings render;
  render.loadArt = true;
  InstallRuntime(engine, render);
  if (!files.scenes.empty()) ReadScenesFrom(engine.world(), files.scenes);
  if (!engine.world().LoadSceneNow("LoadingGame")) return false;
  ChooseStartLevel(level);
  const std::string scene = GameConfig::LevelSceneName(level);
  for (int i = 0; i < kStartUpFrames && engine.world().activeScene().name() != scene; ++i) engine.Step();
  return engine.world().activeScene().name() == scene;
}

pf::EngineSettings CheckEngineSettings(const std::filesystem::path& dataDir) {
  pf::EngineSettings settings;
  settings.headless = true;
  settings.dataDir = dataDir;
  settings.durableSaves = false;
  return settings;
}

}  // namespace

struct StartedLevel::State {
  ScratchDataDir data;
  std::unique_ptr<pf::Engine> engine;
};

LevelRun PlayMoves(int level, const pf::ReplayScript& moves, int settleFrames, int maxFrames, const LevelFiles& files,
                   const std::filesystem::path& screenshot, int shotAtFrame) {
  LevelRun run;
  ScratchDataDir data;
  pf::Engine engine(CheckEngineSettings(data.path()));
  if (!StartLevel(engine, level, files)) return run;
  run.controls = ControlsOf(engine.world());
  run.result = PlayFromStart(engine, moves, settleFrames, maxFrames, screenshot, shotAtFrame);
  return run;
}

StartedLevel::StartedLevel(int level, const LevelFiles& files) : state_(std::make_unique<State>()) {
  state_->engine = std::make_unique<pf::Engine>(CheckEngineSettings(state_->data.path()));
  reached_ = StartLevel(*state_->engine, level, files);
  if (reached_) controls_ = ControlsOf(state_->engine->world());
}

StartedLevel::~StartedLevel() = default;

LevelRunResult StartedLevel::Play(const pf::ReplayScript& moves, int settleFrames, int maxFrames, bool& crashed) {
  crashed = false;
  if (!reached_) return {};
  int channel[2];
  if (pipe(channel) != 0) return PlayFromStart(*state_->engine, moves, settleFrames, maxFrames, {}, -1);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(channel[0]);
    const LevelRunResult result = PlayFromStart(*state_->engine, moves, settleFrames, maxFrames, {}, -1);
    const bool sent = write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  LevelRunResult result;
  ssize_t got = 0;
  if (pid > 0) {
    got = read(channel[0], &result, sizeof result);
    waitpid(pid, nullptr, 0);
  }
  close(channel[0]);
  if (got != static_cast<ssize_t>(sizeof result)) {
    crashed = true;
    result = {};
    result.reachedLevel = true;
  }
  return result;
}

}  // namespace pinfall
