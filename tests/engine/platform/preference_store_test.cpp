/*
 * Checks the preference store against real files: what it writes, what it recovers from a damaged
 * file, how two processes share a folder and what survives a killed save. Opening a store loads
 * preferences.json at once, so tests prepare the file and start capturing the log before
 * constructing it. Setters change memory, and Save puts the values on disk. A file that cannot be
 * fully read is renamed to a ".corrupt-" copy. The last tests fork child processes, because the
 * folder lock and a kill concern whole processes.
 */
#include "engine/platform/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace fs = std::filesystem;

namespace {

// Returns the exact bytes, so that files can be compared one to one. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces earlier content; the stream is flushed and closed on return, so a store opened next
// sees the whole text.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Finds the copies by prefix because the rest of the name varies. Directory order is unspecified,
// so callers must not rely on which copy comes first.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("preferences.json.corrupt-")) out.push_back(entry.path());
  return out;
}

// A fresh, empty folder per test, removed afterwards.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pinfall-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "preferences.json"; }
  // The plain temporary name; tests write it by hand to imitate an interrupted save.
  fs::path temp() const { return dir_ / "preferences.json.tmp"; }
  // Temporaries of any save, whatever process wrote them.
  bool AnyTemporary() const {
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with("preferences.json.tmp")) return true;
    return false;
  }

  fs::path dir_;
};

TEST_F(PreferenceStoreTest, ValuesOfEveryKindSurviveASaveAndAReopenExactly) {
  // The extremes of int have to come back exactly. The int and float lists both use the key
  // "negative", which is why the test adds the prefixes "i/" and "f/".
  const std::vector<std::pair<std::string, int>> ints = {{"zero", 0},
                                                         {"negative", -42},
                                                         {"min", std::numeric_limits<int>::min()},
                                                         {"max", std::numeric_limits<int>::max()}};
  // Values that a careless text form would change: 0.1 and 1/3 need enough digits, 1e-45 is the
  // smallest denormal and -0.0 has to keep its sign.
  const std::vector<std::pair<std::string, float>> floats = {{"tenth", 0.1f},
                                                             {"whole", 2.0f},
                                                             {"huge", 1e20f},
                                                             {"tiny", 1e-45f},
                                                             {"negZero", -0.0f},
                                                             {"third", 1.0f / 3},
                                                             {"maxf", std::numeric_limits<float>::max()},
                                                             {"negative", -7.25e-7f}};
  // Keys never become paths, so path-like and odd text must stay plain keys.
  const std::vector<std::pair<std::string, std::string>> strings = {{"", "empty key"},
                                                                    {"../../etc/passwd", "slashes"},
                                                                    {"quote\"and\\back", "x\ny\t\"z\""},
                                                                    {"ключ 键", "üñí ✓"},
                                                                    {"emptyValue", ""},
                                                                    {"control", std::string("a\x01"
                                                                                            "b",
                                                                                            3)}};

  {
    pf::PreferenceStore store(dir_);
    for (const auto& [k, v] : ints) store.SetInt("i/" + k, v);
    for (const auto& [k, v] : floats) store.SetFloat("f/" + k, v);
    for (const auto& [k, v] : strings) store.SetString(k, v);
    ASSERT_TRUE(store.Save());
  }
  pf::PreferenceStore reopened(dir_);
  // 99 is not among the stored values, so a lost key cannot pass by way of its default.
  for (const auto& [k, v] : ints) EXPECT_EQ(reopened.GetInt("i/" + k, 99), v) << k;
  // Compares bits because -0.0 == 0.0 is true and would hide a lost sign.
  for (const auto& [k, v] : floats)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.GetFloat("f/" + k, 99.0f)), std::bit_cast<std::uint32_t>(v)) << k;
  // The default "default" tells a stored empty string from a missing key.
  for (const auto& [k, v] : strings) EXPECT_EQ(reopened.GetString(k, "default"), v) << k;
  EXPECT_FALSE(fs::exists(dir_ / ".." / ".." / "etc" / "passwd.json"));
}

TEST_F(PreferenceStoreTest, FileIsAFlatObjectWithIntsAsIntegersAndFloatsWithADecimalPoint) {
  pf::PreferenceStore store(dir_);
  store.SetInt("count", 3);
  store.SetFloat("whole", 2.0f);
  store.SetFloat("huge", 1e20f);
  // Text that looks like a number must stay text in the file.
  store.SetString("name", "3");
  ASSERT_TRUE(store.Save());

  const std::string text = ReadFile(file());
  const auto doc = nlohmann::json::parse(text);
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc.size(), 4u);
  EXPECT_TRUE(doc["count"].is_number_integer());
  EXPECT_TRUE(doc["whole"].is_number_float());
  EXPECT_TRUE(doc["huge"].is_number_float());
  EXPECT_TRUE(doc["name"].is_string());
  EXPECT_NE(text.find("\"count\": 3"), std::string::npos) << text;
  // The decimal point carries the type: a bare 2 would load as an int, and GetFloat would then
  // answer its default.
  EXPECT_NE(text.find("\"whole\": 2.0"), std::string::npos) << text;
  EXPECT_NE(text.find("\"huge\": 1.0e+20"), std::string::npos) << text;
}

TEST_F(PreferenceStoreTest, GettersAnswerTheDefaultForAbsentKeysAndForValuesOfAnotherKind) {
  pf::PreferenceStore store(dir_);
  store.SetInt("int", 5);
  store.SetFloat("float", 1.5f);
  store.SetString("string", "7");
  EXPECT_EQ(store.GetInt("absent", -1), -1);
  // Nothing is converted between kinds: 1.5 is not cut to 1, "7" is not parsed and an int is not
  // widened to float.
  EXPECT_EQ(store.GetInt("float", -1), -1);
  EXPECT_EQ(store.GetInt("string", -1), -1);
  EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("int", "d"), "d");
  EXPECT_EQ(store.GetString("absent"), "");

  // A later Set of another kind replaces the value.
  store.SetString("int", "now text");
  EXPECT_EQ(store.GetInt("int", -1), -1);
  EXPECT_EQ(store.GetString("int"), "now text");
}

TEST_F(PreferenceStoreTest, DeletedKeysStayDeletedAfterSaveAndReopen) {
  {
    pf::PreferenceStore store(dir_);
    store.SetInt("keep", 1);
    store.SetInt("drop", 2);
    store.DeleteKey("drop");
    // Deleting a key that is absent must do nothing.
    store.DeleteKey("never there");
    EXPECT_TRUE(store.HasKey("keep"));
    EXPECT_FALSE(store.HasKey("drop"));
    ASSERT_TRUE(store.Save());
  }
  {
    pf::PreferenceStore store(dir_);
    EXPECT_TRUE(store.HasKey("keep"));
    EXPECT_FALSE(store.HasKey("drop"));
    // DeleteAll also changes memory alone, so the Save after it is what empties the file.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("keep"));
    ASSERT_TRUE(store.Save());
  }
  pf::PreferenceStore store(dir_);
  EXPECT_FALSE(store.HasKey("keep"));
  // An empty store is saved as {} and not as an empty file, which would be treated as damage on
  // the next start.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file())), nlohmann::json::object());
}

TEST_F(PreferenceStoreTest, NothingReachesTheDiskUntilSave) {
  pf::PreferenceStore store(dir_);
  store.SetInt("coins", 10);
  EXPECT_FALSE(fs::exists(file()));
  // The first store is still open, so this also shows that two stores in one process do not share
  // unsaved values.
  pf::PreferenceStore other(dir_);
  EXPECT_FALSE(other.HasKey("coins"));
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
  pf::LogCapture log;
  pf::PreferenceStore store(dir_);
  store.SetFloat("speed", 2.5f);
  store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("speed", std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetFloat("speed"), 2.5f);
  // NaN and infinity are each reported once.
  EXPECT_EQ(log.Count("non-finite"), 2);
  ASSERT_TRUE(store.Save());
  // JSON has no form for NaN or infinity, so one that slipped through could make the file
  // unreadable.
  EXPECT_TRUE(nlohmann::json::accept(ReadFile(file())));
}

TEST_F(PreferenceStoreTest, ATornTemporaryFileBesideAGoodFileIsDroppedUnread) {
  {
    pf::PreferenceStore store(dir_);
    store.SetInt("level", 12);
    store.SetString("record", "good");
    ASSERT_TRUE(store.Save());
  }
  // What a save killed half-way through its write leaves behind.
  WriteFile(temp(), "{\n  \"level\": 13,\n  \"record\": \"go");

  // Capture starts after the first store is closed, so the zero below covers just the reopening: a
  // leftover temporary is an ordinary event, not worth a warning.
  pf::LogCapture log;
  pf::PreferenceStore store(dir_);
  EXPECT_EQ(store.GetInt("level"), 12);
  EXPECT_EQ(store.GetString("record"), "good");
  EXPECT_FALSE(fs::exists(temp()));
  EXPECT_TRUE(CorruptCopies(dir_).empty());
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Warning), 0);
}

TEST_F(PreferenceStoreTest, ATemporaryFileWithoutAStoreFileIsNeverTakenForTheStore) {
  // The text is complete JSON on purpose: even a readable temporary is not a finished save and
  // must not be loaded.
  WriteFile(temp(), "{\"level\": 13}");
  pf::PreferenceStore store(dir_);
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_FALSE(fs::exists(temp()));
}

// `text` is the whole content of the file, from which no value can be recovered.
struct DamagedCase {
  const char* name;
  std::string text;
};

// Joins the temporary folder of the fixture with a value parameter, so that each case gets a
// folder of its own.
class DamagedFile : public PreferenceStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, IsMovedAsideAndReportedAndTheStoreStartsEmpty) {
  WriteFile(file(), GetParam().text);

  // Loading happens in the constructor, so the capture has to exist before the store does.
  pf::LogCapture log;
  pf::PreferenceStore store(dir_);
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_FALSE(fs::exists(file()));

  const auto copies = CorruptCopies(dir_);
  ASSERT_EQ(copies.size(), 1u);
  // The copy must keep the original bytes, since it is all that remains of the player's data.
  EXPECT_EQ(ReadFile(copies[0]), GetParam().text);
  // Counts errors that name the path of the copy, so that the log tells where the damaged file
  // went.
  const auto reported = std::count_if(log.lines().begin(), log.lines().end(), [&](const pf::LogLine& l) {
    return l.tag == "Preferences" && l.level == pf::LogLevel::Error &&
           l.message.find(copies[0].string()) != std::string::npos;
  });
  EXPECT_EQ(reported, 1);

  // The game goes on: the next save writes a fresh file and keeps the damaged copy.
  store.SetInt("level", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(pf::PreferenceStore(dir_).GetInt("level"), 1);
  EXPECT_EQ(CorruptCopies(dir_).size(), 1u);
}

// The garbage text is given a length because it contains zero bytes, at which a plain literal
// would end. The list and the number are valid JSON but not an object, which counts as damage too.
INSTANTIATE_TEST_SUITE_P(PreferenceStore, DamagedFile,
                         ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"CutInTheFirstValue", "{\"level\": 3"},
                                           DamagedCase{"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
                                           DamagedCase{"AList", "[{\"level\": 3}]"}, DamagedCase{"ANumber", "17"}),
                         [](const auto& c) { return std::string(c.param.name); });

// The two damaged files follow each other at once, so a copy named by the second alone would
// overwrite the first. The differing contents show that both survived.
TEST_F(PreferenceStoreTest, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
  WriteFile(file(), "not json 1");
  { pf::PreferenceStore store(dir_); }
  WriteFile(file(), "not json 2");
  { pf::PreferenceStore store(dir_); }
  const auto copies = CorruptCopies(dir_);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(ReadFile(copies[0]), ReadFile(copies[1]));
}

TEST_F(PreferenceStoreTest, EntriesOfUnsupportedKindsAreDroppedWithAWarningAndTheRestKept) {
  WriteFile(file(), R"({"level": 4, "flag": true, "nested": {"a": 1}, "list": [1, 2], "none": null,
                       "big": 12345678901, "name": "x"})");
  pf::LogCapture log;
  pf::PreferenceStore store(dir_);
  EXPECT_EQ(store.GetInt("level"), 4);
  EXPECT_EQ(store.GetString("name"), "x");
  // "a" is in the list to show that nested objects are not flattened into the store. It was never
  // an entry of its own, so six keys are checked but five warnings expected.
  for (const char* key : {"flag", "nested", "a", "list", "none", "big"}) EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_EQ(log.Count("is dropped"), 5);
  EXPECT_TRUE(CorruptCopies(dir_).empty());
}

TEST_F(PreferenceStoreTest, SaveReportsFailureAndKeepsTheValuesWhenTheFolderCannotBeMade) {
  // A regular file stands where a parent folder is needed, so the folder cannot be created
  // whatever the permissions.
  const fs::path blocker = dir_ / "blocker";
  WriteFile(blocker, "a file where the folder should be");
  pf::LogCapture log;
  pf::PreferenceStore store(blocker / "prefs");
  store.SetInt("level", 3);
  EXPECT_FALSE(store.Save());
  // A failed save must not cost the values in memory; the game can go on with them.
  EXPECT_EQ(store.GetInt("level"), 3);
  EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const pf::LogLine& l) {
    return l.tag == "Preferences" && l.level == pf::LogLevel::Error;
  }));
}

// --- Files that cannot be read, and damage that costs only what it touches -----------

struct UnreadableCase {
  const char* name;
  // Creates something at the store's path that is not a regular file.
  void (*make)(const fs::path& file);
};

class UnreadableFile : public PreferenceStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFile, IsMovedAsideAndTheStoreStartsEmptyWithoutThrowingOrBlocking) {
  GetParam().make(file());
  pf::LogCapture log;
  // If the store opened the FIFO in the ordinary way, this line would wait for a writer and the
  // test would hang.
  pf::PreferenceStore store(dir_);
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_TRUE(log.Contains("cannot be read"));
  EXPECT_EQ(CorruptCopies(dir_).size(), 1u);
  store.SetInt("level", 2);
  // Saving works again because the obstacle was renamed, which freed the path for a regular file.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(pf::PreferenceStore(dir_).GetInt("level"), 2);
}

// The folder has content, so simply removing it as an empty directory would fail; moving it aside
// works and keeps what is inside.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, UnreadableFile,
    ::testing::Values(UnreadableCase{"AFolder", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
                      UnreadableCase{"AFifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }}),
    [](const auto& c) { return std::string(c.param.name); });

struct PartlyDamagedCase {
  const char* name;
  std::string text;
  // Values that were complete before the damage and must be loaded.
  std::vector<std::string> keptKeys;
  // Values that the damage reached. They must be absent and not loaded in part.
  std::vector<std::string> lostKeys;
};

class PartlyDamagedFile : public PreferenceStoreTest, public ::testing::WithParamInterface<PartlyDamagedCase> {};

TEST_P(PartlyDamagedFile, KeepsTheCompleteValuesReadBeforeTheDamageAndMovesTheFileAside) {
  WriteFile(file(), GetParam().text);
  pf::LogCapture log;
  pf::PreferenceStore store(dir_);
  for (const std::string& key : GetParam().keptKeys) EXPECT_TRUE(store.HasKey(key)) << key;
  for (const std::string& key : GetParam().lostKeys) EXPECT_FALSE(store.HasKey(key)) << key;
  const auto copies = CorruptCopies(dir_);
  ASSERT_EQ(copies.size(), 1u);
  // The copy holds the full damaged text, including the part that could not be loaded.
  EXPECT_EQ(ReadFile(copies[0]), GetParam().text);
  EXPECT_TRUE(log.Contains("read before the damage"));
}

// A text value cut before its closing quote is lost, while the pairs before it are kept. With
// trailing text the object itself is complete, so nothing is lost, yet the file is still moved
// aside.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, PartlyDamagedFile,
    ::testing::Values(PartlyDamagedCase{"CutInALaterText",
                                        "{\"kanabutama\": \"eyJ9\", \"kanabutamahash\": \"ab12\", \"name\": \"ab",
                                        {"kanabutama", "kanabutamahash"},
                                        {"name"}},
                      // "1234" cut after "12" must not come back as 12.
                      PartlyDamagedCase{"CutAfterANumber", "{\"record\": \"x\", \"level\": 12", {"record"}, {"level"}},
                      PartlyDamagedCase{"TrailingText", "{\"level\": 3} and more", {"level"}, {}}),
    [](const auto& c) { return std::string(c.param.name); });

struct RepairCase {
  const char* name;
  std::string text;
  // A part of the message that must appear in the log for this kind of repair.
  std::string expectedWarning;
  std::string keptKey;  // the value that stands beside the bad one
};

class RepairedValue : public PreferenceStoreTest, public ::testing::WithParamInterface<RepairCase> {};

// Here the document's structure is sound and one entry is bad, so the store repairs or drops that
// entry, warns and leaves the file in place. Damage to the structure, as in the tests above, moves
// the file aside.
TEST_P(RepairedValue, IsMendedOrDroppedAloneWithAWarningAndTheFileStays) {
  WriteFile(file(), GetParam().text);
  pf::LogCapture log;
  pf::PreferenceStore store(dir_);
  EXPECT_EQ(store.GetString(GetParam().keptKey), "kept");
  EXPECT_TRUE(log.Contains(GetParam().expectedWarning));
  EXPECT_TRUE(CorruptCopies(dir_).empty());
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Error), 0);
}

// The byte 0xFF cannot occur in UTF-8, in a value or in a key. 1e400 is valid JSON but exceeds the
// largest double, about 1.8e308; it is tried both before and after the good key, so the order must
// not matter.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, RepairedValue,
    ::testing::Values(RepairCase{"InvalidUtf8InAnotherValue", "{\"Tutorial\": \"a\xFF\xFE\", \"kanabutama\": \"kept\"}",
                                 "U+FFFD", "kanabutama"},
                      RepairCase{"InvalidUtf8InAKey", "{\"Tut\xFF\xFE\": 1, \"kanabutama\": \"kept\"}", "U+FFFD",
                                 "kanabutama"},
                      RepairCase{"ANumberBeyondAnyValue", "{\"Banner\": 1e400, \"kanabutama\": \"kept\"}",
                                 "a number out of range", "kanabutama"},
                      RepairCase{"ANegativeNumberBeyondAnyValue", "{\"kanabutama\": \"kept\", \"Banner\": -1e400}",
                                 "a number out of range", "kanabutama"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(PreferenceStoreTest, AnInvalidByteInAValueReadsAsTheReplacementCharacter) {
  // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
  // one.
  WriteFile(file(),
            "{\"Tutorial\": \"a\xFF"
            "b\"}");
  pf::PreferenceStore store(dir_);
  // EF BF BD is U+FFFD in UTF-8; the letters on both sides must survive.
  EXPECT_EQ(store.GetString("Tutorial"),
            "a\xEF\xBF\xBD"
            "b");
}

TEST_F(PreferenceStoreTest, TheStoreAndTheCopiesItKeepsAreReadableByTheOwnerOnly) {
  pf::PreferenceStore store(dir_);
  store.SetString("device", "id");
  ASSERT_TRUE(store.Save());
  // The mask leaves just the permission bits for owner, group and others, which must equal mode
  // 0600.
  EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  const auto copy = store.KeepCopy("unverified", "old record");
  ASSERT_TRUE(copy.has_value());
  EXPECT_TRUE(copy->filename().string().starts_with("preferences.json.unverified-"));
  EXPECT_EQ(ReadFile(*copy), "old record");
  EXPECT_EQ(fs::status(*copy).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // The label is the same and the calls are close together, but the second copy must not replace
  // the first.
  EXPECT_NE(store.KeepCopy("unverified", "second"), copy);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeWrittenReportsOnlyItsFirstFailedSave) {
  const fs::path blocker = dir_ / "blocker";
  WriteFile(blocker, "a file where the folder should be");
  pf::LogCapture log;
  pf::PreferenceStore store(blocker / "prefs");
  // Each call must still return false; only the log message is limited to the first failure.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Error), 1);
}

// --- Two games on one folder ----------------------------------------------------------

// Runs `body` while a child process holds a store open on `dir` with a save of its own
// interrupted (its temporary file still there).
template <typename Body>
void WithAnotherGameOn(const fs::path& dir, Body body) {
  // The child uses `ready` to say that its store is open, and the parent uses `done` to let it go.
  // Without them the body could run before the lock is taken or after it is released.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves by _exit on each path, so it never returns into the test framework or deletes
  // the fixture's folder. Codes 2, 3 and 4 tell which step failed.
  if (child == 0) {
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
    pf::PreferenceStore store(dir);
    store.SetInt("level", 7);
    if (!store.Save()) _exit(2);
    // Cut short on purpose, as if a save were still under way. It is written after the store was
    // opened and saved, so neither can remove it.
    WriteFile(dir / "preferences.json.tmp-other", "{\"level\": 8");
    char byte = 'x';
    if (::write(ready[1], &byte, 1) != 1) _exit(3);
    // Blocks until the parent's body has finished, which keeps the child's store open all that
    // time.
    if (::read(done[0], &byte, 1) != 1) _exit(4);
    _exit(0);
  }
  char byte = 0;
  // Returns once the child has saved, or with 0 bytes on failure only when no process holds the
  // write end any more.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  // A failed ASSERT inside a lambda body leaves just the lambda, so the child is still released
  // and reaped below.
  body();
  ASSERT_EQ(::write(done[1], &byte, 1), 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(PreferenceStoreTest, ASecondGameOnTheFolderReadsButNeitherSavesNorTouchesTheFirstOnesFiles) {
  WithAnotherGameOn(dir_, [&] {
    pf::LogCapture log;
    pf::PreferenceStore second(dir_);
    EXPECT_TRUE(second.readOnly());
    // The second store cannot save but does load what the first one wrote, here 7.
    EXPECT_EQ(second.GetInt("level"), 7);
    EXPECT_TRUE(fs::exists(dir_ / "preferences.json.tmp-other"));
    second.SetInt("level", 1);
    EXPECT_FALSE(second.Save());
    EXPECT_FALSE(second.Save());
    EXPECT_EQ(log.Count("another game is running"), 2);  // once when opened, once at the first save
  });
  // The child has exited by now, so this store opens normally; 7 shows that neither refused save
  // reached the file.
  EXPECT_EQ(pf::PreferenceStore(dir_).GetInt("level"), 7);
}

TEST_F(PreferenceStoreTest, StoresOfOneGameShareTheFolderLockAndTheLastOneReleasesIt) {
  {
    pf::PreferenceStore first(dir_);
    pf::PreferenceStore second(dir_);
    // Both may write because they belong to one process; being read-only is for a second process.
    EXPECT_FALSE(first.readOnly());
    EXPECT_FALSE(second.readOnly());
  }
  // Released: a child process takes the folder as its own.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
    // The answer travels back as the exit code. Another store in this process would prove nothing,
    // as stores of one process share the lock.
    _exit(pf::PreferenceStore(dir_).readOnly() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// --- Crash test -----------------------------------------------------------------------
// A child process saves in a loop, each save with different content and size; the parent
// kills it at seeded random moments and checks that the file on disk is always one
// complete save, never torn, empty or older than what the child started from.

void FillGeneration(pf::PreferenceStore& store, int generation) {
  // The content depends on the generation number alone, so the parent can rebuild what any save
  // should have written.
  store.SetInt("generation", generation);
  // The length runs from 64 to 6063 and jumps between neighbours: generation 1 has 64 + 1919 =
  // 1983 letters 'b', generation 2 has 3902 letters 'c'. A mixture of two saves would show.
  store.SetString("payload", std::string(64 + (generation * 7919) % 6000, static_cast<char>('a' + generation % 26)));
  store.SetFloat("ratio", static_cast<float>(generation) * 0.37f);
  // The number of keys changes as well. The store is reused from one generation to the next, so
  // the key has to be deleted, not merely left unset.
  if (generation % 3 == 0) store.SetInt("sometimes", generation);
  else store.DeleteKey("sometimes");
}

[[noreturn]] void SaveForever(const fs::path& dir, int readyFd) {
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  pf::PreferenceStore store(dir);
  // Continues from the file left by the previous round, so the numbers keep rising across kills.
  int generation = store.GetInt("generation", 0);
  bool signalled = false;
  for (;;) {
    FillGeneration(store, ++generation);
    // A failed save ends the child with code 2, which the parent sees as an exit where it expects
    // a kill.
    if (!store.Save()) _exit(2);
    if (!signalled) {
      // The parent starts its random delay only after one complete save, so every round
      // moves the file forward and the kill lands among later saves.
      const char byte = 'x';
      if (::write(readyFd, &byte, 1) != 1) _exit(3);
      signalled = true;
    }
  }
}

TEST_F(PreferenceStoreTest, ASaveKilledAtRandomMomentsLeavesEitherTheOldOrTheNewFile) {
  constexpr int kKills = 200;
  constexpr int kMaxDelayMicroseconds = 3000;
  // The fixed seed gives the same delays on each run, although the scheduler still varies where a
  // kill lands.
  pf::Random random(20231223);
  // Reference files go into a folder of their own, away from the store under test and its
  // temporaries.
  const fs::path scratch = dir_ / "scratch";
  int previous = 0;
  int interruptedSaves = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // SaveForever does not return, so the child never reaches the parent's code below.
    if (child == 0) {
      ::close(ready[0]);
      SaveForever(dir_, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end, so a child that dies early gives an end of file
    // here and not an endless wait.
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);

    const long delay = random.Range(0, kMaxDelayMicroseconds);
    // At most 3000 µs × 1000 = 3,000,000 ns, well under the full second at which tv_nsec becomes
    // invalid.
    timespec wait{0, delay * 1000};
    // An interrupted nanosleep stores the time left in its second argument, so the loop sleeps
    // just the remainder.
    while (::nanosleep(&wait, &wait) != 0) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "the saver died before its first save (status " << status << ")";
    // Death by SIGKILL shows that the child was still saving; an exit code would mean that it had
    // stopped on a failure.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // Has to be counted now, because the next child removes leftovers when it opens the store.
    if (AnyTemporary()) ++interruptedSaves;

    const std::string text = ReadFile(file());
    ASSERT_FALSE(text.empty()) << "kill " << kill;
    // Parsing without exceptions turns torn text into a discarded value, which the next check
    // reports together with the text.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << "kill " << kill << ": torn file:\n" << text.substr(0, 200);
    ASSERT_TRUE(doc.contains("generation") && doc["generation"].is_number_integer());
    const int generation = doc["generation"].get<int>();
    // The ready byte comes after one complete save, so each round must leave a higher number. An
    // equal one would mean that a finished save was lost.
    ASSERT_GT(generation, previous) << "kill " << kill;

    // Byte for byte what a complete save of that generation writes.
    {
      pf::PreferenceStore expected(scratch);
      // The scratch store reopens with the last round's values, and FillGeneration sets or deletes
      // each key it uses, so nothing old remains. The scope closes the store before the next fork.
      FillGeneration(expected, generation);
      ASSERT_TRUE(expected.Save());
    }
    ASSERT_EQ(text, ReadFile(scratch / "preferences.json")) << "kill " << kill;
    previous = generation;
  }
  // Recorded in the test report without being asserted, since how many kills hit a save in
  // progress depends on timing.
  RecordProperty("generations", previous);
  RecordProperty("killsDuringASave", interruptedSaves);
}

}  // namespace
