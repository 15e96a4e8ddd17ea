#include "app/level_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "app/level_check_pool.h"
#include "app/level_check_slots.h"
#include "app/level_explorer.h"
#include "app/level_moves.h"
#include "app/level_runner.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "tests/support/test_engine.h"

namespace pinfall {
namespace {

std::filesystem::path Solution(int level) {
  return pf::Paths::AssetsDir() / "solutions" / ("Level " + std::to_string(level) + ".jsonl");
}

// Small levels, each broken in one way: 0 is won by walking, 1 lets its two gates be pulled
// in either order, 2 has a bridge whose pulling drops the hero into a pit for ever. 3 is
// sound: a lever lifts one gate and a pin opens the other, and a lever thrown back down
// can be thrown again.
const std::filesystem::path kFixtures =
    std::filesystem::path(PINFALL_SOURCE_ASSETS).parent_path() / "tests" / "app" / "level_check_fixtures";

class LevelCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
    pf::Paths::SetAssetsDir(PINFALL_SOURCE_ASSETS);
  }
  void TearDown() override { pf::Log::SetStderrLevel(pf::LogLevel::Error); }

  LevelCheckOptions FixtureOptions(const std::filesystem::path& solutions = kFixtures / "solutions") const {
    LevelCheckOptions options;
    options.scenes = kFixtures / "scenes";
    options.solutions = solutions;
    options.output = out_.path();
    options.randomRuns = 12;
    return options;
  }

  pf::test::TempDir out_;
};

std::set<std::string> RulesOf(const LevelReport& report) {
  std::set<std::string> rules;
  for (const LevelFailure& f : report.failures) rules.insert(f.rule);
  return rules;
}

LevelRunResult Replay(int level, const std::filesystem::path& moves) {
  pf::ReplayLoadResult loaded = pf::LoadReplay(moves);
  EXPECT_TRUE(loaded.ok) << moves;
  LevelFiles files;
  files.scenes = kFixtures / "scenes";
  return PlayMoves(level, loaded.script, 60 * 6, 60 * 120, files).result;
}

TEST_F(LevelCheckTest, TheSameSolutionAndSeedEndInTheSameState) {
  // Stop half-way, while the hero is still on the move, so the comparison is not just two
  // identical resting states.
  const LevelRunResult first = PlayLevel(3, Solution(3), 150);
  const LevelRunResult second = PlayLevel(3, Solution(3), 150);
  ASSERT_TRUE(first.reachedLevel);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.heroX, second.heroX);  // bit for bit
  EXPECT_EQ(first.heroY, second.heroY);
  EXPECT_EQ(first.coins, second.coins);
}

TEST_F(LevelCheckTest, ASolutionWinsWhereDoingNothingDoesNot) {
  const LevelRunResult solved = PlayLevel(0, Solution(0), 60 * 30);
  const LevelRunResult idle = PlayLevel(0, std::nullopt, 60 * 8);
  EXPECT_TRUE(solved.won);
  EXPECT_FALSE(solved.lost);
  EXPECT_FALSE(idle.won);
  EXPECT_GT(solved.coins, idle.coins);  // the coins on the way were picked up
}

TEST_F(LevelCheckTest, ALevelWithoutASceneNeverStarts) {
  const LevelRunResult missing = PlayLevel(149, std::nullopt, 60);
  EXPECT_FALSE(missing.reachedLevel);
  EXPECT_FALSE(missing.won);
}

TEST_F(LevelCheckTest, APlayOnAStartedLevelEndsAsAFreshStartDoesHoweverManyCameBefore) {
  // What the check finds must be what --try-level shows: each play starts from the state a
  // fresh install reaches, untouched by the plays before it.
  pf::ReplayLoadResult loaded = pf::LoadReplay(kFixtures / "solutions" / "Level 1.jsonl");
  ASSERT_TRUE(loaded.ok);
  LevelFiles files;
  files.scenes = kFixtures / "scenes";
  const LevelRunResult fresh = PlayMoves(1, loaded.script, 60 * 6, 60 * 30, files).result;
  ASSERT_TRUE(fresh.won);
  StartedLevel started(1, files);
  ASSERT_TRUE(started.reached());
  EXPECT_EQ(started.controls().size(), 2u);
  for (int play = 0; play < 2; ++play) {
    bool crashed = true;
    const LevelRunResult again = started.Play(loaded.script, 60 * 6, 60 * 30, crashed);
    EXPECT_FALSE(crashed);
    EXPECT_TRUE(again.won);
    EXPECT_EQ(again.frames, fresh.frames);
    EXPECT_EQ(again.heroX, fresh.heroX);  // bit for bit
    EXPECT_EQ(again.coins, fresh.coins);
  }
}

TEST_F(LevelCheckTest, PlaysRunTogetherComeBackInTheOrderAskedAsEachWouldAlone) {
  pf::ReplayLoadResult loaded = pf::LoadReplay(kFixtures / "solutions" / "Level 1.jsonl");
  ASSERT_TRUE(loaded.ok);
  LevelFiles files;
  files.scenes = kFixtures / "scenes";
  StartedLevel started(1, files);
  ASSERT_TRUE(started.reached());
  pf::ReplayScript nothing;
  pf::ReplayScript walk;
  walk.steps = Walk("left", 60 * 2);
  const pf::ReplayScript* scripts[] = {&loaded.script, &nothing, &walk, &loaded.script};
  std::vector<StartedLevel::Request> requests;
  for (const pf::ReplayScript* s : scripts) requests.push_back({s, 60 * 6, 60 * 30});
  PlaySlots slots(3);
  const std::vector<StartedLevel::Outcome> together = started.PlayAll(requests, &slots);
  ASSERT_EQ(together.size(), requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE("request " + std::to_string(i));
    bool crashed = true;
    const LevelRunResult alone = started.Play(*requests[i].moves, 60 * 6, 60 * 30, crashed);
    EXPECT_FALSE(together[i].crashed);
    EXPECT_EQ(together[i].result.won, alone.won);
    EXPECT_EQ(together[i].result.frames, alone.frames);
    EXPECT_EQ(together[i].result.heroX, alone.heroX);  // bit for bit
  }
  EXPECT_TRUE(together[0].result.won);
  EXPECT_FALSE(together[1].result.won);
  // Every slot is back once the plays are over, and an empty set never waits.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(slots.TryTake());
  EXPECT_FALSE(slots.TryTake());
}

TEST_F(LevelCheckTest, AReportIsTheSameWithOnePlayAtATimeAsWithSeveral) {
  // The soft-lock fixture pays for every way out, the lever one for a toggle thrown back:
  // their probes depend on earlier plays, so a batch must not change what is judged or saved.
  for (int level : {2, 3}) {
    SCOPED_TRACE("fixture level " + std::to_string(level));
    std::vector<std::string> lines;
    std::vector<std::vector<std::string>> saved;
    for (int atOnce : {1, 4}) {
      pf::test::TempDir out;
      LevelCheckOptions options = FixtureOptions();
      options.output = out.path();
      options.randomRuns = 3;
      PlaySlots slots(atOnce);
      const LevelReport report = ExploreLevel(level, options, &slots);
      std::string line = FormatLevelReport(report);
      for (std::size_t at; (at = line.find(out.path().string())) != std::string::npos;)
        line.replace(at, out.path().string().size(), "OUT");
      lines.push_back(line);
      std::vector<std::string> files;
      for (const LevelFailure& f : report.failures) {
        std::ifstream in(f.moves, std::ios::binary);
        files.push_back(f.moves.filename().string() + "\n" +
                        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
      }
      saved.push_back(files);
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(saved[0], saved[1]);
    EXPECT_EQ(lines[0].find("soft-lock") != std::string::npos, level == 2) << lines[0];
  }
}

TEST_F(LevelCheckTest, EachBrokenFixtureFailsItsRuleWithAMoveListThatShowsIt) {
  struct Case {
    int level;
    std::set<std::string> fails;
    bool replayWins;  // what the saved move list of the first expected failure does
  };
  const Case cases[] = {
      {0, {"walk", "step"}, true},
      {1, {"order"}, true},
      {2, {"soft-lock"}, false},
  };
  // Two workers: the reports come back through the pool, in the order asked.
  const std::vector<LevelReport> reports = ExploreLevels({0, 1, 2}, 2, FixtureOptions());
  ASSERT_EQ(reports.size(), 3u);
  for (const Case& c : cases) {
    SCOPED_TRACE("fixture level " + std::to_string(c.level));
    const LevelReport& report = reports[static_cast<std::size_t>(c.level)];
    EXPECT_EQ(report.level, c.level);
    EXPECT_EQ(RulesOf(report), c.fails) << FormatLevelReport(report);
    EXPECT_EQ(report.randomRuns, 12);
    const auto shown = std::find_if(report.failures.begin(), report.failures.end(),
                                    [&](const LevelFailure& f) { return f.rule == *c.fails.begin(); });
    ASSERT_NE(shown, report.failures.end());
    ASSERT_TRUE(std::filesystem::exists(shown->moves)) << shown->what;
    EXPECT_NE(FormatLevelReport(report).find(shown->moves.string()), std::string::npos);
    const LevelRunResult replayed = Replay(c.level, shown->moves);
    EXPECT_EQ(replayed.won, c.replayWins) << shown->what;
    if (!c.replayWins) {
      EXPECT_FALSE(replayed.lost) << "a soft-lock leaves the hero alive";
    }
  }
}

TEST_F(LevelCheckTest, ALeverThrownBackIsNoDeadEndWhileItCanBeThrownAgain) {
  // A random list throws the lever up and down again before the pin: the way out is the
  // lever once more, then the rest of the solution.
  const LevelReport report = ExploreLevel(3, FixtureOptions());
  EXPECT_TRUE(report.failures.empty()) << FormatLevelReport(report);
  EXPECT_EQ(report.randomRuns, 12);
}

TEST_F(LevelCheckTest, TwoButtonsThatUndoEachOtherAreNoDeadEndWhileTheWholeSolutionStillWins) {
  // Level 74's snail: a random list sends it down and straight back up, which leaves the
  // level as it began; only the whole solution, both buttons again, wins from there.
  LevelCheckOptions options = FixtureOptions();
  options.scenes = std::filesystem::path(PINFALL_SOURCE_ASSETS) / "scenes";
  options.solutions = std::filesystem::path(PINFALL_SOURCE_ASSETS) / "solutions";
  options.randomRuns = 30;
  const LevelReport report = ExploreLevel(74, options);
  EXPECT_TRUE(report.failures.empty()) << FormatLevelReport(report);
}

TEST_F(LevelCheckTest, AHeaderAllowingAnyOrderClearsTheOrderRuleAndNothingElseBreaks) {
  pf::test::TempDir solutions;
  std::ifstream in(kFixtures / "solutions" / "Level 1.jsonl");
  std::ofstream(solutions.path() / "Level 1.jsonl") << "{\"level\": {\"orders\": \"any\"}}\n" << in.rdbuf();
  const LevelReport report = ExploreLevel(1, FixtureOptions(solutions.path()));
  EXPECT_TRUE(report.failures.empty()) << FormatLevelReport(report);
  EXPECT_GT(report.randomRuns, 0);
}

TEST_F(LevelCheckTest, AllowedOrdersClearOnlyTheOrdersTheyNameAndAMisspeltOneFails) {
  struct Case {
    const char* header;
    std::set<std::string> fails;
  };
  const Case cases[] = {
      // Swapped, the gates win; all at once they win too, which no list allows.
      {"{\"level\": {\"orders\": [[\"PinB\", \"PinA\"]]}}", {"order"}},
      {"{\"level\": {\"orders\": [[\"PinB\", \"PinC\"]]}}", {"order", "header"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    pf::test::TempDir solutions;
    std::ifstream in(kFixtures / "solutions" / "Level 1.jsonl");
    std::ofstream(solutions.path() / "Level 1.jsonl") << c.header << "\n" << in.rdbuf();
    LevelCheckOptions options = FixtureOptions(solutions.path());
    options.randomRuns = 0;
    const LevelReport report = ExploreLevel(1, options);
    EXPECT_EQ(RulesOf(report), c.fails) << FormatLevelReport(report);
    const bool swappedFails = std::any_of(report.failures.begin(), report.failures.end(), [](const LevelFailure& f) {
      return f.what.find("order PinB, PinA") != std::string::npos;
    });
    EXPECT_EQ(swappedFails, c.fails.count("header") == 1);
  }
}

TEST_F(LevelCheckTest, TheCheckPrintsALinePerLevelAndCountsTheFailures) {
  std::ostringstream out;
  LevelCheckOptions options = FixtureOptions();
  options.randomRuns = 2;
  options.jobs = 1;
  EXPECT_EQ(RunLevelCheck(out, options, 0), 1);
  EXPECT_NE(out.str().find("Level 0: FAIL - walk: holding right for 20 s wins (replay: "), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("1 levels checked, 1 failed"), std::string::npos) << out.str();
}

TEST(LevelRulesTest, TheSolutionHeaderSaysWhatElseTheLevelAllows) {
  struct Case {
    const char* text;
    bool anyOrder;
    std::size_t orders;
    bool timed;
    bool error;
  };
  const Case cases[] = {
      {"{\"step\": \"wait\", \"seconds\": 1}\n", false, 0, false, false},
      {"# a note\n{\"level\": {\"orders\": \"any\"}}\n", true, 0, false, false},
      {"{\"level\": {\"orders\": [[\"PinB\", \"PinA\"], [\"PinA\"]], \"timed\": true}}\n", false, 2, true, false},
      {"{\"level\": {\"orders\": \"some\"}}\n", false, 0, false, true},
      {"{\"level\": {\"timed\": 1}}\n", false, 0, false, true},
      {"{\"level\": {\"order\": \"any\"}}\n", false, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LevelRules rules = ReadLevelRules(c.text);
    EXPECT_EQ(rules.anyOrder, c.anyOrder);
    EXPECT_EQ(rules.orders.size(), c.orders);
    EXPECT_EQ(rules.timed, c.timed);
    EXPECT_EQ(!rules.errors.empty(), c.error);
  }
}

TEST(LevelRulesTest, PlayingReadsPastTheHeaderOnlyOnTheFirstLine) {
  const std::string step = "{\"step\": \"tap\", \"object\": \"PinA\"}\n";
  const pf::ReplayLoadResult first = pf::ParseReplay("{\"level\": {\"timed\": true}}\n" + step);
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(first.script.steps.size(), 1u);
  EXPECT_FALSE(pf::ParseReplay(step + "{\"level\": {\"timed\": true}}\n").ok);
  EXPECT_FALSE(pf::ParseReplay("{\"level\": true}\n" + step).ok);
}

TEST(LevelMovesTest, VariationsKeepWaitsAndWalksAndMoveOnlyTheControls) {
  const MoveList solution = {Wait(30),  TapOn("A"),       Wait(60),   Hold("right"),
                             Wait(100), Release("right"), TapOn("B"), Wait(10)};
  EXPECT_EQ(DescribeMoves(Reordered(solution, {1, 0})),
            "wait 0.5 s, tap B, wait 1.0 s, hold right, wait 1.7 s, release right, tap A, wait 0.2 s");
  EXPECT_EQ(DescribeMoves(Together(solution)),
            "wait 0.5 s, tap A, tap B, wait 1.0 s, hold right, wait 1.7 s, release right, wait 0.2 s");
  EXPECT_EQ(DescribeMoves(Without(solution, 1)),
            "wait 0.5 s, wait 1.0 s, hold right, wait 1.7 s, release right, tap B, wait 0.2 s");
  // Shorter waits never cut a walk short: he must still get where the solution took him.
  const MoveList shorter = ScaledWaits(solution, 0.8);
  EXPECT_EQ(StepFrames(shorter[0]), 24);
  EXPECT_EQ(StepFrames(shorter[4]), 100);
  EXPECT_EQ(StepFrames(ScaledWaits(solution, 1.3)[4]), 130);
  EXPECT_EQ(DescribeMoves(Remaining(solution, {Wait(5), TapOn("B")})),
            "wait 0.5 s, tap A, wait 1.0 s, hold right, wait 1.7 s, release right, wait 0.2 s");
  // A control named again is kept, once, however often it was worked.
  EXPECT_EQ(DescribeMoves(Remaining(solution, {TapOn("A"), TapOn("A"), TapOn("B")}, "A")),
            "wait 0.5 s, tap A, wait 1.0 s, hold right, wait 1.7 s, release right, wait 0.2 s");
}

TEST(LevelMovesTest, AMoveListReadsBackAsTheSameSteps) {
  const std::vector<LevelControl> controls = {{"PinA", {0, 1}, false}, {"Wheel", {1, -1}, true}};
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    const MoveList moves = RandomMoves(controls, seed);
    EXPECT_EQ(FormatMoves(moves), FormatMoves(RandomMoves(controls, seed)));
    const pf::ReplayLoadResult back = pf::ParseReplay(FormatMoves(moves));
    ASSERT_TRUE(back.ok) << FormatMoves(moves);
    EXPECT_EQ(FormatMoves(back.script.steps), FormatMoves(moves));
  }
}

}  // namespace
}  // namespace pinfall
