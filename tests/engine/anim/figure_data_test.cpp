/*
 * Checks how figure texts become animations, events and skins, and how faults in them are
 * reported. ParseFigureData takes the text, a file name for messages and the name the figure is
 * loaded under, and returns the figure together with its errors. A fault does not empty the
 * result, so the faulty texts are checked for both the message and what was kept.
 */
#include "engine/anim/figure_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pf {
namespace {

TEST(AnimFigureData, ReadsAnimationsEventsInTimeOrderAndSkins) {
  const FigureParseResult r = ParseFigureData(R"({
    "figure": "hero", "skins": ["Purple", "Blue"], "defaultSkin": "Blue",
    "animations": [ { "name": "walk", "duration": 0.8,
                      "events": [ { "name": "b", "time": 0.6 }, { "name": "a", "time": 0.2 } ] },
                    { "name": "idle", "duration": 1.6 } ] })",
                                              "hero.json", "hero");
  EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
  const AnimationData* walk = r.figure.FindAnimation("walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_FLOAT_EQ(walk->duration, 0.8f);
  ASSERT_EQ(walk->events.size(), 2u);
  // The text lists b (0.6) before a (0.2); reading sorts the events by time.
  EXPECT_EQ(walk->events[0].name, "a");
  EXPECT_EQ(walk->events[1].name, "b");
  // An explicit default wins over the first listed skin, which is Purple here.
  EXPECT_EQ(r.figure.defaultSkin, "Blue");
  EXPECT_TRUE(r.figure.HasSkin("Purple"));
  EXPECT_EQ(r.figure.FindAnimation("run"), nullptr);
}

TEST(AnimFigureData, BadEntriesAreReportedWithTheirPlaceAndLeftOut) {
  const struct {
    const char* json;
    const char* message;  // part of the one expected error
    // Tells whether a fault costs the whole animation or just a part of it: a bad duration or
    // event keeps the animation, a missing name drops it, and of two with the same name one stays.
    int animationsKept;
  } kCases[] = {
      {"[1, 2]", "f.json: not a JSON object", 0},
      {R"({"animations": [ { "name": "a", "duration": -1 } ]})", "animation 'a': \"duration\" must be", 1},
      {R"({"animations": [ { "name": "a", "duration": "long" } ]})", "animation 'a': \"duration\" must be", 1},
      {R"({"animations": [ { "duration": 1 } ]})", "animation 0: expected an object with a non-empty \"name\"", 0},
      {R"({"animations": [ { "name": "a", "duration": 1 }, { "name": "a", "duration": 2 } ]})", "listed twice", 1},
      {R"({"animations": [ { "name": "a", "duration": 1, "events": [ { "name": "e", "time": 3 } ] } ]})",
       "event 0 'e': time 3 lies outside 0..1", 1},
      {R"({"animations": [ { "name": "a", "duration": 1, "loop": true } ]})", "unknown key \"loop\"", 1},
      {R"({"skins": ["A", "A"], "animations": []})", "skin 'A' is listed twice", 0},
      {R"({"skins": ["A"], "defaultSkin": "B", "animations": []})", "\"defaultSkin\" must name one of the listed skins",
       0},
      {R"({"figure": "other", "animations": []})", "declares figure 'other' but is loaded as 'f'", 0},
      {R"({"skins": []})", "\"animations\" must be an array", 0},
  };
  for (const auto& c : kCases) {
    const FigureParseResult r = ParseFigureData(c.json, "f.json", "f");
    ASSERT_EQ(r.errors.size(), 1u) << c.json;
    EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
    EXPECT_EQ(static_cast<int>(r.figure.animations.size()), c.animationsKept) << c.json;
    EXPECT_EQ(r.figure.name, "f") << "the name skeletons ask for is kept";
  }
}

TEST(AnimFigureData, TheShippedFiguresReadWithoutProblems) {
  const std::filesystem::path folder = std::filesystem::path(PINFALL_SOURCE_ASSETS) / "art" / "anim";
  int figures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    // A controller file also has the extension ".json", so its longer suffix must be excluded by
    // name.
    if (entry.path().extension() != ".json" || file.ends_with(".controller.json")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const FigureParseResult r = ParseFigureData(text.str(), file, entry.path().stem().string());
    EXPECT_TRUE(r.ok()) << r.errors.front();
    // An empty "animations" array is not an error to the parser, so ok() alone would let such a
    // figure through.
    EXPECT_FALSE(r.figure.animations.empty()) << file;
    ++figures;
  }
  // Fails when the folder holds no figure files and the loop has checked nothing.
  EXPECT_GT(figures, 0);
}

}  // namespace
}  // namespace pf
