/*
 * Builds small assets folders in temporary directories, runs RunSceneCheck over them, and compares
 * the number of errors it returns and the text it writes with what is expected. The failing cases
 * start from a folder meant to be sound and spoil one thing, so a count of exactly 1 shows that
 * the fault was found and that nothing else was blamed. The sound cases expect 0 and guard against
 * false alarms. Stderr logging is off around the checks and is set back to Error at the end of
 * each test.
 */
#include "app/scene_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace pinfall {
namespace {

// A scene whose fields resolve against the running game: a sound clip named by the
// synthesiser, and one that does not exist.
void WriteScene(const std::filesystem::path& assets, const std::string& clip) {
  // Creates the assets folder itself too, if it is not there yet.
  std::filesystem::create_directories(assets / "scenes");
  std::filesystem::create_directories(assets / "templates");
  // Left empty, but it has to exist: the ArtFolderMissing case below shows that a missing art
  // folder is an error by itself and would spoil the counts.
  std::filesystem::create_directories(assets / "art");
  std::filesystem::copy_file(std::filesystem::path(PINFALL_SOURCE_ASSETS) / "project.json", assets / "project.json");
  // The check demands this scene as well as the levels, so an empty one is enough to keep it
  // quiet.
  std::ofstream(assets / "scenes" / "LoadingGame.json") << R"({ "scene": "LoadingGame", "objects": [] })";
  // The raw text stops just after the opening quote of the clip's value, and the piece after the
  // clip begins with the closing one. The clip goes in unescaped, so it must hold no quotes or
  // backslashes.
  std::ofstream(assets / "scenes" / "Level 0.json")
      << R"({ "scene": "Level 0", "objects": [ { "id": "speaker", "components": [
           { "type": "AudioSource", "clip": ")"
      << clip << R"(" } ] } ] })";
}

// The two folders differ in the clip's name alone, so the one error in the second can come only
// from that name.
TEST(SceneCheckTest, SoundClipsAreCheckedAgainstTheGamesClips) {
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  pf::test::TempDir good, bad;
  WriteScene(good.path(), "ui_click");
  WriteScene(bad.path(), "no_such_clip");
  std::ostringstream goodOut, badOut;
  // The report is added to the failure message, since the count alone would not tell what the
  // check disliked.
  EXPECT_EQ(RunSceneCheck(good.path(), goodOut), 0) << goodOut.str();
  EXPECT_EQ(RunSceneCheck(bad.path(), badOut), 1);
  EXPECT_NE(badOut.str().find("field \"clip\""), std::string::npos) << badOut.str();
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
}

// One way to spoil a sound assets folder, with the words the check must then use.
struct MissingPieceCase {
  const char* name;
  // A plain function pointer, so the lambdas given for it can capture nothing; all they need comes
  // in through the path.
  void (*damage)(const std::filesystem::path& assets);
  // Searched for as a part of the output, so it need not be the whole line.
  const char* report;
};

// Adds nothing of its own; it only ties the parameter type to the tests.
class SceneCheckMissingPiece : public ::testing::TestWithParam<MissingPieceCase> {};

// Each of these passed the check and failed only in the player's hands.
TEST_P(SceneCheckMissingPiece, IsReportedAsAnError) {
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  pf::test::TempDir assets;
  WriteScene(assets.path(), "ui_click");
  // Comes after WriteScene, because the damage removes or adds to what that has just written.
  GetParam().damage(assets.path());
  std::ostringstream out;
  EXPECT_EQ(RunSceneCheck(assets.path(), out), 1) << out.str();
  EXPECT_NE(out.str().find(GetParam().report), std::string::npos) << out.str();
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
}

// The last argument names each test after its case instead of its index, so names must be unique
// and made of letters, digits and underscores. The folder called Level 3.json sits beside a sound
// Level 0.json, which shows that one good level does not hide a bad entry.
INSTANTIATE_TEST_SUITE_P(
    SceneCheck, SceneCheckMissingPiece,
    ::testing::Values(
        MissingPieceCase{"LoadingSceneMissing",
                         [](const auto& a) { std::filesystem::remove(a / "scenes" / "LoadingGame.json"); },
                         "scenes/LoadingGame.json: missing"},
        MissingPieceCase{"ALevelSceneIsAFolder",
                         [](const auto& a) { std::filesystem::create_directory(a / "scenes" / "Level 3.json"); },
                         "Level 3.json: "},
        MissingPieceCase{"ArtFolderMissing", [](const auto& a) { std::filesystem::remove_all(a / "art"); },
                         "art: the folder is missing"}),
    [](const auto& c) { return std::string(c.param.name); });

// The loader takes any text for an art name; the check looks each one up in the shipped
// art, in scenes, templates, children and template overrides alike.
TEST(SceneCheckTest, ArtNamesAreCheckedAgainstTheArtFolder) {
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  struct Case {
    const char* name;
    const char* object;
    const char* reported;  // "" when the object is sound
  };
  const Case cases[] = {
      {"known_sprite", R"({"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "bg_sky"}]})", ""},
      {"misspelt_sprite", R"({"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "bg_skyy"}]})",
       R"(object "A", component "SpriteRenderer", field "sprite": no sprite "bg_skyy")"},
      {"misspelt_image_in_a_child",
       R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Image", "sprite": "icon_coinn"}]}]})",
       R"(object "B", component "Image", field "sprite": no sprite "icon_coinn")"},
      {"known_figure_and_animation",
       R"({"name": "A", "components": [{"type": "SkeletonAnimation", "figure": "treasure", "animation": "close"}]})",
       ""},
      {"misspelt_figure", R"({"name": "A", "components": [{"type": "SkeletonAnimation", "figure": "treasur"}]})",
       R"(field "figure": no figure "treasur")"},
      {"misspelt_animation",
       R"({"name": "A", "components": [{"type": "SkeletonAnimation", "figure": "treasure", "animation": "clos"}]})",
       R"(field "animation": the figure "treasure" has no animation "clos")"},
      {"misspelt_sprite_in_an_override",
       R"({"name": "A", "template": "Coin", "override": {"Sprite": {"SpriteRenderer": {"sprite": "nope"}}}})",
       R"(child "Sprite", component "SpriteRenderer", field "sprite": no sprite "nope")"},
  };
  // Each case gets a folder of its own, so an error cannot carry over into the next one's count.
  for (const Case& c : cases) {
    pf::test::TempDir assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    std::filesystem::create_directories(assets.path() / "templates");
    const std::filesystem::path shipped = PINFALL_SOURCE_ASSETS;
    std::filesystem::copy_file(shipped / "project.json", assets.path() / "project.json");
    // A link to the real art, not a copy: names like bg_sky must be found among the shipped
    // sprites, and the folder need not be duplicated for each case.
    std::filesystem::create_directory_symlink(shipped / "art", assets.path() / "art");
    // Needed by the override case, whose object is built on this template and changes the sprite
    // of its child.
    std::filesystem::copy_file(shipped / "templates" / "Coin.json", assets.path() / "templates" / "Coin.json");
    std::ofstream(assets.path() / "scenes" / "LoadingGame.json") << R"({"scene": "LoadingGame", "objects": []})";
    std::ofstream(assets.path() / "scenes" / "Level 0.json")
        << R"({"scene": "Level 0", "objects": [)" << c.object << "]}";
    std::ostringstream out;
    const int errors = RunSceneCheck(assets.path(), out);
    // Looks at the first character: an empty text means that the object is sound and no error may
    // be reported.
    if (*c.reported == 0) {
      EXPECT_EQ(errors, 0) << c.name << ": " << out.str();
    } else {
      // Exactly one, so a misspelt name must not be reported twice, for instance once for the
      // object and again for its child.
      EXPECT_EQ(errors, 1) << c.name << ": " << out.str();
      // Checked separately because the expected texts above leave out the file, which the report
      // must name as well.
      EXPECT_NE(out.str().find(std::string("Level 0.json: ")), std::string::npos) << c.name;
      EXPECT_NE(out.str().find(c.reported), std::string::npos) << c.name << ": " << out.str();
    }
  }
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
}

// Clips found by name when a component starts, and templates spawned in play, are plain
// text to the loader too: the check looks them up, in scenes and in templates alike.
TEST(SceneCheckTest, ClipAndTemplateNamesInTextFieldsAreCheckedAgainstTheAssets) {
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  struct Case {
    const char* name;
    const char* file;  // under the assets folder
    const char* object;
    const char* reported;  // "" when the object is sound
  };
  // Template names are paths below the templates folder without the ending, so Fx/Puff stands for
  // templates/Fx/Puff.json. The name ../scenes/LoadingGame would lead to a file that does exist,
  // as WriteScene makes it; the check has to refuse it for leaving the folder, not for being
  // missing.
  const Case cases[] = {
      {"known_clip", "scenes/Level 0.json",
       R"({"name": "A", "components": [{"type": "PinHandle", "slideClip": "ui_click"}]})", ""},
      {"misspelt_clip", "scenes/Level 0.json",
       R"({"name": "A", "components": [{"type": "PinHandle", "slideClip": "ui_clik"}]})",
       R"(Level 0.json: object "A", component "PinHandle", field "slideClip": no sound clip "ui_clik")"},
      {"known_template", "scenes/Level 0.json",
       R"({"name": "A", "components": [{"type": "BlowerLv99", "BlowerFx": "Fx/Puff"}]})", ""},
      {"misspelt_template", "scenes/Level 0.json",
       R"({"name": "A", "components": [{"type": "BlowerLv99", "BlowerFx": "Fx/Puf"}]})",
       R"(Level 0.json: object "A", component "BlowerLv99", field "BlowerFx": no template "Fx/Puf")"},
      {"template_path_out_of_the_folder", "scenes/Level 0.json",
       R"({"name": "A", "components": [{"type": "PipeLv127", "Rock": "../scenes/LoadingGame"}]})",
       R"(field "Rock": no template "../scenes/LoadingGame")"},
      {"misspelt_template_in_a_template", "templates/Managers.json",
       R"({"name": "M", "components": [{"type": "GameManager", "FxBreakBubble": "Fx/Bubble"}]})",
       R"(templates/Managers.json: object "M", component "GameManager", field "FxBreakBubble": no template "Fx/Bubble")"},
  };
  for (const Case& c : cases) {
    pf::test::TempDir assets;
    WriteScene(assets.path(), "ui_click");
    std::filesystem::create_directories(assets.path() / "templates" / "Fx");
    // The one template that the known_template case can find; Fx/Puf and Fx/Bubble must find
    // nothing.
    std::ofstream(assets.path() / "templates" / "Fx" / "Puff.json") << R"({"objects": [{"id": "puff"}]})";
    const bool inScene = std::string_view(c.file).starts_with("scenes/");
    // For a scene case this replaces the Level 0.json that WriteScene wrote. For the template case
    // that scene stays, sound as it is, and the error must come from the template file alone. Both
    // openings leave a list open, so the same ending closes either.
    std::ofstream(assets.path() / c.file)
        << (inScene ? R"({"scene": "Level 0", "objects": [)" : R"({"objects": [)") << c.object << "]}";
    std::ostringstream out;
    const int errors = RunSceneCheck(assets.path(), out);
    if (*c.reported == 0) {
      EXPECT_EQ(errors, 0) << c.name << ": " << out.str();
    } else {
      EXPECT_EQ(errors, 1) << c.name << ": " << out.str();
      EXPECT_NE(out.str().find(c.reported), std::string::npos) << c.name << ": " << out.str();
    }
  }
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
}

// The designers' guide starts new levels from its minimal scene: it must stay one that the
// check passes as the game's types and art change.
TEST(SceneCheckTest, TheGuidesMinimalLevelPassesTheCheck) {
  // The guide is looked for in a docs folder beside the assets folder.
  const std::filesystem::path shipped = PINFALL_SOURCE_ASSETS;
  std::ifstream guide(shipped.parent_path() / "docs" / "levels.md");
  const std::string text{std::istreambuf_iterator<char>(guide), std::istreambuf_iterator<char>()};
  const std::size_t section = text.find("## A minimal level");
  // Stops here if the heading has been renamed, as the searches below need a real starting point.
  ASSERT_NE(section, std::string::npos);
  const std::size_t open = text.find("```json\n", section);
  // The 8 skips the opening fence: three backticks, four letters and the newline. If no opening
  // was found the sum wraps round to a small number, which does no harm, as the next line rejects
  // that case before either position is used.
  const std::size_t close = text.find("```", open + 8);
  ASSERT_TRUE(open != std::string::npos && close != std::string::npos);
  pf::test::TempDir assets;
  std::filesystem::create_directories(assets.path() / "scenes");
  // Linked to the shipped folders, so the guide's scene is judged against the art and templates
  // the game has now.
  for (const char* shared : {"art", "templates", "fonts"})
    std::filesystem::create_directory_symlink(shipped / shared, assets.path() / shared);
  std::filesystem::copy_file(shipped / "project.json", assets.path() / "project.json");
  std::ofstream(assets.path() / "scenes" / "LoadingGame.json") << R"({"scene": "LoadingGame", "objects": []})";
  // Cuts out the text between the fences. With the opening at 100 and the closing at 150, it takes
  // 42 characters from 108 on.
  std::ofstream(assets.path() / "scenes" / "Level 0.json") << text.substr(open + 8, close - open - 8);
  // Turned off only after the ASSERTs, so that an early exit there cannot leave logging off for
  // later tests.
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  std::ostringstream out;
  EXPECT_EQ(RunSceneCheck(assets.path(), out), 0) << out.str();
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
}

}  // namespace
}  // namespace pinfall
