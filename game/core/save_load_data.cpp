/*
 * Converts the live record to compact JSON text and back, and moves it between memory and the
 * engine's preference store. Loading decodes and parses the stored text, checks its digest, brings
 * the values into range and ends in a save; saving serialises Data and sets the digest and the
 * record under two keys before flushing. The digest is taken over the exact JSON text, so both
 * directions depend on the same bytes. newerRecord_ links the two: while it equals the stored
 * text, saves leave that record alone. Whatever touches the store needs a current engine.
 */
#include "game/core/save_load_data.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/assert.h"
#include "engine/core/base64.h"
#include "engine/core/log.h"
#include "engine/core/md5.h"
#include "engine/core/utf8.h"
#include "engine/platform/preference_store.h"
#include "engine/time/engine.h"
#include "game/core/event_dispatcher.h"

namespace pinfall {
namespace {

constexpr const char* kTag = "Save";
constexpr const char* kTamperLine =
    "-------------------------------- Phat hien nghi van hack. Tao data moi. --------------------------------";
// Between the two numbers of the digest suffix. Changing it invalidates every stored record.
constexpr std::string_view kDigestSeparator = "|";

// A JSON string literal. Bytes that are not UTF-8 become U+FFFD: raw, they would make the
// stored text unreadable and the whole record would be thrown away at the next start.
void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t n = pf::Utf8SequenceLength(text, i);
      // A length of 0 marks a byte that starts no valid sequence. Just that byte is replaced and
      // skipped, so the text after it survives: 'a', 0xFF, 'b' comes out as 'a', U+FFFD, 'b'.
      if (n == 0) {
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        out.append(text.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

// The comma is decided by length alone: a size of 1 means that only the opening brace is there.
// `out` must therefore start as "{", and `name` must need no escaping, since it is copied as it
// is.
void AppendField(std::string& out, const char* name) {
  if (out.size() > 1) out += ',';
  out += '"';
  out += name;
  out += "\":";
}

void AppendInt(std::string& out, const char* name, std::int32_t value) {
  AppendField(out, name);
  out += std::to_string(value);
}

void AppendBool(std::string& out, const char* name, bool value) {
  AppendField(out, name);
  out += value ? "true" : "false";
}

// Leaves `value` untouched when the key is missing, the number is not an integer (1.0 counts as a
// float) or it does not fit 32 bits, so the caller's default stands.
void ReadInt(const nlohmann::json& doc, const char* name, std::int32_t& value) {
  const auto it = doc.find(name);
  if (it == doc.end() || !it->is_number_integer()) return;
  // The parser keeps non-negative integers as unsigned. They are compared in 64 bits before
  // narrowing, so 3000000000 is rejected instead of wrapping to a negative number.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) value = static_cast<std::int32_t>(v);
    return;
  }
  const auto v = it->get<std::int64_t>();
  if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
    value = static_cast<std::int32_t>(v);
}

void ReadBool(const nlohmann::json& doc, const char* name, bool& value) {
  const auto it = doc.find(name);
  if (it != doc.end() && it->is_boolean()) value = it->get<bool>();
}

void ReadString(const nlohmann::json& doc, const char* name, std::string& value) {
  const auto it = doc.find(name);
  if (it != doc.end() && it->is_string()) value = it->get<std::string>();
}

// True for empty text too, since no other character is found there either.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos; }

}  // namespace

SaveLoadData SaveLoadData::Data;
std::string SaveLoadData::newerRecord_;

std::vector<PlayerData> SaveLoadData::NewPlayerData() {
  // The type is written with its namespace because the member PlayerData hides it inside the
  // class. Entry 0 is marked to agree with the defaults of CountSkin (1) and IdSkinCharacter (0),
  // which needs MAX_Skin to be at least 1.
  std::vector<::pinfall::PlayerData> list(GameConfig::MAX_Skin);
  list[0].StatusSkin = 1;
  return list;
}

std::string SaveLoadData::ToJson(const SaveLoadData& record) {
  std::string out = "{";
  AppendInt(out, "DataVersion", record.DataVersion);
  AppendInt(out, "OpenGameCount", record.OpenGameCount);
  AppendInt(out, "CountSkin", record.CountSkin);
  AppendInt(out, "IdSkinCharacter", record.IdSkinCharacter);
  AppendInt(out, "IdSkinShowWatchAds", record.IdSkinShowWatchAds);
  AppendField(out, "PlayerData");
  out += '[';
  for (std::size_t i = 0; i < record.PlayerData.size(); ++i) {
    if (i > 0) out += ',';
    // Written directly because AppendField judges by the length of the whole text and would put a
    // comma right after this brace.
    out += "{\"StatusSkin\":";
    out += std::to_string(record.PlayerData[i].StatusSkin);
    out += ",\"CountWatchAds\":";
    out += std::to_string(record.PlayerData[i].CountWatchAds);
    out += '}';
  }
  out += ']';
  AppendInt(out, "Coin", record.Coin);
  AppendBool(out, "IsSoundOn", record.IsSoundOn);
  AppendBool(out, "IsMusicOn", record.IsMusicOn);
  AppendBool(out, "IsRated", record.IsRated);
  AppendField(out, "UserName");
  AppendJsonString(out, record.UserName);
  AppendBool(out, "IsBoughtNoAds", record.IsBoughtNoAds);
  AppendBool(out, "IsSecondTimesOpenApp", record.IsSecondTimesOpenApp);
  AppendInt(out, "CurrentLevelMax", record.CurrentLevelMax);
  AppendInt(out, "CurrentLevel", record.CurrentLevel);
  AppendInt(out, "ActiveButtonShield", record.ActiveButtonShield);
  out += '}';
  return out;
}

std::optional<SaveLoadData> SaveLoadData::FromJson(std::string_view json) {
  // With exceptions off, unreadable text gives a discarded value, which is not an object either,
  // so the one test below covers both cases.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  SaveLoadData record;
  ReadInt(doc, "DataVersion", record.DataVersion);
  ReadInt(doc, "OpenGameCount", record.OpenGameCount);
  ReadInt(doc, "CountSkin", record.CountSkin);
  ReadInt(doc, "IdSkinCharacter", record.IdSkinCharacter);
  ReadInt(doc, "IdSkinShowWatchAds", record.IdSkinShowWatchAds);
  // A stored array replaces the default list completely, including its owned first skin. An empty
  // array leaves an empty list, which LoadData fills up afterwards.
  if (const auto list = doc.find("PlayerData"); list != doc.end() && list->is_array()) {
    record.PlayerData.clear();
    record.PlayerData.reserve(list->size());
    for (const nlohmann::json& item : *list) {
      ::pinfall::PlayerData entry;
      // An item that is not an object still takes its place with default values; skipping it would
      // shift the later skins to wrong indices.
      if (item.is_object()) {
        ReadInt(item, "StatusSkin", entry.StatusSkin);
        ReadInt(item, "CountWatchAds", entry.CountWatchAds);
      }
      record.PlayerData.push_back(entry);
    }
  }
  ReadInt(doc, "Coin", record.Coin);
  ReadBool(doc, "IsSoundOn", record.IsSoundOn);
  ReadBool(doc, "IsMusicOn", record.IsMusicOn);
  ReadBool(doc, "IsRated", record.IsRated);
  ReadString(doc, "UserName", record.UserName);
  ReadBool(doc, "IsBoughtNoAds", record.IsBoughtNoAds);
  ReadBool(doc, "IsSecondTimesOpenApp", record.IsSecondTimesOpenApp);
  ReadInt(doc, "CurrentLevelMax", record.CurrentLevelMax);
  ReadInt(doc, "CurrentLevel", record.CurrentLevel);
  ReadInt(doc, "ActiveButtonShield", record.ActiveButtonShield);
  return record;
}

std::string SaveLoadData::Md5Sum(std::string_view text) { return pf::Md5Hex(text); }

// For level 3 and 50 coins the hashed text is the JSON followed by "3|50". Without the separator,
// 1 and 23 would give the same suffix as 12 and 3.
std::string SaveLoadData::Digest(std::string_view json, std::int32_t currentLevelMax, std::int32_t coin) {
  std::string text(json);
  text += std::to_string(currentLevelMax);
  text += kDigestSeparator;
  text += std::to_string(coin);
  return Md5Sum(text);
}

pf::PreferenceStore& SaveLoadData::Store() {
  // Looked up on each call and not cached, so a later engine is served from its own store.
  pf::Engine* engine = pf::Engine::Current();
  PF_ASSERT(engine != nullptr, "the save record lives in the engine's preference store; create a pf::Engine first");
  return engine->prefs();
}

void SaveLoadData::SaveData() {
  pf::PreferenceStore& store = Store();
  if (KeepsNewerRecord()) {
    // The rest of the store still reaches the disk; the newer record in it stays as read.
    (void)store.Save();
    return;
  }
  const std::string json = ToJson(Data);
  // LoadData recomputes this from the level and coins it parses out of the text, so both must read
  // back exactly as ToJson wrote them.
  store.SetString(GameConfig::FILE_SAVE_HASH, Digest(json, Data.CurrentLevelMax, Data.Coin));
  store.SetString(GameConfig::FILE_SAVE_NAME, pf::Base64Encode(json));
  // A failed write is logged by the store; the record stays in memory and the next save
  // tries again.
  (void)store.Save();
}

// Copies what the store holds, not Data, so it has to run before a SaveData replaces the stored
// record.
void SaveLoadData::KeepStoredCopy(std::string_view label, std::string_view why) {
  pf::PreferenceStore& store = Store();
  nlohmann::ordered_json copy;
  copy[GameConfig::FILE_SAVE_NAME] = store.GetString(GameConfig::FILE_SAVE_NAME);
  // The digest key is left out when the store has none, so the copy tells a missing digest from an
  // empty one.
  if (store.HasKey(GameConfig::FILE_SAVE_HASH))
    copy[GameConfig::FILE_SAVE_HASH] = store.GetString(GameConfig::FILE_SAVE_HASH);
  // The replace handler substitutes bytes that are not UTF-8; the default one would throw on a
  // damaged stored text.
  const auto kept =
      store.KeepCopy(label, copy.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
  if (kept) {
    pf::Log::Warning(kTag, pf::Str(why, "; the stored record and its digest are kept in ", kept->string()));
  } else {
    pf::Log::Error(kTag, pf::Str(why, "; the stored record could not be kept (see above)"));
  }
}

// Clamps each number on its own, logs each change and returns whether there was one. A
// CurrentLevel of -2, for example, is loaded as 0 and the result is true. The length of PlayerData
// is left as it is.
bool SaveLoadData::BringIntoRange(SaveLoadData& record) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  bool changed = false;
  const auto clamp = [&](const std::string& name, std::int32_t& value, std::int32_t lo, std::int32_t hi) {
    if (value >= lo && value <= hi) return;
    const std::int32_t was = value;
    value = std::clamp(value, lo, hi);
    pf::Log::Warning(
        kTag, pf::Str("the stored ", name, " ", was, " is outside ", lo, " to ", hi, "; it is loaded as ", value));
    changed = true;
  };
  // Skin ids are indices and stop one below MAX_Skin, while CountSkin is a count and may reach it.
  const std::int32_t lastSkin = GameConfig::MAX_Skin - 1;
  // The start count is raised at every start: its top is kept free for that.
  clamp("OpenGameCount", record.OpenGameCount, 0, kMax - 1);
  clamp("CountSkin", record.CountSkin, 1, GameConfig::MAX_Skin);
  clamp("IdSkinCharacter", record.IdSkinCharacter, 0, lastSkin);
  clamp("IdSkinShowWatchAds", record.IdSkinShowWatchAds, 0, lastSkin);
  for (std::size_t i = 0; i < record.PlayerData.size(); ++i) {
    clamp(pf::Str("PlayerData[", i, "].StatusSkin"), record.PlayerData[i].StatusSkin, -1, 1);
    clamp(pf::Str("PlayerData[", i, "].CountWatchAds"), record.PlayerData[i].CountWatchAds, 0, kMax);
  }
  clamp("Coin", record.Coin, 0, kMax);
  clamp("CurrentLevelMax", record.CurrentLevelMax, 0, GameConfig::MAX_LEVEL);
  clamp("CurrentLevel", record.CurrentLevel, 0, GameConfig::MAX_LEVEL);
  return changed;
}

void SaveLoadData::LoadData() {
  // Cleared before anything is decided. If the same text now failed its digest check, a leftover
  // value would make SaveData refuse to write the new record.
  newerRecord_.clear();
  pf::PreferenceStore& store = Store();
  const std::string stored = store.GetString(GameConfig::FILE_SAVE_NAME);
  // Nothing is stored yet, so a new record is written without keeping a copy or logging an error.
  if (IsBlank(stored)) {
    Data = SaveLoadData();
    SaveData();
    return;
  }

  const std::optional<std::string> json = pf::Base64Decode(stored);
  // `record` is set only if both decoding and parsing worked, which is why *json can be read below
  // once `record` holds a value.
  std::optional<SaveLoadData> record = json ? FromJson(*json) : std::nullopt;
  if (record) {
    // Gives skins missing from a shorter list a default entry, so each index below MAX_Skin is
    // valid; a longer list is kept. The digest check is unaffected, as it uses the stored text,
    // the level and the coins.
    while (record->PlayerData.size() < static_cast<std::size_t>(GameConfig::MAX_Skin))
      record->PlayerData.emplace_back();
  }
  // The digest is taken over the text as it was stored, not over a re-serialised record,
  // so an older writer's formatting still verifies.
  const bool verified =
      record && store.GetString(GameConfig::FILE_SAVE_HASH) == Digest(*json, record->CurrentLevelMax, record->Coin);
  if (!verified) {
    pf::Log::Error(kTag, kTamperLine);
    // A new record is the answer to tampering, but a damaged file or a bug of ours looks
    // the same from here: the player's progress must stay recoverable by hand.
    KeepStoredCopy("unverified", "the saved progress could not be verified, so it was reset to a new game");
    Data = SaveLoadData();
    SaveData();
  } else if (record->DataVersion > LatestDataVersion) {
    // Rewriting it in this build's format would drop what the newer build added.
    pf::Log::Warning(kTag, pf::Str("the saved progress comes from a newer version of the game (data version ",
                                   record->DataVersion, ", this one writes ", LatestDataVersion,
                                   "); it is played as far as this version understands it and never saved over"));
    Data = std::move(*record);
    // The result is not needed: the stored record stays as it was, so no copy has to be kept.
    BringIntoRange(Data);
    // From here on SaveData, including the call at the end of this method, flushes the store
    // without replacing the record.
    newerRecord_ = stored;
  } else {
    Data = std::move(*record);
    // The range check has to follow the digest check, because it can change the level and coins
    // that the digest includes: coins stored as -5 verify as -5 and only then become 0. The copy
    // is taken before the saves below overwrite the original.
    if (BringIntoRange(Data)) KeepStoredCopy("adjusted", "the saved progress held values the game cannot show");
    if (Data.DataVersion != LatestDataVersion) UpdateDataToLatestVersion();
  }
  // For a record of this format it makes clamped values and added skin entries permanent, with a
  // digest to match.
  SaveData();
}

// The engine is tested before Store(), which asserts that there is one. Once other text is stored
// under the record's key the match ends, and SaveData writes again.
bool SaveLoadData::KeepsNewerRecord() {
  // Tied to the stored text rather than a flag, so a later run on another store (a new
  // engine, a test) never inherits it.
  return !newerRecord_.empty() && pf::Engine::Current() != nullptr &&
         Store().GetString(GameConfig::FILE_SAVE_NAME) == newerRecord_;
}

// Only the version number changes; the fields keep what FromJson read or their defaults.
void SaveLoadData::UpdateDataToLatestVersion() {
  pf::Log::Info(kTag, "Update Data To Latest Version");
  Data.DataVersion = LatestDataVersion;
  SaveData();
}

void SaveLoadData::AddCoin(std::int32_t coinAdd) {
  // Clamped rather than wrapped: an overflow would turn a rich player's coins negative.
  const std::int64_t sum = static_cast<std::int64_t>(Data.Coin) + coinAdd;
  // The sum is formed in 64 bits, so 2147483647 plus 10 is held correctly as 2147483657 and then
  // cut back to 2147483647.
  Data.Coin = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                 std::numeric_limits<std::int32_t>::max()));
  // Posted after the new total is in place, and also when the total did not change.
  EventDispatcherExtension::PostEvent(EventID::Coin_Change);
}

}  // namespace pinfall
