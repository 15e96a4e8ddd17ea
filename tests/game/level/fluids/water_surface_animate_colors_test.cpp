// Water colour cycling through two gradients.
#include "game/level/fluids/water_surface_animate_colors.h"

#include <gtest/gtest.h>

#include "engine/fluid/water_surface.h"
#include "tests/support/game_test_engine.h"

namespace pinfall::test {
namespace {

// Places the colour component beside a water surface, sets its clock by hand and runs six frames,
// so that the expected colours can be worked out from the gradient keys.
class WaterSurfaceAnimateColorsTest : public GameTestEngine {};

TEST_F(WaterSurfaceAnimateColorsTest, TheSurfaceColoursFollowTheGradientsAtTheTimeModOne) {
  ASSERT_TRUE(LoadSceneText("Colors T", R"({"scene": "Colors T", "objects": [
    {"id": "water", "components": [
      {"type": "WaterSurface"},
      {"type": "WaterSurfaceAnimateColors", "speed": 0.5,
       "topColor": {"keys": [{"time": 0, "color": "#000000"}, {"time": 1, "color": "#FFFFFF"}]},
       "bottomColor": {"keys": [{"time": 0, "color": "#FF0000"}, {"time": 1, "color": "#0000FF"}]}}]}]})"));
  auto* colors = world().FindObjectOfType<WaterSurfaceAnimateColors>();
  auto* surface = world().FindObjectOfType<pf::WaterSurface>();
  colors->time = 1.2f;  // mod 1 is 0.2 once the next frame adds a little
  Step(6);              // 0.1 s at half speed: time 1.25
  // The field itself is not wrapped: 1.2 + 0.1 * 0.5 = 1.25, and only the gradient lookup uses
  // 0.25.
  EXPECT_NEAR(colors->time, 1.25f, 1e-4f);
  EXPECT_NEAR(surface->meshTopColor().r, 0.25f, 1e-3f);
  // Red fades out as blue comes in, so a quarter of the way gives 0.75 and 0.25.
  EXPECT_NEAR(surface->meshBottomColor().r, 0.75f, 1e-3f);
  EXPECT_NEAR(surface->meshBottomColor().b, 0.25f, 1e-3f);
}

}  // namespace
}  // namespace pinfall::test
