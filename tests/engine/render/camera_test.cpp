/*
 * Checks the camera's mapping between pixels and world units, the fitting of a viewport into a
 * window, and the choice of main camera. Without a render system a camera uses the pixel rect set
 * on it, which lets the mapping tests pick any window. Once a RenderSystem is added, its
 * letter-boxed viewport takes over, and the last test ties the fitting and the mapping together.
 */
#include "engine/render/camera.h"

#include "engine/render/render_system.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

class RenderCameraTest : public test::TestEngine {
 protected:
  // The default tag makes the new camera a candidate for the main one; pass another tag to test
  // the fallback.
  Camera& MakeCamera(const char* name = "cam", const char* tag = "MainCamera") {
    GameObject& o = world().CreateObject(name);
    o.SetTag(tag);
    return o.AddComponent<Camera>();
  }
};

// size is the half-height in world units, and the half-width follows from the aspect: 6.4 * 540 /
// 960 = 3.6. A keepHalfWidth of 0 turns off the minimum width rule.
struct WindowCase {
  const char* name;
  ScreenRect pixels;
  Vec2 eye;
  float size;
  float keepHalfWidth;
  Vec2 expectedHalfExtents;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// The engine fixture already brings in the test base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class RenderCameraMappingTest : public RenderCameraTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(RenderCameraMappingTest, ScreenToWorldAndBackReturnsTheSamePixel) {
  const WindowCase& c = GetParam();
  Camera& cam = MakeCamera();
  cam.size = c.size;
  cam.keepHalfWidth = c.keepHalfWidth;
  cam.SetPixelRect(c.pixels);
  cam.transform().SetPosition(c.eye);

  EXPECT_NEAR(cam.halfExtents().x, c.expectedHalfExtents.x, 1e-4f);
  EXPECT_NEAR(cam.halfExtents().y, c.expectedHalfExtents.y, 1e-4f);
  // The centre of the pixel rect is the camera's position; its top-left corner is the
  // world's top-left of the view (y grows downwards on the screen, upwards in the world).
  const Vec2 centre = cam.ScreenToWorld(c.pixels.center());
  EXPECT_NEAR(centre.x, c.eye.x, 1e-4f);
  EXPECT_NEAR(centre.y, c.eye.y, 1e-4f);
  const Vec2 topLeft = cam.ScreenToWorld({c.pixels.x, c.pixels.y});
  EXPECT_NEAR(topLeft.x, c.eye.x - c.expectedHalfExtents.x, 1e-3f);
  EXPECT_NEAR(topLeft.y, c.eye.y + c.expectedHalfExtents.y, 1e-3f);

  // Some of these points lie outside the pixel rect, such as {-20, 2000}, so the mapping must
  // extend past the view without clamping. The tolerance is looser than for world units because
  // pixel values are far larger.
  for (Vec2 p : {Vec2{0, 0}, Vec2{13.5f, 700.25f}, Vec2{c.pixels.right(), c.pixels.bottom()}, Vec2{-20, 2000}}) {
    const Vec2 back = cam.WorldToScreen(cam.ScreenToWorld(p));
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
  }
  const Vec2 w{1.25f, -3.5f};
  const Vec2 wBack = cam.ScreenToWorld(cam.WorldToScreen(w));
  EXPECT_NEAR(wBack.x, w.x, 1e-4f);
  EXPECT_NEAR(wBack.y, w.y, 1e-4f);
}

// The pillar-boxed view is 75 x 100 pixels, so its half-width is 8 * 0.75 = 6, and its offset of
// 62 must not affect the size. In the wide case 6.4 * 0.75 = 4.8 already exceeds 3.6, so the
// height stays. The names become part of the test names, so they may hold only letters and digits,
// and must be unique.
INSTANTIATE_TEST_SUITE_P(
    RenderWindows, RenderCameraMappingTest,
    ::testing::Values(WindowCase{"Portrait540x960", {0, 0, 540, 960}, {0, 0}, 6.4f, 0, {3.6f, 6.4f}},
                      WindowCase{"Portrait1080x1920Moved", {0, 0, 1080, 1920}, {2, -1}, 6.4f, 0, {3.6f, 6.4f}},
                      WindowCase{"PillarBoxedView", {62, 0, 75, 100}, {0, 5}, 8, 0, {6, 8}},
                      // 450 x 1000 is narrower than 9:16: keeping 3.6 units of half-width widens the
                      // half-height to 3.6 / 0.45 = 8.
                      WindowCase{"NarrowKeepsItsWidth", {0, 0, 450, 1000}, {0, 0}, 6.4f, 3.6f, {3.6f, 8}},
                      WindowCase{"WideIgnoresTheWidthRule", {0, 0, 600, 800}, {0, 0}, 6.4f, 3.6f, {4.8f, 6.4f}}),
    [](const auto& c) { return std::string(c.param.name); });

struct FitCase {
  const char* name;
  float w, h;
  ScreenRect expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class RenderFitViewportTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(RenderFitViewportTest, OddAspectsGetBarsAndUsualOnesUseTheWholeWindow) {
  const FitCase& c = GetParam();
  // The last two arguments are the narrowest and widest allowed width-to-height ratios.
  EXPECT_EQ(FitViewport(c.w, c.h, 0.4f, 0.75f), c.expected);
}

// 1920 x 1080 is too wide, so the width becomes 1080 * 0.75 = 810 with bars of (1920 - 810) / 2 =
// 555. 300 x 1000 is too tall, so the height becomes 300 / 0.4 = 750 with bars of 125. 768 x 1024
// sits exactly on the 0.75 limit and gets no bars. An empty window must give an empty rect despite
// having no aspect.
INSTANTIATE_TEST_SUITE_P(RenderAspects, RenderFitViewportTest,
                         ::testing::Values(FitCase{"Portrait9x16", 540, 960, {0, 0, 540, 960}},
                                           FitCase{"Tablet3x4", 768, 1024, {0, 0, 768, 1024}},
                                           FitCase{"LandscapeDesktop", 1920, 1080, {555, 0, 810, 1080}},
                                           FitCase{"VeryTall", 300, 1000, {0, 125, 300, 750}},
                                           FitCase{"TallPhoneWithinRange", 432, 1000, {0, 0, 432, 1000}},
                                           FitCase{"Empty", 0, 0, {0, 0, 0, 0}}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(RenderCameraTest, TheMainCameraIsTheTaggedOneAndOtherwiseTheFirstEnabledOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& other = MakeCamera("other", "Untagged");
  EXPECT_EQ(Camera::main(), &other);
  Camera& tagged = MakeCamera("main", "MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  // A disabled camera loses its claim even with the tag, so the choice falls back to the untagged
  // one.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &other);
  // This camera component stays enabled; its inactive object alone rules it out, which leaves no
  // candidate.
  other.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(world()), nullptr);
}

TEST_F(RenderCameraTest, WithARenderSystemTheCameraUsesItsLetterBoxedViewport) {
  RenderSettings rs;
  rs.width = 1920;
  rs.height = 1080;
  rs.loadArt = false;
  engine().AddSystem(std::make_unique<RenderSystem>(engine(), rs));
  Camera& cam = MakeCamera();
  cam.SetPixelRect({0, 0, 10, 10});  // ignored while the system runs
  EXPECT_EQ(cam.pixelRect(), (ScreenRect{555, 0, 810, 1080}));
  // The window's centre is also the viewport's, as 555 + 810 / 2 = 960, so it maps to the camera's
  // position at the origin.
  const Vec2 centre = cam.ScreenToWorld({960, 540});
  EXPECT_NEAR(centre.x, 0, 1e-4f);
  EXPECT_NEAR(centre.y, 0, 1e-4f);
  // The left edge of the view lands where the bar ends, at pixel 555 and not at 0.
  EXPECT_NEAR(cam.WorldToScreen({-cam.halfExtents().x, 0}).x, 555, 1e-2f);
}

}  // namespace
}  // namespace pf
