/*
 * Turns a level number into a scene load and bundles the button work that the bars and panels have
 * in common: sounds, closing a panel, rewarded videos and notices. EnterLevel is the centre: it
 * looks for the scene file, moves the save record on if it must pass over a gap, resets the bars,
 * installs a failure handler and asks the world for the scene. The functions keep no state of
 * their own; they work through the engine's world, the save record and the shared managers.
 */
#include "game/ui/level_flow.h"

#include <filesystem>
#include <string>
#include <system_error>
#include "game/core/save_load_data.h"
#include "game/ui/store_page.h"

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/hero/hero_controller.h"
#include "game/services/ads_manager.h"
#include "game/services/api.h"
#include "game/ui/game_popup.h"
#include "game/ui/panel_bot.h"
#include "game/ui/panel_top.h"
#include "game/ui/store_page.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

namespace {
constexpr const char* kTag = "Level";
constexpr const char* kLoadingScene = "LoadingGame";

pf::World* CurrentWorld() {
  pf::Engine* engine = pf::Engine::Current();
  return engine != nullptr ? &engine->world() : nullptr;
}

bool SceneFileExists(const std::string& name) {
  const std::filesystem::path file = pf::SceneLoader::ScenePath(name);
  // The overload with an error code returns false instead of throwing, so a path that cannot be
  // examined counts as a level without a scene.
  std::error_code error;
  return !file.empty() && std::filesystem::is_regular_file(file, error);
}

GamePopup* ShowNotice(std::string_view name, bool hideLastPopup) {
  UiManager* ui = UiManager::Instance.Get();
  if (ui == nullptr) {
    pf::Log::Error(kTag, pf::Str("no interface to show ", name, " on"));
    return nullptr;
  }
  return ui->ShowPopupNamed(name, {}, {}, hideLastPopup, true);
}
}  // namespace

bool LevelEndUnderWay() {
  const HeroController* hero = HeroController::Instance.Get();
  // Without a hero the answer is false, so the bars accept presses.
  return hero != nullptr && (hero->IsDie() || hero->IsWin());
}

void ResetBars() {
  UiManager* ui = UiManager::Instance.Get();
  if (ui == nullptr) return;
  if (PanelTop* top = ui->PanelTop.Get()) top->InitStartGame();
  if (PanelBot* bot = ui->PanelBot.Get()) bot->InitPanelBot();
}

// The caller stores `level` as CurrentLevel beforehand, as PanelBot does; the save record is
// written here only when a level is passed over.
void EnterLevel(std::int32_t level) {
  pf::World* world = CurrentWorld();
  if (world == nullptr) return;
  std::string scene = GameConfig::LevelSceneName(level);
  // If MAX_LEVEL were 50 and only levels 1 to 10 and 13 had scenes, asking for 11 would try 12 and
  // stop at 13. Asking for 14 would run the search up to 51, one past the end, which means nothing
  // is left to play.
  if (!SceneFileExists(scene)) {
    // Levels are made out of order: a number without its scene is passed over to the next
    // one that has one, so every shipped level stays reachable by playing on.
    std::int32_t next = level + 1;
    while (next <= GameConfig::MAX_LEVEL && !SceneFileExists(GameConfig::LevelSceneName(next))) ++next;
    if (next > GameConfig::MAX_LEVEL) {
      pf::Log::Warning(kTag, pf::Str("no scene file for \"", scene, "\"; showing the all-levels-done notice"));
      ShowAllLevelsDone();
      return;
    }
    pf::Log::Info(kTag, pf::Str("no scene file for \"", scene, "\"; going on to level ", next));
    SaveLoadData& data = SaveLoadData::Data;
    // CurrentLevel must match the scene that is really loaded, since CloseAndEnterCurrentLevel
    // enters whatever it says. CurrentLevelMax is only raised, so replaying an early level does
    // not lower it.
    data.CurrentLevel = next;
    if (data.CurrentLevelMax < next) data.CurrentLevelMax = next;
    SaveLoadData::SaveData();
    scene = GameConfig::LevelSceneName(next);
  }
  ResetBars();
  // The load happens at the end of the frame; a scene that turns out broken then leaves
  // the player where they were, so they are told and offered a way on.
  world->SetSceneLoadFailedHandler([](const std::string& failed) {
    // Only scenes whose name starts with the level prefix get the notice; a failed load of any
    // other scene is left alone here.
    if (!failed.starts_with(GameConfig::ScenceName)) return;
    pf::Log::Error(kTag, pf::Str("scene \"", failed, "\" is broken; offering Home and Skip"));
    ShowNotice("PanelLevelBroken", true);
  });
  world->LoadScene(scene);
}

void ReturnHome() {
  if (pf::World* world = CurrentWorld()) world->LoadScene(kLoadingScene);
}

void PlayButtonSound(bool uiSource) {
  SoundManager& sound = SoundManager::Instance();
  sound.PlaySound(sound.ButtonUI, 1.0f, uiSource);
}

void StopEffectsAndMusic() {
  SoundManager& sound = SoundManager::Instance();
  sound.StopSound();
  sound.StopMusic();
}

void HomeFromLevelEnd(GamePopup& panel) {
  // Quieting comes before the click because StopSound would cut off a click already playing. The
  // Share and Rate buttons keep the same order.
  StopEffectsAndMusic();
  PlayButtonSound(true);
  panel.Hide(false);
  ReturnHome();
}

void CloseAndEnterCurrentLevel(GamePopup& panel) {
  // The action runs only when the hide animation ends, by which time the panel may be gone, hence
  // the reference checked inside. The panel is hidden before EnterLevel, so a notice shown by
  // EnterLevel lands on a stack without it. The level is read at that moment, not at the press.
  panel.DefaultClosePopup([self = pf::Ref<GamePopup>(&panel)] {
    GamePopup* closing = self.Get();
    if (!closing) return;
    closing->Hide(true);
    EnterLevel(SaveLoadData::Data.CurrentLevel);
  });
}

void ShareFromLevelEnd() {
  StopEffectsAndMusic();
  PlayButtonSound(true);
  ShareGame();
}

void RateFromLevelEnd() {
  StopEffectsAndMusic();
  PlayButtonSound(true);
  OpenStorePage();
  // Set by the press itself; nothing here waits for a rating to be given.
  SaveLoadData::Data.IsRated = true;
  SaveLoadData::SaveData();
}

void ShowRewardedVideo(std::string_view placement, std::function<void()> rewarded, std::string scene) {
  API& api = API::Instance();
  // ShowVideo takes no placement argument, so the name has to be in place before the call. It is
  // copied into a string because a view does not own its text.
  api.PositionAdsViewVideo = std::string(placement);
  api.ShowVideo(std::move(rewarded), std::move(scene));
}

bool RewardedAdReady() {
  const AdsManager* ads = AdsManager::Instance.Get();
  // A missing advertisement manager counts as no video ready, which sends callers to their notice.
  return ads != nullptr && ads->IsRewardedAdReady();
}

void ShowNoAdvertNotice() { ShowNotice("PanelNotInternet", false); }

void ShowAllLevelsDone() { ShowNotice("PanelUpdating", true); }

}  // namespace pinfall
