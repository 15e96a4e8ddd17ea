// SaveLoadData: the one record of everything the player owns or has set, held in
// SaveLoadData::Data for the whole run. It is stored in the preference store as Base64
// of its JSON text, with an MD5 digest of that text (plus a short suffix) beside it; a
// record whose digest does not match, or that cannot be decoded at all, is replaced by
// a new one so the game always starts, but never without a copy: the stored record and
// its digest are first kept beside the preferences and the log says where. A verified
// record from a newer build is left untouched on disk (this build runs without saving
// over it), and verified values the game cannot show are brought into range, again with
// a copy kept. Callers change Data directly and call SaveData() after every change that
// must survive; LoadData() runs once, at start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/game_config.h"
#include "game/core/player_data.h"

namespace pf {
class PreferenceStore;
}

namespace pinfall {

/// The persisted record. Field order is the order of the keys in its JSON text.
class SaveLoadData {
 public:
  /// Format version written by this build.
  static constexpr std::int32_t LatestDataVersion = 0;

  std::int32_t DataVersion = 0;
  /// Starts of the game; raised by one at every start.
  std::int32_t OpenGameCount = 0;
  /// Skins owned (the first is owned from the start).
  std::int32_t CountSkin = 1;
  /// Index of the selected skin.
  std::int32_t IdSkinCharacter = 0;
  /// Index of the last skin offered after a won level.
  std::int32_t IdSkinShowWatchAds = 0;
  /// One entry per skin, by skin index; at least MAX_Skin after loading.
  std::vector<::pinfall::PlayerData> PlayerData = NewPlayerData();
  std::int32_t Coin = 0;
  /// The one sound switch (effects, music and interface sounds).
  bool IsSoundOn = true;
  /// Stored and carried, never consulted.
  bool IsMusicOn = true;
  /// The player pressed a rate button; stops the rate offer.
  bool IsRated = false;
  /// Stored and carried, never consulted.
  std::string UserName;
  bool IsBoughtNoAds = false;
  /// Set by the device report after its first run.
  bool IsSecondTimesOpenApp = false;
  /// Highest level reached (0-based).
  std::int32_t CurrentLevelMax = 0;
  /// Level to play (0-based); its scene is "Level " followed by this number.
  std::int32_t CurrentLevel = 0;
  /// While not 0 the bottom bar hides its no-ads button.
  std::int32_t ActiveButtonShield = 0;

  bool operator==(const SaveLoadData&) const = default;

  /// The live record.
  static SaveLoadData Data;

  /// Loads, verifies and normalises the stored record into Data, then stores it again.
  static void LoadData();
  /// Writes Data to the preference store and flushes the store to disk.
  static void SaveData();
  /// Adds `coinAdd` (any value) to Data.Coin and posts Coin_Change. Does not save.
  static void AddCoin(std::int32_t coinAdd);

  /// The record's JSON text exactly as stored and digested: no spaces, fields in order.
  static std::string ToJson(const SaveLoadData& record);
  /// True while the stored record came from a newer build: SaveData leaves it as it is.
  static bool KeepsNewerRecord();

  /// Reads a JSON text into a record; fields that are missing or of the wrong kind keep
  /// their defaults. Nothing for text that is not a JSON object.
  static std::optional<SaveLoadData> FromJson(std::string_view json);
  /// The digest stored beside the record: MD5 of `json` followed by the suffix of
  /// `currentLevelMax` and `coin`.
  static std::string Digest(std::string_view json, std::int32_t currentLevelMax, std::int32_t coin);

 private:
  static std::vector<::pinfall::PlayerData> NewPlayerData();
  static std::string Md5Sum(std::string_view text);
  static void UpdateDataToLatestVersion();
  static pf::PreferenceStore& Store();
  static void KeepStoredCopy(std::string_view label, std::string_view why);
  static bool BringIntoRange(SaveLoadData& record);

  // The stored text of a newer build's record, while it is the one in the store.
  static std::string newerRecord_;
};

}  // namespace pinfall
