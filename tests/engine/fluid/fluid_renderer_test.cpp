// FluidRenderer and WaterSurface: what a player sees of a fluid, read back from pixels.
#include "engine/fluid/fluid_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/fluid/fluid_emitter.h"
#include "engine/fluid/water_surface.h"
#include "engine/render/camera.h"
#include "engine/render/pixel_buffer.h"
#include "tests/support/game_test_engine.h"

namespace pf {
namespace {

class FluidRendererTest : public pinfall::test::GameTestEngine {
 protected:
  // Loads two particle pools and a pond on a white background, then draws once. With gravityScale
  // 0 the pools stay where they spawn, so fixed sample points remain valid. At a spacing of 0.1
  // each 1 by 0.6 box needs about 60 particles, within the capacity of 100. The steps come before
  // Render so that the emitters have filled their shapes.
  void LoadPools() {
    ASSERT_TRUE(LoadSceneText("Fluid T", R"({"scene": "Fluid T", "objects": [
      {"id": "camera", "components": [{"type": "Camera", "size": 5, "backgroundColor": "#FFFFFF"}]},
      {"id": "lava", "tag": "Lava", "position": [-1.5, 2],
       "components": [{"type": "FluidEmitter", "emissionMode": "FillShape", "fillSize": [1, 0.6], "capacity": 100,
                       "particleRadius": 0.05, "gravityScale": 0},
                      {"type": "FluidRenderer", "look": "Lava"}]},
      {"id": "water", "tag": "Water", "position": [1.5, -2],
       "components": [{"type": "FluidEmitter", "emissionMode": "FillShape", "fillSize": [1, 0.6], "capacity": 100,
                       "particleRadius": 0.05, "gravityScale": 0},
                      {"type": "FluidRenderer", "look": "Water"}]},
      {"id": "pond", "position": [0, -4],
       "components": [{"type": "WaterSurface", "size": [2, 1], "topColor": "#00FF00", "bottomColor": "#0000FF"}]}]})"));
    Step(2);
    render().Render();
  }
  // Reads the pixel containing a world point; floor picks that pixel from the fractional screen
  // position. The value comes from the last Render, so a change in the scene shows here only after
  // drawing again.
  Color At(Vec2 world) {
    const Camera* camera = world_().FindObjectOfType<Camera>();
    const Vec2 p = camera->WorldToScreen(world);
    return render().pixels().ColorAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
  }
  // Needed because the parameter of At is itself called world and hides the inherited function of
  // that name.
  World& world_() { return world(); }
};

TEST_F(FluidRendererTest, APixelInsideALavaPoolIsOrangeRedAndOneBetweenTwoPoolsIsBackground) {
  LoadPools();
  const Color lava = At({-1.5f + 0.02f, 2.0f + 0.03f});
  EXPECT_GT(lava.r, 0.85f);
  EXPECT_LT(lava.g, 0.75f);
  EXPECT_LT(lava.b, 0.35f);
  const Color between = At({0.0f, 0.0f});
  EXPECT_NEAR(between.r, 1.0f, 0.02f);
  EXPECT_NEAR(between.g, 1.0f, 0.02f);
  EXPECT_NEAR(between.b, 1.0f, 0.02f);
}

TEST_F(FluidRendererTest, WaterIsTranslucentBlueOverTheBackground) {
  LoadPools();
  const Color water = At({1.5f + 0.02f, -2.0f + 0.03f});
  // Blue must lead red by a clear margin, while red stays above what an opaque blue would leave.
  // The two checks together tell translucent water from a solid fill and from bare background.
  EXPECT_GT(water.b, water.r + 0.2f);
  EXPECT_GT(water.r, 0.2f);  // the white background shows through
}

TEST_F(FluidRendererTest, AWaterSurfaceShowsNewColoursOnlyAfterItsColoursAreRefreshed) {
  LoadPools();
  auto* pond = world().FindObjectOfType<WaterSurface>();
  ASSERT_NE(pond, nullptr);
  EXPECT_GT(At({0, -4.4f}).b, 0.8f);  // near the floor: the bottom colour
  EXPECT_GT(At({0, -3.6f}).g, 0.6f);  // under the surface: the top colour
  pond->SetBottomColor(Color::FromRgb(0xFF0000));
  render().Render();
  // The frame has been drawn again and is still blue: the setter alone does not reach the picture.
  // Only RefreshColors followed by another Render turns the lower part red.
  EXPECT_GT(At({0, -4.4f}).b, 0.8f);
  pond->RefreshColors();
  render().Render();
  EXPECT_GT(At({0, -4.4f}).r, 0.8f);
}

}  // namespace
}  // namespace pf
