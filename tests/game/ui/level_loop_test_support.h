// Support for the tests of the bars, the end-of-level panels and the move buttons: the
// game fixture with the shipped interface root and bar templates in the world, level
// scenes of its own (an assets folder that shares the shipped art and templates but has
// its own scenes, so a test decides which levels exist), the hand-driven ad back end
// behind a started AdsManager, and taps on buttons at their place on the screen, so the
// templates' wiring is part of what is tested.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/base64.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/platform/paths.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/service_hub.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/hero/hero_controller.h"
#include "game/services/ads_manager.h"
#include "game/services/api.h"
#include "game/ui/level_flow.h"
#include "game/ui/panel_bot.h"
#include "game/ui/panel_top.h"
#include "game/ui/ui_manager.h"
#include "tests/game/services/fake_ad_mediation.h"
#include "tests/support/game_test_engine.h"

namespace pinfall::test {

class LevelLoopTest : public GameTestEngine {
 protected:
  LevelLoopTest() {
    const std::filesystem::path shipped = PINFALL_SOURCE_ASSETS;
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
      if (entry.path().filename() != "scenes")
        std::filesystem::create_directory_symlink(entry.path(), assets_.path() / entry.path().filename());
    std::filesystem::create_directories(assets_.path() / "scenes");
    pf::Paths::SetAssetsDir(assets_.path());
    WriteScene("LoadingGame", "");

    auto fake = std::make_unique<FakeAdMediation>();
    ads_ = fake.get();
    pf::ServiceHub::Of(engine()).SetAds(std::move(fake));
    pf::GameObject& adsObject = world().CreateObject("AdsManager");
    world().DontDestroyOnLoad(adsObject);
    adsObject.AddComponent<AdsManager>();
    pf::GameObject& managerObject = world().CreateObject("GameManager");
    managerObject.AddComponent<GameManager>();
    // Made up front, as the loading scene does: its first-start marker saves the record
    // once, which would otherwise land in the middle of a test.
    API::Instance();

    EXPECT_NE(Instantiate("UiManager"), nullptr);
    ui_ = UiManager::Instance.Get();
    // The interface root may carry the bars itself; when it does not, they go under it.
    if (!ui_->PanelTop)
      if (pf::GameObject* top = Instantiate("Ui/PanelTop", &ui_->transform()))
        ui_->PanelTop = top->GetComponent<PanelTop>();
    if (!ui_->PanelBot)
      if (pf::GameObject* bot = Instantiate("Ui/PanelBot", &ui_->transform()))
        ui_->PanelBot = bot->GetComponent<PanelBot>();
    EXPECT_TRUE(ui_->PanelTop && ui_->PanelBot);
    Step(2);
  }

  /// Writes the scene file of `name`; `objects` is the text of its object list.
  void WriteScene(const std::string& name, std::string_view objects) {
    std::ofstream(assets_.path() / "scenes" / (name + ".json"))
        << R"({"scene": ")" << name << R"(", "objects": [)" << objects << "]}";
  }
  /// Scene files of these levels, each with one marker object (and the hero when asked).
  void AddLevels(std::initializer_list<int> levels, bool withHero = false) {
    for (int level : levels)
      WriteScene(GameConfig::LevelSceneName(level),
                 withHero ? R"({"name": "Marker"}, {"id": "hero", "template": "Hero", "position": [0, 0]})"
                          : R"({"name": "Marker"})");
  }
  /// Plays `level` as the game enters it: bars reset, scene loaded, one frame run.
  void PlayLevel(int level, bool withHero = false) {
    AddLevels({level}, withHero);
    SaveLoadData::Data.CurrentLevel = level;
    ResetBars();
    ASSERT_TRUE(LoadScene(GameConfig::LevelSceneName(level)));
    Step();
  }
  const std::string& SceneName() { return world().activeScene().name(); }
  const std::string& PendingScene() { return world().pendingSceneLoad(); }

  /// The first object named `name` under `root` (depth first), active or not.
  static pf::GameObject* Child(pf::GameObject& root, std::string_view name) {
    for (int i = 0; i < root.transform().childCount(); ++i) {
      pf::GameObject& child = root.transform().GetChild(i)->gameObject();
      if (child.name() == name) return &child;
      if (pf::GameObject* found = Child(child, name)) return found;
    }
    return nullptr;
  }
  pf::GameObject& TopBar() { return ui_->PanelTop->gameObject(); }
  pf::GameObject& BotBar() { return ui_->PanelBot->gameObject(); }

  /// Presses and releases the pointer at the centre of `button` on the screen.
  void Tap(pf::GameObject& button) {
    PressAt(button);
    Release(button);
  }
  void PressAt(pf::GameObject& button) { Push(pf::InputEventType::PointerDown, button); }
  void Release(pf::GameObject& button) { Push(pf::InputEventType::PointerUp, button); }
  /// Taps the child `name` of `root`, which must exist and be shown.
  void TapChild(pf::GameObject& root, std::string_view name) {
    pf::GameObject* button = Child(root, name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->activeInHierarchy()) << name << " is not shown";
    Tap(*button);
  }

  /// The ad back end readies a video or an interstitial.
  void RewardedReady(bool ready = true) { ads_->rewardedReady = ready; }
  void InterstitialReady(bool ready = true) { ads_->interstitialReady = ready; }
  std::size_t InterstitialsShown() const { return ads_->CallsOf("ShowInterstitial").size(); }
  std::size_t VideosShown() const { return ads_->CallsOf("ShowRewardedAd").size(); }
  /// The interstitial on screen is displayed (what lets the game go on) and then closed.
  void InterstitialDisplayedAndClosed() {
    const std::string id = AdsManager::Instance->IDInter;
    if (ads_->interstitial.onDisplayed) ads_->interstitial.onDisplayed(id, {});
    if (ads_->interstitial.onHidden) ads_->interstitial.onHidden(id, {});
  }

  /// True while the sound manager's effects or interface source plays something.
  static bool ClickHeard() {
    SoundManager& sound = SoundManager::Instance();
    const pf::AudioSource* effects = sound.soundAudioSource.Get();
    const pf::AudioSource* interface = sound.uiAudioSource.Get();
    return (effects && effects->isPlaying()) || (interface && interface->isPlaying());
  }
  static void StopAllSound() { SoundManager::Instance().StopSound(); }

  /// The popup of that class name when it exists and shows.
  bool Showing(std::string_view name) const { return ui_->HasShowPopupNamed(name); }
  static std::string TextOf(pf::GameObject* object) {
    const pf::Text* text = object ? object->GetComponent<pf::Text>() : nullptr;
    return text ? text->text : "<no label>";
  }

  /// The save record as last stored (a new record when nothing was stored yet).
  SaveLoadData Saved() {
    const std::string stored = engine().prefs().GetString(GameConfig::FILE_SAVE_NAME);
    const std::optional<std::string> json = pf::Base64Decode(stored);
    const std::optional<SaveLoadData> record = json ? SaveLoadData::FromJson(*json) : std::nullopt;
    return record.value_or(SaveLoadData{});
  }

  pf::test::TempDir assets_;
  FakeAdMediation* ads_ = nullptr;
  UiManager* ui_ = nullptr;

 private:
  void Push(pf::InputEventType type, pf::GameObject& button) {
    pf::RectTransform* rect = button.GetComponent<pf::RectTransform>();
    ASSERT_NE(rect, nullptr);
    pf::Vec2 corners[4];
    rect->GetScreenCorners(corners);
    const pf::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    pf::Input::Of(engine()).Push({type, {centre.x, static_cast<float>(kScreenHeight) - centre.y}, {}});
    Step();
  }
};

}  // namespace pinfall::test
