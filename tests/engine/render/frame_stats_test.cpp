/*
 * Tests the frame timing summary: first the percentile by itself, then the whole printed text.
 * Times go in as seconds and come out as milliseconds, for the run and then for each scene in the
 * order first seen.
 */
#include "engine/render/frame_stats.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pf {
namespace {

TEST(FrameStatsTest, ThePercentileIsTheNearestRank) {
  struct Case {
    std::vector<double> values;
    double p99;
  };
  std::vector<double> hundred;
  // Filled from high to low, so the percentile cannot count on sorted input.
  for (int i = 100; i >= 1; --i) hundred.push_back(i);
  std::vector<double> twoHundred;
  for (int i = 1; i <= 200; ++i) twoHundred.push_back(i);
  // The rank is 0.99 * n rounded up: 99 of 100, 198 of 200, and 3.96 becomes 4 of 4, which picks
  // the 50. No values give 0.
  const Case cases[] = {{{}, 0}, {{7}, 7}, {hundred, 99}, {twoHundred, 198}, {{1, 1, 1, 50}, 50}};
  for (const Case& c : cases) EXPECT_EQ(FrameStats::Percentile99(c.values), c.p99) << c.values.size() << " values";
}

TEST(FrameStatsTest, ASummaryGivesTheRunAndEachSceneApart) {
  FrameStats stats;
  stats.AddFrame(1, 1, true, "Ignored");  // not yet switched on
  stats.Enable();
  for (int i = 0; i < 3; ++i) stats.AddFrame(0.001, 0.010, true, "Loading");
  // An undrawn frame still counts in the draw mean: (3 * 10 + 0 + 4) / 5 = 6.8 for the run and (0
  // + 4) / 2 = 2 for this scene.
  stats.AddFrame(0.002, 0, false, "Level 1");
  stats.AddFrame(0.002, 0.004, true, "Level 1");
  std::ostringstream out;
  stats.Print(out);
  EXPECT_EQ(out.str(),
            "frames 5 (drawn 4)\n"
            "simulate ms per frame: mean 1.400, p99 2.000\n"
            "draw ms per frame: mean 6.800, p99 10.000\n"
            "scene 'Loading': frames 3 (drawn 3)\n"
            "simulate ms per frame: mean 1.000, p99 1.000\n"
            "draw ms per frame: mean 10.000, p99 10.000\n"
            "scene 'Level 1': frames 2 (drawn 1)\n"
            "simulate ms per frame: mean 2.000, p99 2.000\n"
            "draw ms per frame: mean 2.000, p99 4.000\n");
}

}  // namespace
}  // namespace pf
