/*
 * Checks which folders Paths chooses for data, settings, logs and assets, and when it creates
 * them. The choice depends on process-wide state: the overrides and application name held by
 * Paths, and the environment variables. The fixture therefore resets Paths around each test and
 * works under a temporary root, while ScopedEnv changes variables for one scope and restores them.
 */
#include "engine/platform/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  // A null value unsets the variable. The name is kept as a pointer and must outlive the object,
  // as a literal does; the value may be a temporary because setenv copies it.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may no longer be valid once the
    // variable changes.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  // A variable that did not exist before is removed again, since unset and empty are different
  // states.
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pinfall-paths-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Read before the override is cleared below, or the value to restore would be lost.
    previousAssets_ = pf::Paths::AssetsDir();
    // An empty path removes an override.
    pf::Paths::SetDataDir({});
    pf::Paths::SetAssetsDir({});
    pf::Paths::SetApplicationName("sample");
  }
  void TearDown() override {
    pf::Paths::SetDataDir({});
    pf::Paths::SetAssetsDir(previousAssets_);
    pf::Paths::SetApplicationName("app");
    // The error_code form keeps a failed clean-up from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path root_;
  fs::path previousAssets_;
};

TEST_F(PathsTest, DataDirFollowsXdgDataHomeAndIsCreatedOnDemand) {
  ScopedEnv xdg("XDG_DATA_HOME", (root_ / "xdg").c_str());
  EXPECT_EQ(pf::Paths::DataDir(), root_ / "xdg" / "sample");
  EXPECT_TRUE(fs::is_directory(root_ / "xdg" / "sample"));
}

TEST_F(PathsTest, DataDirFallsBackToTheHomeFolderWhenXdgDataHomeIsUnsetEmptyOrRelative) {
  ScopedEnv home("HOME", root_.c_str());
  // Null unsets the variable. A relative value has to be ignored too, as it would make the folder
  // depend on the working directory.
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv xdg("XDG_DATA_HOME", value);
    EXPECT_EQ(pf::Paths::DataDir(), root_ / ".local" / "share" / "sample") << (value ? value : "(unset)");
  }
  // Looks in the working directory, where a relative value taken at its word would have created a
  // folder.
  EXPECT_FALSE(fs::exists("relative/dir"));
}

TEST_F(PathsTest, AnOverriddenDataDirWinsUntilItIsCleared) {
  ScopedEnv xdg("XDG_DATA_HOME", (root_ / "xdg").c_str());
  // Neither level exists yet, so asking for the folder must create the parent as well.
  pf::Paths::SetDataDir(root_ / "given" / "deeper");
  EXPECT_EQ(pf::Paths::DataDir(), root_ / "given" / "deeper");
  EXPECT_TRUE(fs::is_directory(root_ / "given" / "deeper"));
  pf::Paths::SetDataDir({});
  EXPECT_EQ(pf::Paths::DataDir(), root_ / "xdg" / "sample");
}

TEST_F(PathsTest, AssetsDirIsTheOneTheAppSets) {
  // With no override set, the answer is the relative path "assets".
  EXPECT_EQ(pf::Paths::AssetsDir(), fs::path("assets"));
  pf::Paths::SetAssetsDir(root_ / "assets");
  EXPECT_EQ(pf::Paths::AssetsDir(), root_ / "assets");
}

TEST_F(PathsTest, SettingsAndLogFoldersFollowTheirOwnXdgVariablesWithTheirHomeDefaults) {
  ScopedEnv home("HOME", root_.c_str());
  ScopedEnv data("XDG_DATA_HOME", (root_ / "data").c_str());
  {
    ScopedEnv config("XDG_CONFIG_HOME", (root_ / "config").c_str());
    ScopedEnv state("XDG_STATE_HOME", (root_ / "state").c_str());
    EXPECT_EQ(pf::Paths::ConfigDir(), root_ / "config" / "sample");
    EXPECT_EQ(pf::Paths::StateDir(), root_ / "state" / "sample");
    EXPECT_TRUE(fs::is_directory(root_ / "state" / "sample")) << "the log is written there at once";
  }
  // The inner scope has ended and put both variables back, so the home defaults are now tested
  // with one relative and one unset value.
  ScopedEnv config("XDG_CONFIG_HOME", "relative");
  ScopedEnv state("XDG_STATE_HOME", nullptr);
  EXPECT_EQ(pf::Paths::ConfigDir(), root_ / ".config" / "sample");
  EXPECT_EQ(pf::Paths::StateDir(), root_ / ".local" / "state" / "sample");
  // The data folder still follows its own variable while the other two fall back.
  EXPECT_EQ(pf::Paths::DataDir(), root_ / "data" / "sample");
}

TEST_F(PathsTest, AChosenDataDirHoldsTheSettingsAndTheLogTooSoNothingComesInFromHome) {
  ScopedEnv config("XDG_CONFIG_HOME", (root_ / "config").c_str());
  ScopedEnv state("XDG_STATE_HOME", (root_ / "state").c_str());
  pf::Paths::SetDataDir(root_ / "given");
  // A chosen folder is used as it stands, without the application name added.
  EXPECT_EQ(pf::Paths::ConfigDir(), root_ / "given");
  EXPECT_EQ(pf::Paths::StateDir(), root_ / "given");
  // The log folder is normally created when asked for, so its absence shows that the variable was
  // not followed.
  EXPECT_FALSE(fs::exists(root_ / "state"));
}

TEST_F(PathsTest, InstalledAssetsAreFoundFromTheExecutableElseTheFallbackServes) {
  fs::create_directories(root_ / "usr" / "bin");
  fs::create_directories(root_ / "usr" / "share" / "pinfall" / "assets");
  const fs::path relative = fs::path("..") / "share" / "pinfall" / "assets";
  const fs::path fallback = root_ / "source" / "assets";
  EXPECT_EQ(pf::Paths::FindAssetsDir(root_ / "usr" / "bin", relative, fallback), fallback)
      << "a folder without config.json is not an assets folder";
  // This marker file is the one thing changed between the two lookups, so it alone turns the
  // answer from the fallback to the installed folder.
  std::ofstream(root_ / "usr" / "share" / "pinfall" / "assets" / "config.json") << "{}";
  // Paths compare by their parts, so the result must come back with "bin/.." already resolved.
  EXPECT_EQ(pf::Paths::FindAssetsDir(root_ / "usr" / "bin", relative, fallback),
            root_ / "usr" / "share" / "pinfall" / "assets");
  // An empty executable folder stands for "unknown" and leads to the fallback.
  EXPECT_EQ(pf::Paths::FindAssetsDir({}, relative, fallback), fallback);
  EXPECT_FALSE(pf::Paths::ExecutableDir().empty());
}

}  // namespace

namespace {

TEST_F(PathsTest, ADataFolderThatCannotBeMadeIsReportedOnceHoweverOftenItIsAskedFor) {
  { std::ofstream(root_ / "blocker") << "a file where a folder should be"; }
  // A folder cannot be made below a regular file, so each of the five requests fails while the
  // message appears once.
  pf::Paths::SetDataDir(root_ / "blocker" / "data");
  pf::LogCapture log;
  for (int i = 0; i < 5; ++i) (void)pf::Paths::DataDir();
  EXPECT_EQ(log.Count("cannot create the data folder"), 1);
  pf::Paths::SetDataDir({});
}

}  // namespace
