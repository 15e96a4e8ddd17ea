#include "app/level_runner.h"

#include <poll.h>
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
  const Outcome outcome = PlayAll({{&moves, settleFrames, maxFrames}}, nullptr).front();
  crashed = outcome.crashed;
  return outcome.result;
}

std::vector<StartedLevel::Outcome> StartedLevel::PlayAll(const std::vector<Request>& plays, PlaySlots* slots) {
  std::vector<Outcome> outcomes(plays.size());
  if (!reached_) return outcomes;
  // A copy that never reports (it died, or could not be made) is a crash; the held start
  // itself is never played, or every later play would begin where it ended.
  const auto crashed = [&](std::size_t index) {
    outcomes[index].crashed = true;
    outcomes[index].result = {};
    outcomes[index].result.reachedLevel = true;
  };
  struct Running {
    pid_t pid;
    int channel;
    std::size_t index;
  };
  std::vector<Running> running;
  const bool shared = slots && slots->ok();
  std::size_t next = 0;
  while (next < plays.size() || !running.empty()) {
    while (next < plays.size() && (shared ? slots->TryTake() : running.empty())) {
      const std::size_t index = next++;
      int channel[2];
      if (pipe(channel) != 0) {
        crashed(index);
        if (shared) slots->Give();
        continue;
      }
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid == 0) {
        close(channel[0]);
        const Request& r = plays[index];
        const LevelRunResult result = PlayFromStart(*state_->engine, *r.moves, r.settleFrames, r.maxFrames, {}, -1);
        const bool sent = write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        _exit(sent ? 0 : 1);
      }
      close(channel[1]);
      if (pid < 0) {
        close(channel[0]);
        crashed(index);
        if (shared) slots->Give();
        continue;
      }
      running.push_back({pid, channel[0], index});
    }
    // Wait for a play to end, or for a slot another worker gave back.
    std::vector<pollfd> waits;
    for (const Running& r : running) waits.push_back({r.channel, POLLIN, 0});
    const bool wantSlot = shared && next < plays.size();
    if (wantSlot) waits.push_back({slots->fd(), POLLIN, 0});
    if (waits.empty()) continue;
    if (poll(waits.data(), waits.size(), -1) < 0) continue;
    for (std::size_t i = running.size(); i-- > 0;) {
      if (waits[i].revents == 0) continue;
      const Running r = running[i];
      LevelRunResult result;
      const ssize_t got = read(r.channel, &result, sizeof result);
      close(r.channel);
      waitpid(r.pid, nullptr, 0);
      if (got == static_cast<ssize_t>(sizeof result)) outcomes[r.index].result = result;
      else crashed(r.index);
      if (shared) slots->Give();
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return outcomes;
}

}  // namespace pinfall
