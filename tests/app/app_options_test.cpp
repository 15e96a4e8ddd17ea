/*
 * Runs the app's entry point inside the test process with command lines it must refuse, expecting
 * exit code 2 and a save that still reads the same. The test writes that save into a temporary
 * folder; RunWith builds the argument array, calls RunApp and puts the process-wide settings back;
 * then the file is read again.
 */
#include "app/app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_read.h"
#include "engine/platform/paths.h"
#include "tests/support/test_engine.h"

namespace pinfall {
namespace {

int RunWith(std::vector<std::string> args) {
  args.insert(args.begin(), "pinfall");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so they are taken only after the insert above;
  // growing args later could leave them dangling.
  for (std::string& a : args) argv.push_back(a.data());
  const std::filesystem::path assets = pf::Paths::AssetsDir();
  const int code = RunApp(static_cast<int>(argv.size()), argv.data());
  // The app points the process at its folders; the next test must not inherit them.
  pf::Log::SetFile({});
  pf::Paths::SetDataDir({});
  pf::Paths::SetAssetsDir(assets);
  return code;
}

struct RefusedCase {
  // Ends up as the last part of the test's name, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  std::vector<std::string> args;
};

class RefusedOption : public ::testing::TestWithParam<RefusedCase> {};

// Each of these once ran something else than asked (another mode, no frames, the real
// data folder) or wrote a level without a scene into the save.
TEST_P(RefusedOption, ExitsWithAUsageErrorAndLeavesTheSaveUntouched) {
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  pf::test::TempDir data;
  const std::string save = "{\n  \"kanabutama\": \"kept\"\n}\n";
  // The temporary stream closes at the end of this statement, so the save is written out before
  // RunApp starts.
  std::ofstream(data.path() / "preferences.json") << save;

  std::vector<std::string> args = {"--headless", "--data-dir", data.path().string()};
  // The case's options come last, so EmptyDataFolder passes --data-dir twice: the temporary folder
  // first, then the empty one.
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  EXPECT_EQ(RunWith(args), 2);
  EXPECT_EQ(pf::ReadTextFile(data.path() / "preferences.json").text, save);
}

INSTANTIATE_TEST_SUITE_P(
    App, RefusedOption,
    ::testing::Values(
        RefusedCase{"LevelPastTheLast", {"--level", "151"}}, RefusedCase{"LevelWithoutAScene", {"--level", "149"}},
        RefusedCase{"NegativeLevel", {"--level", "-1"}},
        RefusedCase{"CheckOfALevelThatIsNot", {"--check-level", "999"}},
        RefusedCase{"NegativeFrames", {"--frames", "-5"}}, RefusedCase{"LettersForFrames", {"--frames", "ten"}},
        RefusedCase{"NegativeSeconds", {"--seconds", "-3"}}, RefusedCase{"SecondsBeyondAnyRun", {"--seconds", "1e308"}},
        RefusedCase{"InfiniteSeconds", {"--seconds", "inf"}}, RefusedCase{"NotANumberOfSeconds", {"--seconds", "nan"}},
        RefusedCase{"NegativeSeed", {"--seed", "-1"}}, RefusedCase{"EmptyDataFolder", {"--data-dir", ""}},
        RefusedCase{"TryLevelWithoutMoves", {"--try-level", "3"}},
        RefusedCase{"TryLevelBudgetBeyondAnyRun", {"--try-level", "3", "--replay", "x", "--seconds", "inf"}},
        RefusedCase{"ShotWithoutTryLevel", {"--shot-at", "2"}},
        RefusedCase{"ReplayThatIsAFolder", {"--frames", "1", "--replay", "/tmp"}},
        RefusedCase{"ReplayThatNeverEnds", {"--frames", "1", "--replay", "/dev/zero"}}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace pinfall
