/*
 * Exercises the reading of controller texts and the sampling of animation curves without creating
 * an engine or a world. ParseAnimatorController takes the text, a file name and a controller name,
 * and returns the controller next to a list of errors, so a test can look at either. The cases go
 * from a hand-built curve through a correct text and a table of faulty ones to the controller
 * files in the asset folder.
 */
#include "engine/anim/animator_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pf {
namespace {

TEST(AnimAnimatorController, CurvesHoldBeforeTheFirstKeyAndAfterTheLastAndRunStraightBetween) {
  AnimationCurve c;
  // Two keys share time 0.3 and so make a jump: the segment before it ends at 4, the one after it
  // starts at 10. Time 0.2 gives 2 + 0.5 * (4 - 2) = 3, and 0.4 gives 10 + 0.5 * (0 - 10) = 5.
  c.keys = {{0.1f, 2.0f}, {0.3f, 4.0f}, {0.3f, 10.0f}, {0.5f, 0.0f}};
  const struct {
    float time, value;
  } kCases[] = {{0.0f, 2.0f}, {0.1f, 2.0f}, {0.2f, 3.0f}, {0.4f, 5.0f}, {0.5f, 0.0f}, {9.0f, 0.0f}};
  for (const auto& k : kCases) EXPECT_NEAR(c.Evaluate(k.time), k.value, 1e-5f) << "t = " << k.time;
}

TEST(AnimAnimatorController, ReadsStatesEventsArgumentsAndWhichPropertiesAreAnimated) {
  const ControllerParseResult r = ParseAnimatorController(R"({
    "controller": "c", "defaultState": "A",
    "states": [
      { "name": "A", "duration": 0.5, "next": "B", "curves": { "alpha": [[0, 0], [0.5, 1]] },
        "events": [ { "time": 0.4, "call": "Late" }, { "time": 0.1, "call": "Count", "arg": 3 },
                    { "time": 0.2, "call": "Say", "arg": "hi" }, { "time": 0.3, "call": "Set", "arg": true },
                    { "time": 0.35, "call": "Move", "arg": 0.25 } ] },
      { "name": "B", "duration": 1, "loop": true, "curves": { "x": [[0, 0], [1, 1]] } } ] })",
                                                          "c.controller.json", "c");
  ASSERT_TRUE(r.ok()) << r.errors.front();
  const AnimatorState* a = r.controller.FindState("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->next, "B");
  ASSERT_EQ(a->events.size(), 5u);
  // The text lists Late (0.4) first, but events come out sorted by time: Count, Say, Set, Move,
  // Late.
  EXPECT_EQ(a->events[0].call, "Count");
  EXPECT_EQ(a->events[0].argKind, ArgKind::Int);
  EXPECT_EQ(a->events[0].arg.i, 3);
  EXPECT_EQ(a->events[1].argKind, ArgKind::String);
  EXPECT_EQ(a->events[1].argText, "hi");
  EXPECT_EQ(a->events[2].argKind, ArgKind::Bool);
  EXPECT_EQ(a->events[3].argKind, ArgKind::Float);
  EXPECT_EQ(a->events[4].call, "Late");
  EXPECT_EQ(a->events[4].argKind, ArgKind::None);
  EXPECT_EQ(r.controller.defaultState, "A");
  // The mask joins the curves of both states, one bit per property: alpha comes from A and x from
  // B.
  EXPECT_EQ(r.controller.animatedMask,
            (1u << static_cast<int>(AnimatedProperty::Alpha)) | (1u << static_cast<int>(AnimatedProperty::X)));
}

TEST(AnimAnimatorController, BadEntriesAreReportedWithTheirPlaceAndLeftOut) {
  const struct {
    const char* json;
    const char* message;
  } kCases[] = {
      {R"({"states": [ { "name": "A", "duration": 1, "curves": { "size": [[0, 1]] } } ]})",
       "state 'A': unknown curve property \"size\""},
      {R"({"states": [ { "name": "A", "duration": 1, "curves": { "x": [[0.5, 1], [0.2, 2]] } } ]})",
       "curve \"x\" key 1: times must not decrease"},
      {R"({"states": [ { "name": "A", "duration": 1, "curves": { "x": [[0, "a"]] } } ]})",
       "curve \"x\" key 0: expected [time, value]"},
      {R"({"states": [ { "name": "A", "duration": 1, "next": "Z" } ]})", "\"next\" names no state ('Z')"},
      {R"({"states": [ { "name": "A", "duration": 1, "loop": true, "next": "A" } ]})", "a looping state never ends"},
      {R"({"states": [ { "name": "A", "duration": 1, "events": [ { "time": 0.5 } ] } ]})",
       "event 0: expected an object with a non-empty \"call\""},
      {R"({"states": [ { "name": "A", "duration": 1, "events": [ { "time": 0.5, "call": "F", "arg": [1] } ] } ]})",
       "\"arg\" must be a bool, a number or a text"},
      {R"({"defaultState": "Q", "states": []})", "\"defaultState\" must name one of the states"},
  };
  for (const auto& c : kCases) {
    const ControllerParseResult r = ParseAnimatorController(c.json, "c.controller.json", "c");
    // Each text holds a single fault, so a second error would mean that one fault is reported
    // twice.
    ASSERT_EQ(r.errors.size(), 1u) << c.json;
    EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
  }
}

TEST(AnimAnimatorController, TheShippedControllersReadWithoutProblems) {
  const std::filesystem::path folder = std::filesystem::path(PINFALL_SOURCE_ASSETS) / "art" / "anim";
  int controllers = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    if (!file.ends_with(".controller.json")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // Cutting the whole suffix turns "popup.controller.json" into "popup"; path::stem() would
    // leave "popup.controller".
    const ControllerParseResult r =
        ParseAnimatorController(text.str(), file, file.substr(0, file.size() - std::string(".controller.json").size()));
    EXPECT_TRUE(r.ok()) << r.errors.front();
    ++controllers;
  }
  // Without this count a folder with no controller files would pass unchecked.
  EXPECT_GT(controllers, 0);
}

}  // namespace
}  // namespace pf
