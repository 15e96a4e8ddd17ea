// GameConfig: the values every part of the game shares without owning them — object
// tags, level and skin limits, the level scene prefix, the preference keys of the save
// record, the mixer parameter names, the advertisement placement names, and the few
// settings read from assets/config.json (store-page prefix, display name, package
// identifier). Fixed values are compile-time constants; the settings are read once,
// the first time one of them is asked for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pinfall {

/// Holder of the game's shared constants and settings; never instantiated.
class GameConfig {
 public:
  GameConfig() = delete;

  // Object tags. Contact handlers compare the other party's tag with these.
  static constexpr std::string_view Ground = "Ground";
  static constexpr std::string_view Treasure = "Treasure";
  static constexpr std::string_view Hero = "Hero";
  static constexpr std::string_view Lava = "Lava";
  static constexpr std::string_view Fire = "Fire";
  static constexpr std::string_view SpringLv5 = "SpringLv5";
  static constexpr std::string_view CartLv5 = "CartLv5";
  static constexpr std::string_view SharpLv7 = "SharpLv7";
  static constexpr std::string_view RockBall = "RockBall";
  static constexpr std::string_view Snail = "Snail";
  static constexpr std::string_view Water = "Water";
  static constexpr std::string_view Leaves_ball = "Leaves_ball";
  static constexpr std::string_view Trap = "Trap";
  static constexpr std::string_view Rope = "Rope";
  static constexpr std::string_view Glover = "Glover";
  static constexpr std::string_view Slippery = "Slippery";
  static constexpr std::string_view Monster = "Monster";
  static constexpr std::string_view BoxWood = "BoxWood";
  static constexpr std::string_view GroundWaterSound = "GroundWaterSound";
  static constexpr std::string_view PiPe = "PiPe";
  static constexpr std::string_view StoneLava = "StoneLava";
  static constexpr std::string_view RockLava = "RockLava";
  static constexpr std::string_view Bubble = "Bubble";
  static constexpr std::string_view absorb_pipe = "absorb_pipe";
  static constexpr std::string_view TrapLightning = "TrapLightning";
  static constexpr std::string_view Bee = "Bee";
  static constexpr std::string_view Fan = "Fan";
  static constexpr std::string_view Squirrel = "Squirrel";
  static constexpr std::string_view Coin = "Coin";
  static constexpr std::string_view BoxCoin = "BoxCoin";
  static constexpr std::string_view Mirror = "Mirror";
  static constexpr std::string_view BoxCoinFly = "BoxCoinFly";

  /// Prefix of level scene names: level 17 lives in the scene "Level 17".
  static constexpr std::string_view ScenceName = "Level ";
  /// Highest level number; level progress is clamped to it.
  static constexpr std::int32_t MAX_LEVEL = 150;
  /// Number of per-skin entries the save record always holds.
  static constexpr std::int32_t MAX_Skin = 5;

  // Preference keys of the save record and of its digest.
  static constexpr std::string_view FILE_SAVE_NAME = "kanabutama";
  static constexpr std::string_view FILE_SAVE_HASH = "kanabutamahash";

  // Audio-mixer volume parameters (decibels) of the effects, music and interface groups.
  static constexpr std::string_view SETTING_SOUND_EFFECT_VOLUME = "Sound Effect Volume";
  static constexpr std::string_view SETTING_MUSIC_VOLUME = "Music Volume";
  static constexpr std::string_view SETTING_UI_VOLUME = "Ui Volume";

  // Advertisement placement names, passed to the ad service with each showing.
  static constexpr std::string_view ADS_View_Application_Paue = "ADS_View_Application_Paue";
  static constexpr std::string_view ADS_View_LevelCompleted = "ADS_View_LevelCompleted";
  static constexpr std::string_view ADS_View_LevelFailed = "ADS_View_LevelFailed";
  static constexpr std::string_view ADS_View_LoadingDone = "ADS_View_LoadingDone";
  static constexpr std::string_view ADS_View_ReplayLevel = "ADS_View_ReplayLevel";
  static constexpr std::string_view ADS_View_ClamShield = "ADS_Rewarded_ClamShield";
  static constexpr std::string_view ADS_Rewarded_NextLevelIngame = "ADS_Rewarded_NextLevelIngame";
  static constexpr std::string_view ADS_Rewarded_NextLevelFailed = "ADS_Rewarded_NextLevelFailed";
  static constexpr std::string_view ADS_Rewarded_BuySkinCharacterStore = "ADS_Rewarded_BuySkinCharacterStore";
  static constexpr std::string_view ADS_Rewarded_ClamCoinComplete = "ADS_Rewarded_ClamCoinComplete";
  static constexpr std::string_view ADS_Rewarded_ClamLife = "ADS_Rewarded_ClamLife";

  /// Prefix of the game's public store-page address, ending in the query key "id=";
  /// the package identifier appended to it gives the page the rate and share buttons
  /// open (see StorePageAddress). Set by "storePagePrefix" in config.json.
  static const std::string& LinkShare();
  /// The game's name as the player sees it ("displayName" in config.json).
  static const std::string& DisplayName();
  /// The application's package identifier ("packageIdentifier" in config.json).
  static const std::string& PackageIdentifier();
  /// LinkShare followed by PackageIdentifier: the store page itself.
  static std::string StorePageAddress();

  /// The scene name of level `level` ("Level " followed by the number).
  static std::string LevelSceneName(std::int32_t level);

  /// Reads config.json from the assets folder again, replacing the settings above.
  /// For tests and tools that change the assets folder after first use.
  static void ReloadSettings();
};

}  // namespace pinfall
