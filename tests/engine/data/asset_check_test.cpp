/*
 * Runs the check of a whole assets folder against small folders written for each test. A test
 * writes its files with Write, calls Check to collect the messages, and then looks at the returned
 * count and searches the messages with Reported. Counts are compared exactly, so an extra error
 * fails a test as much as a lost one.
 */
#include "engine/data/asset_check.h"

#include <fstream>
#include <string>
#include <vector>

#include "engine/data/templates.h"
#include "engine/platform/paths.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

class AssetCheckTest : public ::testing::Test {
 protected:
  // Creates the folders on the way to the file. The stream is a temporary, closed at the end of
  // its statement, so the text is on disk before Check reads it.
  void Write(const std::string& relative, const std::string& text) {
    const auto path = assets_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Starts from an empty list, so a test may change the files and check again without seeing
  // earlier messages.
  int Check() {
    errors_.clear();
    return ValidateAllAssets(assets_.path(), [this](const std::string& e) { errors_.push_back(e); });
  }
  // Looks for a part of a message, so the expected text may leave out what comes before or after
  // it.
  bool Reported(const std::string& text) const {
    for (const auto& e : errors_)
      if (e.find(text) != std::string::npos) return true;
    return false;
  }

  test::TempDir assets_;
  std::vector<std::string> errors_;
};

TEST_F(AssetCheckTest, ASoundFolderHasNoErrors) {
  Write("project.json", R"({"layers": {"0": "Default", "8": "Ground"}, "collisionMatrix": {"Ground": ["Ground"]}})");
  Write("scenes/LoadingGame.json", R"({"scene": "LoadingGame", "objects": [ {"id": "api", "template": "API"} ]})");
  Write("templates/API.json", R"({"objects": [ {"name": "API", "layer": "Ground"} ]})");
  Write("templates/Popups/PanelWin.json", R"({"objects": [ {"name": "PanelWin"} ]})");
  // Lies among the scenes without being JSON, and must be passed over rather than reported as
  // malformed.
  Write("scenes/notes.txt", "not a scene");
  EXPECT_EQ(Check(), 0) << (errors_.empty() ? "" : errors_.front());
}

TEST_F(AssetCheckTest, ReportsEveryErrorOfEveryScene) {
  Write("project.json", R"({"layers": {"0": "Default"}})");
  Write("scenes/Level 0.json", R"({"scene": "Level 0", "objects": [ {"id": "a", "layer": "Ground"}, {"id": "a"} ]})");
  Write("scenes/Level 1.json", R"({"scene": "Level 1", "objects": [ {"id": "lever", "template": "Popups/Missing"} ]})");
  Write("scenes/Level 2.json", R"({"scene": "Level 1", "objects": []})");
  Write("scenes/Level 3.json", "{ oops");
  Write("templates/Popups/PanelLose.json", R"({"objects": [ {"name": "A"}, {"name": "B"} ]})");
  // Two from Level 0 (unknown layer, repeated id), one each from Levels 1, 2 and 3, and one from
  // PanelLose, which no scene uses. An error in one file must not keep the others from being
  // checked.
  EXPECT_EQ(Check(), 6);
  EXPECT_TRUE(Reported(
      R"(Level 0.json: object "a", field "layer": expected a layer name from project.json or a number 0..31, got "Ground")"));
  EXPECT_TRUE(Reported(R"(Level 0.json: object "a": duplicate id)"));
  EXPECT_TRUE(Reported(R"(Level 1.json: object "lever", field "template": no template "Popups/Missing")"));
  EXPECT_TRUE(Reported(R"(Level 2.json, field "scene": expected "Level 2" (the file's name), got "Level 1")"));
  // In "{ oops" the third character is the first one that cannot follow the brace.
  EXPECT_TRUE(Reported("Level 3.json: malformed JSON at line 1, column 3"));
  EXPECT_TRUE(Reported("templates/Popups/PanelLose.json: a template needs exactly one root object, found 2"));
}

TEST_F(AssetCheckTest, ReportsAMissingOrBrokenProjectFile) {
  Write("scenes/Level 0.json", R"({"objects": []})");
  EXPECT_EQ(Check(), 1);
  EXPECT_TRUE(Reported("project.json: cannot read"));
  Write("project.json", R"({"gravity": [0, "down"], "fixedDeltaTime": 0})");
  // Both bad fields are reported in one run; the first does not end the reading of the file.
  EXPECT_EQ(Check(), 2);
  EXPECT_TRUE(Reported(R"(project.json: "gravity": expected [x, y])"));
  EXPECT_TRUE(Reported(R"(project.json: "fixedDeltaTime": expected a number above 0, got 0)"));
}

TEST_F(AssetCheckTest, LeavesTheProcessAssetsFolderAsItWas) {
  const auto before = Paths::AssetsDir();
  Write("project.json", "{}");
  Check();
  EXPECT_EQ(Paths::AssetsDir(), before);
}

}  // namespace
}  // namespace pf
