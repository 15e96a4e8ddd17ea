/*
 * Feeds small JSON documents to a fresh SpriteLibrary and checks both what it keeps and what it
 * logs. LoadJson returns how many sprites it added, Find turns a name into an id, and Get turns
 * the id into a Sprite pointer that is null when the id names nothing. Bad input costs as little
 * as possible: a single shape, a border, one sprite, or the whole document when it cannot be
 * parsed. LogCapture collects the messages, which start with the source name passed to LoadJson.
 */
#include "engine/render/sprite_library.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/render/render_fixture.h"

namespace pf {
namespace {

TEST(RenderSpriteLibraryTest, ABrokenShapeIsReportedWithFileSpriteAndShapeAndTheRestStillLoads) {
  test::QuietErrors quiet;
  LogCapture log;
  SpriteLibrary library;
  const int added = library.LoadJson(R"({ "sprites": { "crate": { "box": [10, 10], "shapes": [
      { "type": "rect", "min": [0, 0], "max": [10, 10], "fill": "#AA7744" },
      { "type": "hexagon", "center": [5, 5] },
      { "type": "circle", "center": [5, 5] },
      { "type": "circle", "center": [5, 5], "radius": 2, "fill": "#GG0000" },
      { "type": "circle", "center": [5, 5], "radius": 2, "stroke": "#000000" },
      { "type": "circle", "center": [5, 5], "radius": 3, "fill": "#FFFFFF80" } ] } } })",
                                     "art/crate.json");
  EXPECT_EQ(added, 1);
  const Sprite* crate = library.Get(library.Find("crate"));
  ASSERT_NE(crate, nullptr);
  // Only shapes 0 and 5 survive, and the kept shapes close up, so shapes[1] is the sixth entry of
  // the document. The messages checked below count positions in the document instead, which is why
  // they name shapes 1 to 4.
  ASSERT_EQ(crate->shapes.size(), 2u);
  // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(crate->shapes[1].fill.color.a, 128.0f / 255.0f, 1e-4f);
  EXPECT_TRUE(log.Contains("art/crate.json: sprite 'crate', shape 1: unknown shape type \"hexagon\""));
  EXPECT_TRUE(log.Contains("art/crate.json: sprite 'crate', shape 2: \"circle\" needs \"radius\""));
  EXPECT_TRUE(log.Contains("shape 3: a fill must be"));
  EXPECT_TRUE(log.Contains("shape 4: \"stroke\" needs a colour and \"strokeWidth\""));
}

struct DocumentCase {
  const char* name;
  const char* json;
  int added;
  const char* logged;  // "" = nothing at all
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as DocumentCase. Without it a failing case would be printed as the raw bytes of its
// pointers.
void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.name; }

class RenderSpriteDocumentTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(RenderSpriteDocumentTest, BadDocumentsAreReportedAndLoadWhatTheyCan) {
  const DocumentCase& c = GetParam();
  test::QuietErrors quiet;
  LogCapture log;
  SpriteLibrary library;
  EXPECT_EQ(library.LoadJson(c.json, "doc.json"), c.added);
  // Looks at the first character, so logged must point to a string and may not be null.
  if (*c.logged) {
    EXPECT_TRUE(log.Contains(c.logged)) << (log.lines().empty() ? "" : log.lines()[0].message);
  } else {
    EXPECT_TRUE(log.lines().empty());
  }
}

// Each case's name becomes part of the test's name, so names must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    RenderDocuments, RenderSpriteDocumentTest,
    ::testing::Values(DocumentCase{"NotJson", "{ sprites: ", 0, "doc.json: not valid JSON"},
                      DocumentCase{"NotArtIsSkippedQuietly", R"({ "figure": "hero", "animations": [] })", 0, ""},
                      DocumentCase{"SpritesNotAnObject", R"({ "sprites": [] })", 0, "\"sprites\" must be an object"},
                      DocumentCase{"NegativeSize", R"({ "sprites": { "a": { "size": [-1, 1], "shapes": [] } } })", 0,
                                   "sprite 'a': \"size\" must be [w, h] world units, positive"},
                      DocumentCase{"NoShapes", R"({ "sprites": { "a": { "size": [1, 1] } } })", 0, "needs \"shapes\""},
                      DocumentCase{"BadBorderIsDroppedButTheSpriteStays",
                                   R"({ "sprites": { "a": { "border": [1, 2], "shapes": [] } } })", 1,
                                   "\"border\" must be"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(RenderSpriteLibraryTest, ASecondDefinitionOfANameIsRefusedAndTheFirstStays) {
  test::QuietErrors quiet;
  LogCapture log;
  SpriteLibrary library;
  library.LoadJson(R"({ "sprites": { "a": { "size": [1, 1], "shapes": [] } } })", "one.json");
  // The return value counts new sprites only, so a refused duplicate gives 0 although the document
  // itself is valid.
  EXPECT_EQ(library.LoadJson(R"({ "sprites": { "a": { "size": [5, 5], "shapes": [] } } })", "two.json"), 0);
  EXPECT_EQ(library.Get(library.Find("a"))->size, (Vec2{1, 1}));
  EXPECT_TRUE(log.Contains("two.json: sprite 'a': defined twice"));
}

TEST(RenderSpriteLibraryTest, ALinearFillRunsFromTheShapesTopToItsBottomUnlessToldOtherwise) {
  SpriteLibrary library;
  library.LoadJson(R"({ "sprites": { "g": { "box": [10, 10], "shapes": [
      { "type": "rect", "min": [0, 2], "max": [10, 8], "fill": { "linear": ["#FFFFFF", "#000000"] } },
      { "type": "rect", "min": [0, 0], "max": [10, 10], "fill": { "linear": [[1, 0, 0], [0, 0, 1]], "from": [0, 0], "to": [10, 0] } },
      { "type": "rect", "min": [0, 0], "max": [10, 10], "fill": { "stripes": ["#FFFFFF", "#000000"], "period": 4, "axis": "y" } } ] } } })",
                   "g.json");
  const Sprite* g = library.Get(library.Find("g"));
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->shapes.size(), 3u);
  EXPECT_EQ(g->shapes[0].fill.kind, Paint::Kind::Linear);
  // With y pointing up, the top of a rect from y = 2 to y = 8 is y = 8, so the default gradient
  // starts there and ends at y = 2.
  EXPECT_EQ(g->shapes[0].fill.from, (Vec2{0, 8}));
  EXPECT_EQ(g->shapes[0].fill.to, (Vec2{0, 2}));
  // A colour given as three numbers gets alpha 1.
  EXPECT_EQ(g->shapes[1].fill.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(g->shapes[1].fill.to, (Vec2{10, 0}));
  EXPECT_EQ(g->shapes[2].fill.kind, Paint::Kind::Stripes);
  // For stripes, to holds the direction in which they repeat, here the unit vector of the "y"
  // axis, rather than an end point.
  EXPECT_EQ(g->shapes[2].fill.to, (Vec2{0, 1}));
  EXPECT_EQ(g->shapes[2].fill.period, 4);
}

TEST(RenderSpriteLibraryTest, AnUnknownNameIsLoggedOnceHoweverOftenItIsResolved) {
  test::QuietErrors quiet;
  LogCapture log;
  SpriteLibrary library;
  // Resolve reports an unknown name and Find stays silent, so Find suits a caller that only wants
  // to know whether a sprite exists.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(library.Resolve("ghost").IsValid());
  EXPECT_FALSE(library.Find("other").IsValid());
  EXPECT_EQ(log.Count("unknown sprite 'ghost'"), 1);
  EXPECT_FALSE(log.Contains("other"));
  EXPECT_EQ(library.Get(SpriteId{}), nullptr);
  EXPECT_EQ(library.Get(SpriteId{99}), nullptr);
}

TEST(RenderSpriteLibraryTest, AMissingArtFolderIsReportedAndLoadsNothing) {
  test::QuietErrors quiet;
  LogCapture log;
  SpriteLibrary library;
  EXPECT_EQ(library.LoadFolder("/nonexistent/pinfall/art"), 0);
  EXPECT_TRUE(log.Contains("art folder not found: /nonexistent/pinfall/art"));
}

}  // namespace
}  // namespace pf
