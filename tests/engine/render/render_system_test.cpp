/*
 * Draws small scenes without a window and checks the result by reading single pixels back. Scenes
 * are built from the inline art, changed through the returned component references, drawn with
 * Draw and probed with At, which reads the last picture drawn, so a change to the scene is
 * invisible until the next draw. With the default target one world unit is ten pixels, the origin
 * is at pixel (45, 80), and world y runs up while rows run down. Draw sources are locals
 * registered by pointer, so the tests remove them before they go out of scope.
 */
#include "engine/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/draw_source.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace pf {
namespace {

constexpr Color kRed = Color::FromRgb(0xFF0000);
constexpr Color kBlue = Color::FromRgb(0x0000FF);
constexpr Color kGrey = Color::FromRgb(0x808080);
// No sprite in the inline art uses this colour, so finding it means the placeholder was drawn.
constexpr Color kMagenta = Color::FromRgb(0xFF00FF);

// The shapes are given in box units and the whole box is mapped to size in world units: "red"
// turns a 1 x 1 box into 2 x 2 units, or 20 x 20 pixels. In "frame" ten box units cover one world
// unit, so its border of 2 is 0.2 units. Sprites without a pivot are centred on their object,
// while "tile" hangs from its bottom-left corner. The pixel numbers in the tests follow from these
// sizes.
constexpr std::string_view kArt = R"({ "sprites": {
  "red":  { "box": [1, 1], "size": [2, 2], "shapes": [ { "type": "rect", "min": [0, 0], "max": [1, 1], "fill": "#FF0000" } ] },
  "blue": { "box": [1, 1], "size": [2, 2], "shapes": [ { "type": "rect", "min": [0, 0], "max": [1, 1], "fill": "#0000FF" } ] },
  "wide": { "box": [1, 1], "size": [8, 2], "shapes": [ { "type": "rect", "min": [0, 0], "max": [1, 1], "fill": "#FF0000" } ] },
  "frame": { "box": [10, 10], "size": [1, 1], "border": [2, 2, 2, 2], "shapes": [
      { "type": "rect", "min": [0, 0], "max": [10, 10], "fill": "#808080" },
      { "type": "rect", "min": [0, 0], "max": [2, 2], "fill": "#FF0000" },
      { "type": "rect", "min": [8, 8], "max": [10, 10], "fill": "#0000FF" } ] },
  "belt": { "box": [4, 1], "size": [4, 1], "shapes": [
      { "type": "rect", "min": [0, 0], "max": [4, 1], "fill": { "stripes": ["#FF0000", "#0000FF"], "period": 2 } } ] },
  "tile": { "box": [2, 1], "size": [2, 1], "pivot": [0, 0], "shapes": [
      { "type": "rect", "min": [0, 0], "max": [1, 1], "fill": "#FF0000" },
      { "type": "rect", "min": [1, 0], "max": [2, 1], "fill": "#0000FF" } ] }
} })";

class RenderSystemTest : public test::RenderFixture {
 protected:
  // The base constructor has already made the render system with art loading off, so the tests see
  // these sprites and none of the starter art.
  RenderSystemTest() { LoadArt(kArt); }

  // Returns the live component, so a test can go on changing it between draws. The name is not
  // checked here; an unknown one shows up as the placeholder when drawn.
  SpriteRenderer& AddSprite(const char* sprite, Vec2 at = {0, 0}) {
    GameObject& o = world().CreateObject(sprite);
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    return r;
  }
};

TEST_F(RenderSystemTest, AScreenshotThatCannotBeWrittenWhollyIsAFailureAndLeavesNoPartialFile) {
  // On Linux every write to this device fails as if the disk were full, which gives a write error
  // without filling a real disk.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  AddSprite("red");
  engine().RequestRender();
  engine().Step();
  LogCapture log;
  EXPECT_FALSE(render().SaveScreenshot("/dev/full"));
  EXPECT_TRUE(log.Contains("screenshot /dev/full failed"));
  EXPECT_FALSE(log.Contains("screenshot saved"));

  // A good write replaces the file in one step and leaves nothing beside it.
  const std::filesystem::path file = dir_.path() / "shot.png";
  // The second save meets an existing file, so replacing is covered as well as creating.
  ASSERT_TRUE(render().SaveScreenshot(file));
  ASSERT_TRUE(render().SaveScreenshot(file));
  // Matching by prefix also counts a leftover temporary file that extends the name, such as
  // shot.png.tmp, which would make the count 2.
  EXPECT_EQ(std::count_if(std::filesystem::directory_iterator(dir_.path()), std::filesystem::directory_iterator(),
                          [](const auto& e) { return e.path().filename().string().starts_with("shot.png"); }),
            1);
}

TEST_F(RenderSystemTest, AHeadlessScreenshotShowsTheRedBoxAtTheCentreAndTheBackgroundElsewhere) {
  AddSprite("red");  // 2 x 2 units = 20 x 20 pixels around (45, 80)
  engine().RequestRender();
  engine().Step();

  // Nothing here creates the "shots" folder, so the save has to make it.
  const std::filesystem::path file = dir_.path() / "shots" / "tiny.png";
  ASSERT_TRUE(render().SaveScreenshot(file));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loaded surface has whatever format the PNG decoder chose. Converting it gives one 32-bit
  // ARGB word per pixel, which the lambda below relies on; the result is a separate surface, so
  // the loaded one can be freed first.
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(png->w, 90);
  ASSERT_EQ(png->h, 160);
  auto pixel = [&](int x, int y) {
    // The pitch is the length of a row in bytes and may include padding, so the row step is pitch
    // / 4 rather than the width.
    return UnpackArgb(static_cast<const std::uint32_t*>(png->pixels)[y * (png->pitch / 4) + x]);
  };
  struct Probe {
    int x, y;
    Color expected;
  };
  const Probe probes[] = {
      {45, 80, kRed},       {35, 70, kRed},        {54, 89, kRed},  // centre and inner corners
      {34, 80, test::kSky}, {55, 80, test::kSky},                   // just left and right of it
      {45, 69, test::kSky}, {45, 90, test::kSky},                   // just above and below
      {2, 2, test::kSky},   {87, 157, test::kSky},                  // far corners
  };
  for (const Probe& p : probes)
    EXPECT_TRUE(test::Near(pixel(p.x, p.y), p.expected)) << "pixel (" << p.x << ", " << p.y << ")";
  SDL_FreeSurface(png);
}

// Uses Step instead of the fixture's Draw, because Draw renders directly and would bypass the
// request being tested.
TEST_F(RenderSystemTest, HeadlessFramesDrawOnlyWhenARenderIsRequested) {
  AddSprite("red");
  engine().Step();
  EXPECT_EQ(render().stats().framesDrawn, 0u);
  engine().RequestRender();
  engine().Step();
  EXPECT_EQ(render().stats().framesDrawn, 1u);
  EXPECT_TRUE(test::Near(At(45, 80), kRed));
}

// One pair of overlapping sprites: A is red and created first, B is blue and created second. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct SortCase {
  const char* name;
  const char* layerA;
  int orderA;
  float zA;
  const char* layerB;
  int orderB;
  float zB;
  Color top;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class RenderSortTest : public RenderSystemTest, public ::testing::WithParamInterface<SortCase> {};

// Both sprites cover the same 20 x 20 pixels, so the centre shows whichever was drawn last.
// Together the cases fix the order of comparison: layer, then order, then depth, then creation. A
// smaller z is nearer, yet in OrderBeatsDepth red at z -5 with order 0 still loses to blue at z 0
// with order 1.
TEST_P(RenderSortTest, TheHigherLayerOrderOrNearerDepthDrawsOnTop) {
  const SortCase& c = GetParam();
  SpriteRenderer& a = AddSprite("red");
  SpriteRenderer& b = AddSprite("blue");
  a.sortingLayer = c.layerA;
  a.order = c.orderA;
  a.transform().SetLocalZ(c.zA);
  b.sortingLayer = c.layerB;
  b.order = c.orderB;
  b.transform().SetLocalZ(c.zB);
  Draw();
  EXPECT_TRUE(test::Near(At(45, 80), c.top));
}

INSTANTIATE_TEST_SUITE_P(
    RenderSortCases, RenderSortTest,
    ::testing::Values(SortCase{"TiesGoToTheLaterRenderer", "Default", 0, 0, "Default", 0, 0, kBlue},
                      SortCase{"HigherOrderWins", "Default", 5, 0, "Default", 1, 0, kRed},
                      SortCase{"NegativeOrderLoses", "Default", -3, 0, "Default", 0, 0, kBlue},
                      SortCase{"HigherLayerBeatsAnyOrder", "Foreground", 0, 0, "Default", 100, 0, kRed},
                      SortCase{"LowerLayerLosesToDefault", "Background", 50, 0, "Default", 0, 0, kBlue},
                      SortCase{"NearerDepthWinsAtEqualOrder", "Default", 0, -1, "Default", 0, 0, kRed},
                      SortCase{"OrderBeatsDepth", "Default", 0, -5, "Default", 1, 0, kBlue}),
    [](const auto& c) { return std::string(c.param.name); });

struct MaskCase {
  const char* name;
  MaskInteraction interaction;
  bool maskInScene;
  Color insideMask;   // pixel (20, 80), under the mask
  Color outsideMask;  // pixel (60, 80), beside it
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class RenderMaskTest : public RenderSystemTest, public ::testing::WithParamInterface<MaskCase> {};

// The mask is 4 units wide around x -2.5, which is pixel 45 - 25 = 20, so it covers x 0..40. Both
// probes lie on the sprite, and a sky colour at either one can only come from masking.
TEST_P(RenderMaskTest, ASpriteShowsInsideOrOutsideTheMaskAsItsInteractionSays) {
  const MaskCase& c = GetParam();
  SpriteRenderer& wide = AddSprite("wide");  // pixels x 5..85, rows 70..90
  wide.maskInteraction = c.interaction;
  if (c.maskInScene) {
    GameObject& m = world().CreateObject("mask");
    m.transform().SetPosition({-2.5f, 0});
    m.AddComponent<SpriteMask>().size = {4, 16};  // pixels x 0..40, the whole height
  }
  Draw();
  EXPECT_TRUE(test::Near(At(20, 80), c.insideMask));
  EXPECT_TRUE(test::Near(At(60, 80), c.outsideMask));
}

// The last two cases have no mask in the scene. That counts as being outside everywhere: a sprite
// visible inside vanishes, and one visible outside is drawn whole.
INSTANTIATE_TEST_SUITE_P(
    RenderMaskCases, RenderMaskTest,
    ::testing::Values(MaskCase{"NoInteraction", MaskInteraction::None, true, kRed, kRed},
                      MaskCase{"VisibleInside", MaskInteraction::VisibleInsideMask, true, kRed, test::kSky},
                      MaskCase{"VisibleOutside", MaskInteraction::VisibleOutsideMask, true, test::kSky, kRed},
                      MaskCase{"InsideWithNoMaskShowsNothing", MaskInteraction::VisibleInsideMask, false, test::kSky,
                               test::kSky},
                      MaskCase{"OutsideWithNoMaskShowsAll", MaskInteraction::VisibleOutsideMask, false, kRed, kRed}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(RenderSystemTest, ASlicedSpriteKeepsItsCornersAtTheirSizeWhileTheMiddleStretches) {
  SpriteRenderer& r = AddSprite("frame");
  r.drawMode = SpriteDrawMode::Sliced;
  r.size = {6, 4};  // pixels x 15..75, rows 60..100; corners stay 0.2 units = 2 pixels
  Draw();
  // The red corner covers columns 15 and 16 and rows 98 and 99. The probes take its outermost and
  // innermost pixels, then the first grey pixel beyond it in each direction.
  EXPECT_TRUE(test::Near(At(15, 99), kRed));
  EXPECT_TRUE(test::Near(At(16, 98), kRed));
  EXPECT_TRUE(test::Near(At(17, 99), kGrey)) << "a stretched corner would reach past two pixels";
  EXPECT_TRUE(test::Near(At(15, 97), kGrey));
  EXPECT_TRUE(test::Near(At(74, 60), kBlue));
  EXPECT_TRUE(test::Near(At(73, 61), kBlue));
  EXPECT_TRUE(test::Near(At(72, 60), kGrey));
  EXPECT_TRUE(test::Near(At(45, 80), kGrey));
  EXPECT_TRUE(test::Near(At(14, 80), test::kSky));
  EXPECT_TRUE(test::Near(At(75, 80), test::kSky));
}

TEST_F(RenderSystemTest, ASimpleSpriteIgnoresTheDrawSizeAndStretchesWithItsTransform) {
  SpriteRenderer& r = AddSprite("frame");
  r.size = {6, 4};
  r.transform().SetLocalScale({6, 4});  // same rectangle as the sliced case, stretched corners
  Draw();
  // The same pixel is grey in the sliced case. Here the scale of 6 widens the 2-pixel corner to 12
  // pixels, x 15..27, so it is red.
  EXPECT_TRUE(test::Near(At(17, 99), kRed));
}

TEST_F(RenderSystemTest, ATiledSpriteRepeatsItsTileAndCutsItAtTheFarEdge) {
  SpriteRenderer& r = AddSprite("tile");  // a 2 x 1 tile: red half then blue half, pivot bottom-left
  r.drawMode = SpriteDrawMode::Tiled;
  r.size = {5, 1};  // pixels x 45..95 (cut at the target), rows 70..80
  r.transform().SetPosition({0, 0});
  Draw();
  const struct {
    int x;
    Color c;
  } expected[] = {{50, kRed}, {60, kBlue}, {70, kRed}, {80, kBlue}, {89, kRed}};
  // Each half tile is 10 pixels: red from 45, blue from 55, red from 65, blue from 75, red from
  // 85. The sprite's far edge at 95 is off the 90-pixel target, so the cut is checked after moving
  // it left.
  for (const auto& e : expected) EXPECT_TRUE(test::Near(At(e.x, 75), e.c)) << "x " << e.x;
  // Size 5 stops in the middle of the third tile's red half: the blue half is cut away.
  r.transform().SetPosition({-3, 0});  // pixels 15..65
  // The third tile now starts at 15 + 40 = 55. Its red half ends at 65 with the sprite, and pixel
  // 66 is where its blue half would have begun.
  Draw();
  EXPECT_TRUE(test::Near(At(62, 75), kRed));
  EXPECT_TRUE(test::Near(At(66, 75), test::kSky));
}

TEST_F(RenderSystemTest, AFlippedSpriteMirrorsAroundItsPivot) {
  SpriteRenderer& r = AddSprite("tile");  // red left of blue, pivot at the bottom-left corner
  r.flipX = true;                         // now spans x -2..0: blue at -2..-1, red at -1..0
  Draw();
  EXPECT_TRUE(test::Near(At(28, 75), kBlue));
  EXPECT_TRUE(test::Near(At(40, 75), kRed));
  // An unflipped sprite would show its red half here, at x 45..55, so sky proves that it moved to
  // the other side of the pivot and was not just mirrored in place.
  EXPECT_TRUE(test::Near(At(50, 75), test::kSky));
}

TEST_F(RenderSystemTest, TheMaterialOffsetScrollsTheStripePatternByWholePeriods) {
  SpriteRenderer& belt = AddSprite("belt");  // bands 1 unit wide: red over box x 0..1, blue 1..2, ...
  const int x = 50;                          // world x 0.5: box x 2.5, in a red band
  Draw();
  EXPECT_TRUE(test::Near(At(x, 80), kRed));
  // A shift of one band in either direction lands on blue, so this shows that the pattern moves
  // but not which way.
  belt.materialOffset = {0.5f, 0};  // half a period: the bands move one unit
  Draw();
  EXPECT_TRUE(test::Near(At(x, 80), kBlue));
  belt.materialOffset = {1.0f, 0.7f};  // a whole period along the bands' axis; across it, nothing
  Draw();
  EXPECT_TRUE(test::Near(At(x, 80), kRed));
}

TEST_F(RenderSystemTest, AnUnknownSpriteDrawsTheMagentaPlaceholderAndIsLoggedOnce) {
  test::QuietErrors quiet;
  LogCapture log;
  AddSprite("no-such-sprite");
  Draw();
  // The second draw is what tests the logging: the name is reported once, not once per picture.
  Draw();
  EXPECT_TRUE(test::Near(At(45, 80), kMagenta));
  EXPECT_EQ(log.Count("unknown sprite 'no-such-sprite'"), 1);
}

TEST_F(RenderSystemTest, ADisabledOrDestroyedRendererStopsDrawing) {
  SpriteRenderer& r = AddSprite("red");
  r.SetEnabled(false);
  Draw();
  EXPECT_TRUE(test::Near(At(45, 80), test::kSky));
  r.SetEnabled(true);
  Draw();
  EXPECT_TRUE(test::Near(At(45, 80), kRed));
  r.gameObject().SetActive(false);
  Draw();
  EXPECT_TRUE(test::Near(At(45, 80), test::kSky));
  // Made active again first, so that the sprite's disappearance below is due to the destruction
  // and not to the inactive object.
  r.gameObject().SetActive(true);
  world().Destroy(r.gameObject());
  // The check follows a full step, so it makes no promise about an object destroyed earlier in the
  // same frame.
  Step();
  Draw();
  EXPECT_TRUE(test::Near(At(45, 80), test::kSky));
}

TEST_F(RenderSystemTest, TintColourMultipliesTheSpriteAndItsAlphaFadesIt) {
  SpriteRenderer& r = AddSprite("red");
  r.color = Color(1, 1, 1, 0.5f);
  Draw();
  const Color c = At(45, 80);
  // Half of red 1.0 plus half of the sky's 0.2 gives 0.6, and half of the sky's blue 0.6 gives
  // 0.3. The tolerance allows for 8-bit rounding.
  EXPECT_NEAR(c.r, (1.0f + test::kSky.r) / 2, 2.0f / 255);
  EXPECT_NEAR(c.b, test::kSky.b / 2, 2.0f / 255);
  r.color = Color(0.5f, 1, 1, 1);
  Draw();
  EXPECT_NEAR(At(45, 80).r, 0.5f, 2.0f / 255);
}

// Stands in for the interface canvas.
class ScreenBox final : public DrawSource {
 public:
  void CollectDraws(DrawList& list, const RenderContext&) override {
    DrawKey key;
    key.space = DrawSpace::Screen;
    // As low as the sprite's order is high in the test below, so the box can win only through its
    // screen space.
    key.order = -1000;
    // With an identity transform the corners are plain pixels. The box is smaller than the red
    // sprite at x 35..55, which leaves red visible beside it at x 38.
    list.AddRect(key, Affine2{}, {40, 75}, {50, 85}, Paint::Solid(kBlue));
  }
};

TEST_F(RenderSystemTest, ScreenCommandsDrawAboveEveryWorldCommand) {
  SpriteRenderer& r = AddSprite("red");
  r.sortingLayer = "UI";
  r.order = 1000;
  ScreenBox box;
  render().AddDrawSource(&box);
  Draw();
  EXPECT_TRUE(test::Near(At(45, 80), kBlue));
  EXPECT_TRUE(test::Near(At(38, 80), kRed));
  render().RemoveDrawSource(&box);
  Draw();
  EXPECT_TRUE(test::Near(At(45, 80), kRed));
}

TEST_F(RenderSystemTest, WorldTextDrawsGlyphsInItsColourAroundItsAnchor) {
  TextRenderer& t = world().CreateObject("label").AddComponent<TextRenderer>();
  t.text = "Hi";
  t.fontSize = 3;  // 30 pixels
  t.color = Color::Black();
  Draw();
  int dark = 0, farDark = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 90; ++x) {
      // The sky's red is 0.2, so black has to cover at least half of a pixel to bring it down to
      // 0.1. Faint glyph edges are not counted.
      if (At(x, y).r > 0.1f) continue;
      const bool near = x >= 25 && x < 65 && y >= 60 && y < 100;
      (near ? dark : farDark)++;
    }
  // The count is a loose lower bound, as the exact number depends on the font. The position is
  // strict: no dark pixel may fall outside the 40 x 40 square around the anchor.
  EXPECT_GT(dark, 60);
  EXPECT_EQ(farDark, 0);
}

// Stands in for a scroll view: two rectangles, the second clipped to a window of the screen.
class ClippedBoxes final : public DrawSource {
 public:
  void CollectDraws(DrawList& list, const RenderContext&) override {
    DrawKey key;
    key.space = DrawSpace::Screen;
    // The clip is x, y, width and height, so it covers pixels 20 to 39 both ways. The rectangle
    // added under it would otherwise fill the whole target.
    list.PushClip({20, 20, 20, 20});
    list.AddRect(key, Affine2{}, {0, 0}, {90, 160}, Paint::Solid(kBlue));
    list.PopClip();
    list.AddRect(key, Affine2{}, {60, 0}, {90, 10}, Paint::Solid(kRed));
  }
};

TEST_F(RenderSystemTest, AClipRectangleLimitsTheCommandsAddedInsideIt) {
  ClippedBoxes boxes;
  render().AddDrawSource(&boxes);
  Draw();
  render().RemoveDrawSource(&boxes);
  EXPECT_TRUE(test::Near(At(20, 20), kBlue));
  EXPECT_TRUE(test::Near(At(39, 39), kBlue));
  EXPECT_TRUE(test::Near(At(19, 30), test::kSky));
  EXPECT_TRUE(test::Near(At(40, 30), test::kSky));
  EXPECT_TRUE(test::Near(At(70, 5), kRed)) << "the clip ends with its pop";
}

class OnePicture final : public DrawSource {
 public:
  // Must be set from the picture store before the first draw.
  PictureId id;
  void CollectDraws(DrawList& list, const RenderContext&) override {
    // The offset of -2 centres the 4 x 4 rectangle on the world origin, which puts it at x 25..65
    // and rows 60..100.
    list.AddPicture(DrawKey{}, Affine2{1, 0, 0, 1, -2, -2}, id, {4, 4});  // world units: 40 x 40 pixels
  }
};

TEST_F(RenderSystemTest, APictureIsStretchedOverItsRectangleTopRowUp) {
  Picture picture;
  picture.width = 2;
  picture.height = 2;
  // Four bytes per pixel, top row first. The last pixel is white with zero alpha, so sky in that
  // quarter shows that alpha is honoured; ignoring it would give white.
  picture.rgba = {255, 0,   0, 255, 0,   0,   255, 255,  // top row: red, blue
                  0,   255, 0, 255, 255, 255, 255, 0};   // bottom row: green, transparent
  OnePicture one;
  one.id = render().pictures().Add(std::move(picture));
  render().AddDrawSource(&one);
  Draw();
  render().RemoveDrawSource(&one);
  // Each source pixel covers 20 x 20 target pixels. The probes stay 2 or 3 pixels from the outer
  // corners, far from the seams where neighbouring colours could blend.
  EXPECT_TRUE(test::Near(At(28, 63), kRed));
  EXPECT_TRUE(test::Near(At(62, 63), kBlue));
  EXPECT_TRUE(test::Near(At(28, 97), Color::FromRgb(0x00FF00)));
  EXPECT_TRUE(test::Near(At(62, 97), test::kSky));
}

// The fixture makes the render system first, so this test builds its own engine to reverse the
// order. The sprite's name is also set before the art that defines it is loaded, so the name has
// to be resolved no earlier than the draw.
TEST(RenderSystemStartTest, RenderersMadeBeforeTheSystemExistsStillDraw) {
  test::TempDir dir;
  Log::SetStderrLevel(LogLevel::Error);
  EngineSettings es;
  es.dataDir = dir.path();
  Engine engine(es);
  GameObject& eye = engine.world().CreateObject("cam");
  eye.AddComponent<Camera>().size = 8;
  auto& r = engine.world().CreateObject("box").AddComponent<SpriteRenderer>();
  r.sprite = "red";
  RenderSettings rs;
  rs.width = 90;
  rs.height = 160;
  rs.loadArt = false;
  auto& render = engine.AddSystem(std::make_unique<RenderSystem>(engine, rs));
  render.sprites().LoadJson(kArt, "test.json");
  render.Render();
  EXPECT_TRUE(test::Near(render.pixels().ColorAt(45, 80), kRed));
}

class RenderLetterBoxTest : public test::RenderFixture {
 protected:
  RenderLetterBoxTest() : RenderFixture(200, 100) {}
};

TEST_F(RenderLetterBoxTest, AWideTargetGetsBlackBarsAndTheWorldInTheCentre) {
  Draw();  // 200 x 100 is wider than 3:4, so the view is 75 x 100 at x 62
  // The width is 100 * 3 / 4 = 75, and the left bar is (200 - 75) / 2 = 62.5, rounded down to 62.
  // The view's columns are therefore 62 to 136, and the probes test both sides of each edge.
  EXPECT_EQ(render().viewport(), (ScreenRect{62, 0, 75, 100}));
  EXPECT_TRUE(test::Near(At(10, 50), Color::Black()));
  EXPECT_TRUE(test::Near(At(61, 50), Color::Black()));
  EXPECT_TRUE(test::Near(At(62, 50), test::kSky));
  EXPECT_TRUE(test::Near(At(136, 50), test::kSky));
  EXPECT_TRUE(test::Near(At(137, 50), Color::Black()));
}

TEST_F(RenderLetterBoxTest, WorldShapesStopAtTheBarsButScreenShapesMayCoverThem) {
  // This fixture derives from RenderFixture directly, so the inline art is not loaded yet.
  LoadArt(kArt);
  auto& r = world().CreateObject("wide").AddComponent<SpriteRenderer>();
  r.sprite = "wide";
  r.transform().SetLocalScale({4, 1});  // far wider than the view
  ScreenBox box;
  render().AddDrawSource(&box);  // 40..50: inside the left bar
  Draw();
  // At 100 / 16 = 6.25 pixels per unit the 32-unit sprite is 200 pixels wide and would reach
  // across both bars if it were not cut at the view.
  EXPECT_TRUE(test::Near(At(61, 50), Color::Black()));
  EXPECT_TRUE(test::Near(At(62, 50), kRed));
  EXPECT_TRUE(test::Near(At(45, 80), kBlue));
  render().RemoveDrawSource(&box);
}

}  // namespace
}  // namespace pf
