// The demo scene headless (always) and in a real window (when there is a display; CI
// gives it one with xvfb-run), writing the pictures beside the test binary.
#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/platform/paths.h"
#include "engine/render/render_system.h"
#include "engine/window/window.h"
#include "engine/window/window_loop.h"
#include "tests/engine/render/render_demo_scene.h"
#include "tests/engine/render/render_fixture.h"

namespace pf {
namespace {

const std::filesystem::path kAssets = PINFALL_SOURCE_ASSETS;

// Only the three paths are set, so the picture keeps its default size, which the window test pins
// at 540 x 960. At that width the interface layout's scale k is 540 / 540 = 1, and its coordinates
// can be read directly as pixels.
RenderSettings DemoSettings() {
  RenderSettings rs;
  rs.artDir = kAssets / "art";
  rs.fontDir = kAssets / "fonts";
  rs.projectFile = kAssets / "project.json";
  return rs;
}

TEST(RenderDemoSceneTest, TheDemoSceneDrawsEveryPieceWithoutAnErrorAndSavesAPicture) {
  test::TempDir dir;
  Log::SetStderrLevel(LogLevel::Error);
  test::QuietErrors quiet;
  // Capturing starts before the render system is built, so a warning raised while it loads its
  // files counts against the test as well.
  LogCapture log;
  EngineSettings es;
  es.dataDir = dir.path();
  Engine engine(es);
  auto& render = engine.AddSystem(std::make_unique<RenderSystem>(engine, DemoSettings()));
  test::BuildDemoScene(engine.world());
  test::DemoInterface ui;
  render.AddDrawSource(&ui);
  engine.RequestRender();
  engine.Step();
  // The system was given a pointer to a local, so the source is taken out before ui is destroyed,
  // which happens ahead of the engine.
  render.RemoveDrawSource(&ui);

  EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0) << (log.lines().empty() ? "" : log.lines().front().message);
  EXPECT_TRUE(render.SaveScreenshot(std::filesystem::path(PINFALL_TEST_BINARY_DIR) / "render-test-scene-headless.png"));
  // Each key piece is drawn where the scene put it: the pixel at its centre is not the
  // sky, and the fluids have their own hue.
  const Camera* camera = engine.world().FindObjectOfType<Camera>();
  ASSERT_NE(camera, nullptr);
  const Color sky = Color::FromRgb(0x9ED8F6);
  enum class Hue { Any, Red, Blue };
  const struct {
    const char* what;
    Vec2 at;
    Hue hue;
  } pieces[] = {
      {"hero", {-1.9f, -4.2f}, Hue::Any},  {"chest", {2.3f, -4.4f}, Hue::Any},    {"mushroom", {-2.3f, 0.1f}, Hue::Any},
      {"pin", {0.9f, -1.4f}, Hue::Any},    {"rock ball", {1.9f, 3.2f}, Hue::Any}, {"coin box", {-2.4f, 2.2f}, Hue::Any},
      {"lava", {0.83f, -0.75f}, Hue::Red}, {"water", {1.86f, 3.15f}, Hue::Blue},
  };
  for (const auto& p : pieces) {
    // A half height of 6.4 units puts 75 pixels in a unit, with rows running down. The water probe
    // (1.86, 3.15) lands at 270 + 139.5 and 480 - 236.25, truncated to pixel (409, 243). That is
    // the centre of the drop with i = 11: x is 1.2 + 0.22 * 3 and y is 2.95 + 0.2.
    const Vec2 px = camera->WorldToScreen(p.at);
    const Color c = render.pixels().ColorAt(static_cast<int>(px.x), static_cast<int>(px.y));
    // The differences of the three channels are summed. The water check depends on this distance,
    // because the clear colour has blue 0.96 against red 0.62 and would pass the blue hue test by
    // itself.
    const float fromSky = std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b);
    EXPECT_GT(fromSky, 0.15f) << p.what << " is missing at pixel " << px.x << ", " << px.y;
    if (p.hue == Hue::Red) {
      EXPECT_GT(c.r, c.b + 0.2f) << p.what;
    } else if (p.hue == Hue::Blue) {
      EXPECT_GT(c.b, c.r + 0.2f) << p.what;
    }
  }
  // The play button (green) and the top bar (dark blue) are where the layout put them.
  const Color button = render.pixels().ColorAt(330, 910);
  // The button spans x 160..380 and y 846..934. The probe sits 22 pixels below the label's anchor,
  // since a white glyph has equal green and red and would fail here.
  EXPECT_GT(button.g, button.r + 0.15f);
  const Color bar = render.pixels().ColorAt(140, 30);
  // The probe lies between the home icon and the title. The fill's lightest red is 0.29 at 92%
  // opacity, so even over white it gives at most 0.27 + 0.08 = 0.35.
  EXPECT_LT(bar.r, 0.4f);
  EXPECT_GT(bar.b, bar.r);
}

TEST(RenderDemoSceneTest, TheWindowShowsTheDemoSceneAndClosesOnEscape) {
  // Only the absence of both variables skips the test. A display that is named but cannot be
  // opened fails at the window check below.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "needs a display; CI runs it under xvfb-run";
  test::TempDir dir;
  EngineSettings es;
  es.dataDir = dir.path();
  es.headless = false;
  Engine engine(es);
  Window window(WindowSettings{});
  ASSERT_TRUE(window.ok()) << "needs a display (xvfb-run)";
  int inputs = 0;
  window.SetInputSink([&](const InputEvent&) { ++inputs; });
  auto& render = engine.AddSystem(std::make_unique<RenderSystem>(engine, DemoSettings()));
  test::BuildDemoScene(engine.world());
  test::DemoInterface ui;
  render.AddDrawSource(&ui);

  WindowLoopSettings loop;
  loop.frames = 30;
  loop.screenshotOnExit = std::filesystem::path(PINFALL_TEST_BINARY_DIR) / "render-test-scene.png";
  EXPECT_EQ(RunWindowLoop(engine, window, render, loop), 30);
  EXPECT_EQ(render.pixels().width(), 540);
  EXPECT_EQ(render.pixels().height(), 960);

  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  // The event is queued before the loop starts, so the loop meets it ahead of its first frame. SDL
  // copies the event, which may therefore live on the stack.
  SDL_PushEvent(&escape);
  // A high cap, so that a result of 0 can only come from Escape and not from the frame count
  // running out.
  loop.frames = 1000;
  loop.screenshotOnExit.clear();
  EXPECT_EQ(RunWindowLoop(engine, window, render, loop), 0) << "Escape closes before the next frame";
  // At least one, not exactly one, because a real window may deliver events of its own during
  // either run.
  EXPECT_GE(inputs, 1);
  render.RemoveDrawSource(&ui);
}

TEST(RenderArtTest, EveryStarterSpriteLoadsWithoutAnError) {
  test::QuietErrors quiet;
  LogCapture log;
  SpriteLibrary library;
  EXPECT_GT(library.LoadFolder(kAssets / "art"), 40);
  EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0) << (log.lines().empty() ? "" : log.lines().front().message);
  // The total above would not notice a renamed sprite, so the names are looked up one by one as
  // well.
  for (const char* name : {"ground",
                           "wall",
                           "platform_wood",
                           "pin",
                           "lever_base",
                           "lever_stick",
                           "button_base",
                           "button_cap",
                           "treasure_closed",
                           "treasure_open",
                           "coin",
                           "coin_box",
                           "coin_box_empty",
                           "lava_dot",
                           "water_dot",
                           "stone",
                           "stone_lava",
                           "spikes",
                           "rock_ball",
                           "chain",
                           "bg_sky",
                           "bg_cave",
                           "ui_panel",
                           "ui_button_green",
                           "icon_play",
                           "icon_home",
                           "icon_replay",
                           "icon_sound_on",
                           "icon_sound_off",
                           "icon_coin",
                           "icon_lock",
                           "icon_star",
                           "icon_arrow_left",
                           "icon_arrow_right",
                           "icon_close"})
    EXPECT_TRUE(library.Find(name).IsValid()) << name;
}

}  // namespace
}  // namespace pf
