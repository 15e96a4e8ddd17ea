/*
 * Follows a player's record between the static SaveLoadData::Data, its JSON text and two
 * preference entries: the text in Base64, and a digest over the text, the highest level and the
 * coins. A typical test stores entries, calls LoadData, then compares Data, the captured log and
 * the file on disk. LoadData may accept a record, upgrade it, bring it into range, or replace it
 * after keeping a copy. Data outlives an engine, so the fixture resets game state around each one,
 * and a test must call LoadData itself after a restart.
 */
#include "game/core/save_load_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/base64.h"
#include "engine/core/log.h"
#include "engine/core/md5.h"
#include "engine/platform/file_read.h"
#include "engine/platform/preference_store.h"
#include "engine/time/engine.h"
#include "game/core/event_dispatcher.h"
#include "game/core/runtime_setup.h"
#include "tests/support/test_engine.h"

namespace fs = std::filesystem;
using pinfall::EventID;
using pinfall::GameConfig;
using pinfall::PlayerData;
using pinfall::SaveLoadData;

namespace {

// The tamper test compares the whole message with ==, so every dash and space counts.
constexpr const char* kTamperLine =
    "-------------------------------- Phat hien nghi van hack. Tao data moi. --------------------------------";

// Key order and the lack of spaces matter: the text is compared as a string, and its digest is
// pinned in a test below.
const std::string kNewRecordJson =
    R"({"DataVersion":0,"OpenGameCount":0,"CountSkin":1,"IdSkinCharacter":0,"IdSkinShowWatchAds":0,)"
    R"("PlayerData":[{"StatusSkin":1,"CountWatchAds":0},{"StatusSkin":-1,"CountWatchAds":0},)"
    R"({"StatusSkin":-1,"CountWatchAds":0},{"StatusSkin":-1,"CountWatchAds":0},{"StatusSkin":-1,"CountWatchAds":0}],)"
    R"("Coin":0,"IsSoundOn":true,"IsMusicOn":true,"IsRated":false,"UserName":"","IsBoughtNoAds":false,)"
    R"("IsSecondTimesOpenApp":false,"CurrentLevelMax":0,"CurrentLevel":0,"ActiveButtonShield":0})";

// A game process: an engine on a data folder that outlives it, so a test can "restart".
class SaveLoadDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override {
    engine_.reset();
    pinfall::ResetGameState();
  }
  // Runs from SetUp and again in the middle of a test as the restart. It does not load the record,
  // so Data holds nothing from the disk until LoadData is called.
  void Start() {
    // Assigning the new engine directly would build it while the old one still had the folder
    // open; the reset makes sure the old one is gone first.
    engine_.reset();
    pinfall::ResetGameState();
    pf::EngineSettings settings;
    settings.dataDir = dir_.path();
    engine_ = std::make_unique<pf::Engine>(settings);
  }
  // Asks the current engine on each call, so it follows a restart; a reference kept across Start()
  // would not.
  pf::PreferenceStore& prefs() { return engine_->prefs(); }

  // Stores `json` as a record the way the game does, with a digest of the given numbers.
  void StoreRecord(const std::string& json, int levelMax, int coin) {
    prefs().SetString(GameConfig::FILE_SAVE_NAME, pf::Base64Encode(json));
    // The numbers must equal those inside the text, because the digest is checked against the
    // record's own CurrentLevelMax and Coin. With others, the record would load as a tampered one.
    prefs().SetString(GameConfig::FILE_SAVE_HASH, SaveLoadData::Digest(json, levelMax, coin));
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(prefs().Save());
  }

  // What the preference file on disk holds now, decoded, with its digest checked.
  std::string StoredJsonOnDisk() {
    // A second store reads the file itself, so an entry that was set in the engine's store but
    // never saved does not show up here.
    pf::PreferenceStore onDisk(dir_.path());
    const auto json = pf::Base64Decode(onDisk.GetString(GameConfig::FILE_SAVE_NAME));
    // The markers in angle brackets can never equal a JSON text, so a failing comparison prints
    // which step broke.
    if (!json) return "<not base64>";
    const auto record = SaveLoadData::FromJson(*json);
    if (!record) return "<not json>";
    if (onDisk.GetString(GameConfig::FILE_SAVE_HASH) !=
        SaveLoadData::Digest(*json, record->CurrentLevelMax, record->Coin))
      return "<digest mismatch>";
    return *json;
  }

  // Declared before engine_, so it is destroyed after it and the folder object outlives the
  // engine.
  pf::test::TempDir dir_;
  std::unique_ptr<pf::Engine> engine_;
};

TEST_F(SaveLoadDataTest, ANewRecordHasTheExactJsonText) {
  EXPECT_EQ(SaveLoadData::ToJson(SaveLoadData()), kNewRecordJson);
}

TEST_F(SaveLoadDataTest, EveryFieldIsWrittenInOrderWithoutSpaces) {
  SaveLoadData r;
  r.DataVersion = 2;
  r.OpenGameCount = 17;
  r.CountSkin = 3;
  r.IdSkinCharacter = 2;
  r.IdSkinShowWatchAds = 4;
  // Three skins rather than the usual five, to show that the list is written at the length it has.
  r.PlayerData = {{1, 0}, {0, 3}, {-1, 2}};
  r.Coin = -50;
  r.IsSoundOn = false;
  r.IsMusicOn = false;
  r.IsRated = true;
  r.UserName = "A \"q\" \\ \n\t\x01 é";
  r.IsBoughtNoAds = true;
  r.IsSecondTimesOpenApp = true;
  r.CurrentLevelMax = 150;
  r.CurrentLevel = 149;
  r.ActiveButtonShield = 1;
  EXPECT_EQ(SaveLoadData::ToJson(r),
            R"({"DataVersion":2,"OpenGameCount":17,"CountSkin":3,"IdSkinCharacter":2,"IdSkinShowWatchAds":4,)"
            R"("PlayerData":[{"StatusSkin":1,"CountWatchAds":0},{"StatusSkin":0,"CountWatchAds":3},)"
            R"({"StatusSkin":-1,"CountWatchAds":2}],"Coin":-50,"IsSoundOn":false,"IsMusicOn":false,"IsRated":true,)"
            R"("UserName":"A \"q\" \\ \n\t\u0001 é","IsBoughtNoAds":true,"IsSecondTimesOpenApp":true,)"
            R"("CurrentLevelMax":150,"CurrentLevel":149,"ActiveButtonShield":1})");
  // The three skins and the -50 coins survive the round trip, so padding the list and limiting
  // values belong to LoadData, not to FromJson.
  EXPECT_EQ(SaveLoadData::FromJson(SaveLoadData::ToJson(r)), r);
}

TEST_F(SaveLoadDataTest, TheDigestIsLowerCaseMd5OfTheTextAndItsLevelAndCoinSuffix) {
  // Pinned: a change here would turn every player's stored record into a tamper case.
  EXPECT_EQ(SaveLoadData::Digest(kNewRecordJson, 0, 0), "1baef3417027874cd829f5e0b83f3297");
  EXPECT_EQ(SaveLoadData::Digest("{}", 12, 3400), pf::Md5Hex("{}12|3400"));
  // The bar keeps the two numbers apart: without it both calls would hash "{}123", while with it
  // they hash "{}1|23" and "{}12|3".
  EXPECT_NE(SaveLoadData::Digest("{}", 1, 23), SaveLoadData::Digest("{}", 12, 3));
}

TEST_F(SaveLoadDataTest, FirstStartWritesBothEntriesWithFiveSkinsAndTheFirstOwned) {
  pf::LogCapture log;
  // No SaveData call follows: with no entries present, LoadData stores the default record itself,
  // and a missing record raises no warning.
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data, SaveLoadData());
  EXPECT_EQ(StoredJsonOnDisk(), kNewRecordJson);
  EXPECT_EQ(pf::PreferenceStore(dir_.path()).GetString(GameConfig::FILE_SAVE_HASH), "1baef3417027874cd829f5e0b83f3297");
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Warning), 0);
}

TEST_F(SaveLoadDataTest, ABlankRecordIsReplacedSilently) {
  // Whitespace alone counts as no record, not as broken Base64, which would take the tamper path.
  // The entry is not saved first, as LoadData reads it from the same engine's store.
  prefs().SetString(GameConfig::FILE_SAVE_NAME, " \n\t ");
  pf::LogCapture log;
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data, SaveLoadData());
  EXPECT_EQ(StoredJsonOnDisk(), kNewRecordJson);
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Warning), 0);
}

TEST_F(SaveLoadDataTest, ASavedRecordComesBackAfterARestart) {
  SaveLoadData::LoadData();
  SaveLoadData::Data.Coin = 1234;
  SaveLoadData::Data.CurrentLevel = 7;
  SaveLoadData::Data.CurrentLevelMax = 9;
  // Index 3 exists because LoadData has filled Data with five skins.
  SaveLoadData::Data.PlayerData[3] = {0, 2};
  SaveLoadData::Data.UserName = "Ana";
  SaveLoadData::SaveData();
  // Copied before Start(), which resets the game state that Data belongs to.
  const SaveLoadData saved = SaveLoadData::Data;

  Start();
  pf::LogCapture log;
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data, saved);
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Warning), 0);
}

TEST_F(SaveLoadDataTest, ChangesNotSavedBeforeARestartAreLost) {
  SaveLoadData::LoadData();
  SaveLoadData::Data.Coin = 300;
  SaveLoadData::SaveData();
  // Memory now holds 800 coins, but AddCoin does not save, so the file still says 300.
  SaveLoadData::AddCoin(500);

  Start();
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data.Coin, 300);
}

TEST_F(SaveLoadDataTest, AnOlderRecordWithThreeSkinsGrowsToFiveUnownedOnes) {
  const std::string older =
      R"({"DataVersion":0,"OpenGameCount":4,"CountSkin":2,"IdSkinCharacter":1,"IdSkinShowWatchAds":0,)"
      R"("PlayerData":[{"StatusSkin":1,"CountWatchAds":0},{"StatusSkin":1,"CountWatchAds":3},{"StatusSkin":-1,"CountWatchAds":1}],)"
      R"("Coin":80,"IsSoundOn":true,"IsMusicOn":true,"IsRated":false,"UserName":"","IsBoughtNoAds":false,)"
      R"("IsSecondTimesOpenApp":true,"CurrentLevelMax":6,"CurrentLevel":6,"ActiveButtonShield":0})";
  StoreRecord(older, 6, 80);

  pf::LogCapture log;
  SaveLoadData::LoadData();
  // The three stored entries keep their values and places; the two added ones are {-1, 0}, not
  // owned and with no ads watched.
  EXPECT_EQ(SaveLoadData::Data.PlayerData, (std::vector<PlayerData>{{1, 0}, {1, 3}, {-1, 1}, {-1, 0}, {-1, 0}}));
  EXPECT_EQ(SaveLoadData::Data.Coin, 80);
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 6);
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Warning), 0);
  // The longer list is already on disk, although the test never calls SaveData.
  EXPECT_EQ(StoredJsonOnDisk(), SaveLoadData::ToJson(SaveLoadData::Data));
}

TEST_F(SaveLoadDataTest, ALongerSkinListIsKept) {
  SaveLoadData seven;
  // Two entries more than the default five. LoadData fills up a short list but does not cut a long
  // one.
  seven.PlayerData.resize(7);
  StoreRecord(SaveLoadData::ToJson(seven), 0, 0);
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data.PlayerData.size(), 7u);
}

TEST_F(SaveLoadDataTest, MissingFieldsTakeTheirDefaults) {
  // The digest covers the text exactly as stored. If LoadData hashed the record written out again,
  // "Unknown" would be gone and the defaults added, and the digest would no longer match.
  StoreRecord(R"({"Coin":7,"CurrentLevelMax":2,"IsSoundOn":false,"Unknown":[1]})", 2, 7);
  pf::LogCapture log;
  SaveLoadData::LoadData();
  SaveLoadData expected;
  expected.Coin = 7;
  expected.CurrentLevelMax = 2;
  expected.IsSoundOn = false;
  EXPECT_EQ(SaveLoadData::Data, expected);
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Warning), 0);
}

TEST_F(SaveLoadDataTest, AnOlderDataVersionIsUpgradedAndStored) {
  SaveLoadData old;
  // The current version is 0, so -1 is the nearest older one.
  old.DataVersion = -1;
  old.Coin = 40;
  StoreRecord(SaveLoadData::ToJson(old), 0, 40);

  pf::LogCapture log;
  SaveLoadData::LoadData();
  EXPECT_EQ(log.Count("Update Data To Latest Version"), 1);
  EXPECT_EQ(SaveLoadData::Data.DataVersion, 0);
  EXPECT_EQ(SaveLoadData::Data.Coin, 40);
  EXPECT_EQ(StoredJsonOnDisk(), SaveLoadData::ToJson(SaveLoadData::Data));
}

TEST_F(SaveLoadDataTest, ARecordFromANewerBuildIsPlayedButNeverSavedOver) {
  // "Gems" stands for a field this build does not know. Writing the record back would drop it,
  // which is why such a record must stay as it is on disk.
  const std::string newer =
      R"({"DataVersion":3,"OpenGameCount":9,"Coin":40,"CurrentLevelMax":12,"CurrentLevel":12,"Gems":5})";
  StoreRecord(newer, 12, 40);
  const std::string digest = prefs().GetString(GameConfig::FILE_SAVE_HASH);

  pf::LogCapture log;
  SaveLoadData::LoadData();
  EXPECT_TRUE(log.Contains("newer version"));
  EXPECT_EQ(log.Count("Update Data To Latest Version"), 0);
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 12);
  EXPECT_EQ(SaveLoadData::Data.Coin, 40);
  SaveLoadData::Data.Coin = 1000;
  // The 1000 coins stay in memory only; both entries on disk must still be the ones stored above.
  SaveLoadData::SaveData();

  pf::PreferenceStore onDisk(dir_.path());
  EXPECT_EQ(pf::Base64Decode(onDisk.GetString(GameConfig::FILE_SAVE_NAME)), newer);
  EXPECT_EQ(onDisk.GetString(GameConfig::FILE_SAVE_HASH), digest);
}

// One field, or a related pair, pushed out of range. `edit` spoils the record before it is stored,
// and `loaded` checks the result, in some cases together with a neighbour that must be untouched.
struct OutOfRangeCase {
  const char* name;
  void (*edit)(SaveLoadData&);
  bool (*loaded)(const SaveLoadData&);
};

class OutOfRangeRecord : public SaveLoadDataTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(OutOfRangeRecord, IsBroughtIntoRangeWithAWarningAndTheStoredCopyKept) {
  SaveLoadData record;
  // Neither value is a default, so a corrected record can be told from a reset one: NegativeLevel,
  // for example, still expects 5 coins.
  record.Coin = 5;
  record.CurrentLevelMax = 7;
  GetParam().edit(record);
  const std::string json = SaveLoadData::ToJson(record);
  // The digest is made from the out-of-range numbers, so it matches only if LoadData checks it
  // before correcting them. The count of tamper lines below confirms that order.
  StoreRecord(json, record.CurrentLevelMax, record.Coin);

  pf::LogCapture log;
  SaveLoadData::LoadData();
  EXPECT_TRUE(GetParam().loaded(SaveLoadData::Data)) << SaveLoadData::ToJson(SaveLoadData::Data);
  EXPECT_TRUE(log.Contains("is outside"));
  EXPECT_EQ(log.Count(kTamperLine), 0);
  EXPECT_EQ(StoredJsonOnDisk(), SaveLoadData::ToJson(SaveLoadData::Data));

  std::vector<fs::path> copies;
  // Only the start of the copy's name is fixed here; the rest is taken from the folder and looked
  // up in the log.
  for (const auto& entry : fs::directory_iterator(dir_.path()))
    if (entry.path().filename().string().starts_with("preferences.json.adjusted-")) copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(log.Contains(copies[0].string()));
}

INSTANTIATE_TEST_SUITE_P(
    SaveLoadData, OutOfRangeRecord,
    ::testing::Values(
        OutOfRangeCase{"LowestCoins", [](SaveLoadData& r) { r.Coin = std::numeric_limits<std::int32_t>::min(); },
                       [](const SaveLoadData& r) { return r.Coin == 0 && r.CurrentLevelMax == 7; }},
        OutOfRangeCase{"NegativeLevel", [](SaveLoadData& r) { r.CurrentLevel = -5; },
                       [](const SaveLoadData& r) { return r.CurrentLevel == 0 && r.Coin == 5; }},
        OutOfRangeCase{"LevelBeyondTheLast",
                       [](SaveLoadData& r) {
                         // Both levels come back as 150, the upper limit, each corrected on its
                         // own field.
                         r.CurrentLevel = 999;
                         r.CurrentLevelMax = 999;
                       },
                       [](const SaveLoadData& r) { return r.CurrentLevel == 150 && r.CurrentLevelMax == 150; }},
        OutOfRangeCase{"UnknownSkin", [](SaveLoadData& r) { r.IdSkinCharacter = 999; },
                       [](const SaveLoadData& r) { return r.IdSkinCharacter == GameConfig::MAX_Skin - 1; }},
        OutOfRangeCase{
            "StartCountAtItsTop", [](SaveLoadData& r) { r.OpenGameCount = std::numeric_limits<std::int32_t>::max(); },
            [](const SaveLoadData& r) { return r.OpenGameCount < std::numeric_limits<std::int32_t>::max(); }}),
    [](const auto& p) { return std::string(p.param.name); });

// `record` goes into the store as it stands, so each case does its own encoding and may leave it
// malformed.
struct TamperCase {
  const char* name;
  std::string record;  // stored under "kanabutama"
  std::string digest;  // stored under "kanabutamahash"; "-" leaves it absent
};

class TamperedRecord : public SaveLoadDataTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(TamperedRecord, IsReplacedByANewStoredRecordWithTheErrorLogged) {
  const TamperCase& c = GetParam();
  prefs().SetString(GameConfig::FILE_SAVE_NAME, c.record);
  if (c.digest != "-") prefs().SetString(GameConfig::FILE_SAVE_HASH, c.digest);
  ASSERT_TRUE(prefs().Save());

  pf::LogCapture log;
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data, SaveLoadData());
  // Level and text must both match, and exactly once: a reset that logged the line twice would
  // fail too.
  const auto errors = std::count_if(log.lines().begin(), log.lines().end(), [](const pf::LogLine& l) {
    return l.level == pf::LogLevel::Error && l.message == kTamperLine;
  });
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(StoredJsonOnDisk(), kNewRecordJson);

  // The reset is the anti-tamper answer, but what was stored is kept and the log says where.
  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(dir_.path()))
    if (entry.path().filename().string().starts_with("preferences.json.unverified-")) copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u);
  // With exceptions turned off, text that does not parse gives a discarded value, which the
  // is_object check then rejects.
  const auto kept = nlohmann::json::parse(pf::ReadTextFile(copies[0]).text, nullptr, false);
  ASSERT_TRUE(kept.is_object());
  // The copy holds the entry as it was stored, even where it is not Base64, and a digest that was
  // absent stays absent.
  EXPECT_EQ(kept.value(GameConfig::FILE_SAVE_NAME, ""), c.record);
  EXPECT_EQ(kept.contains(GameConfig::FILE_SAVE_HASH), c.digest != "-");
  EXPECT_TRUE(log.Contains("progress could not be verified, so it was reset"));
  EXPECT_TRUE(log.Contains(copies[0].string()));
}

// Coins and level differ from the defaults, so a record that slipped through could not pass for a
// new one.
SaveLoadData Rich() {
  SaveLoadData r;
  r.Coin = 900;
  r.CurrentLevelMax = 40;
  return r;
}
const std::string kRichJson = SaveLoadData::ToJson(Rich());
// 40 and 900 must follow Rich(), and kRichJson must be defined above, since both are initialised
// in order of definition.
const std::string kRichDigest = SaveLoadData::Digest(kRichJson, 40, 900);
std::string EditedCoins() {
  std::string json = kRichJson;
  // 10 is the length of "Coin":900 with its quotes. The digest is left alone, so it no longer fits
  // the text.
  json.replace(json.find("\"Coin\":900"), 10, "\"Coin\":999999");
  return pf::Base64Encode(json);
}
std::string Wrapped(std::string base64) {
  // Breaks the text after each 16 characters. The step is 17 because the inserted newline counts
  // as well: positions 16, 33, 50.
  for (std::size_t at = 16; at < base64.size(); at += 17) base64.insert(at, 1, '\n');
  return base64;
}
std::string Flipped(std::string base64) {
  // Picks B when the character is already A, so the text always changes yet stays within the
  // Base64 alphabet.
  base64[10] = base64[10] == 'A' ? 'B' : 'A';
  return base64;
}
std::string Upper(std::string s) {
  // std::toupper is undefined for negative values, hence the cast through unsigned char.
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// The last three cases carry a digest that fits their text, so it is the content that must be
// refused. The spaced and wrapped cases differ from a good record only in whitespace, so decoding
// has to be strict.
INSTANTIATE_TEST_SUITE_P(
    SaveLoadData, TamperedRecord,
    ::testing::Values(TamperCase{"EditedByHand", EditedCoins(), kRichDigest},
                      TamperCase{"DigestMissing", pf::Base64Encode(kRichJson), "-"},
                      TamperCase{"DigestInUpperCase", pf::Base64Encode(kRichJson), Upper(kRichDigest)},
                      TamperCase{"DigestOfAnotherRecord", pf::Base64Encode(kRichJson),
                                 SaveLoadData::Digest(kNewRecordJson, 0, 0)},
                      TamperCase{"NotBase64", "this is not base64!", kRichDigest},
                      TamperCase{"Base64WithSpaces", " " + pf::Base64Encode(kRichJson), kRichDigest},
                      TamperCase{"Base64WrappedInLines", Wrapped(pf::Base64Encode(kRichJson)), kRichDigest},
                      TamperCase{"OneFlippedBase64Character", Flipped(pf::Base64Encode(kRichJson)), kRichDigest},
                      TamperCase{"NotJson", pf::Base64Encode("{\"Coin\":"), SaveLoadData::Digest("{\"Coin\":", 0, 0)},
                      TamperCase{"JsonButNotAnObject", pf::Base64Encode("[1,2]"), SaveLoadData::Digest("[1,2]", 0, 0)},
                      TamperCase{"NotUtf8", pf::Base64Encode("{\"UserName\":\"\xff\"}"),
                                 SaveLoadData::Digest("{\"UserName\":\"\xff\"}", 0, 0)}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SaveLoadDataTest, AUserNameThatIsNotUtf8IsStoredReadablyInsteadOfLosingTheRecord) {
  SaveLoadData::LoadData();
  SaveLoadData::Data.Coin = 70;
  // The explicit length keeps all four bytes: "ok" and two that are not valid UTF-8.
  SaveLoadData::Data.UserName = std::string("ok\xff\xc3", 4);
  SaveLoadData::SaveData();

  Start();
  pf::LogCapture log;
  SaveLoadData::LoadData();
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Error), 0);
  EXPECT_EQ(SaveLoadData::Data.Coin, 70);
  // Each bad byte has become U+FFFD, three bytes in UTF-8. Stored raw, they would have led to the
  // reset of the NotUtf8 case and cost the 70 coins.
  EXPECT_EQ(SaveLoadData::Data.UserName, "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(SaveLoadDataTest, AddCoinChangesCoinsWithoutALowerBoundPostsCoinChangeAndDoesNotSave) {
  SaveLoadData::LoadData();
  std::vector<std::string> heard;
  pinfall::EventDispatcherExtension::AddListener(
      EventID::Coin_Change, pinfall::EventDispatcher::ActionCallback::Keyed(this, 1, [&](const std::any& obj) {
        // The event carries its own id. The pointer form of any_cast gives null for another type
        // instead of throwing, and the listener then records "?".
        const auto* id = std::any_cast<EventID>(&obj);
        heard.push_back(id ? std::string(pinfall::EventIDName(*id)) : "?");
        // Reading Data inside the listener shows that the coins change before the event is posted.
        heard.push_back(std::to_string(SaveLoadData::Data.Coin));
      }));
  SaveLoadData::Data.Coin = 50;
  SaveLoadData::AddCoin(-100);
  EXPECT_EQ(SaveLoadData::Data.Coin, -50);
  EXPECT_EQ(heard, (std::vector<std::string>{"Coin_Change", "-50"}));
  // The file still holds what LoadData wrote at the start.
  EXPECT_EQ(StoredJsonOnDisk(), kNewRecordJson);
}

TEST_F(SaveLoadDataTest, AddCoinStopsAtTheLimitsOfItsRangeInsteadOfWrapping) {
  SaveLoadData::Data.Coin = std::numeric_limits<std::int32_t>::max() - 10;
  // 2147483637 + 100 is 90 more than 32 bits can hold, so the result stops at 2147483647.
  SaveLoadData::AddCoin(100);
  EXPECT_EQ(SaveLoadData::Data.Coin, std::numeric_limits<std::int32_t>::max());
  SaveLoadData::Data.Coin = std::numeric_limits<std::int32_t>::min() + 1;
  SaveLoadData::AddCoin(std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(SaveLoadData::Data.Coin, std::numeric_limits<std::int32_t>::min());
}

}  // namespace
