/*
 * Draws spline shapes and a rope into the fixture's image and checks single pixels against
 * expected colours. The view has 10 px per unit, the world origin at pixel (45, 80) and y pointing
 * up, so a point (x, y) lands on (45 + 10x, 80 - 10y). Draw() renders whatever the components hold
 * at that moment; the rope also has to be stepped first, because its points come from the
 * simulation.
 */
#include "engine/render/spline_shape_renderer.h"

#include "engine/physics/rope_simulation.h"
#include "engine/render/rope_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace pf {
namespace {

constexpr Color kEdge = Color::FromRgb(0xFFFFFF);
constexpr Color kBand = Color::FromRgb(0xFF0000);
constexpr Color kFill = Color::FromRgb(0x00FF00);

class RenderSplineShapeTest : public test::RenderFixture {
 protected:
  // An open, straight belt along y = 0 from x = -4 to 4, 1 unit (10 px) thick, with red
  // bands 1 long every 2 units.
  SplineShapeRenderer& Belt() {
    auto& shape = world().CreateObject("belt").AddComponent<SplineShapeRenderer>();
    shape.points = {{-4, 0}, {4, 0}};
    shape.closed = false;
    shape.edgeWidth = 1;
    shape.edgeColor = kEdge;
    shape.bandColor = kBand;
    shape.bandPeriod = 2;
    shape.bandDuty = 0.5f;
    return shape;
  }
};

TEST_F(RenderSplineShapeTest, TheBandsRunAlongTheCurveWithTheMaterialOffset) {
  struct Case {
    float offset;
    Color at05, at15;  // colours half a unit and one and a half units right of the middle
  };
  // The offset counts band periods, not units. The first probe is 4.5 units along the belt, and
  // 4.5 mod 2 = 0.5 falls in the band half of the period. An offset of 0.5 moves the pattern by 1
  // unit and swaps the colours, 1.0 repeats the first picture and 2.5 matches 0.5.
  const Case cases[] = {{0.0f, kBand, kEdge}, {0.5f, kEdge, kBand}, {1.0f, kBand, kEdge}, {2.5f, kEdge, kBand}};
  SplineShapeRenderer& belt = Belt();
  for (const Case& c : cases) {
    belt.materialOffset = {0, c.offset};
    Draw();
    EXPECT_TRUE(test::Near(At(50, 80), c.at05)) << c.offset;
    EXPECT_TRUE(test::Near(At(60, 80), c.at15)) << c.offset;
  }
}

TEST_F(RenderSplineShapeTest, AClosedShapeIsFilledAndItsCurvePassesThroughEveryPoint) {
  auto& shape = world().CreateObject("blob").AddComponent<SplineShapeRenderer>();
  shape.points = {{-3, -2}, {3, -2}, {3, 2}, {-3, 2}};
  shape.fillColor = kFill;
  shape.edgeWidth = 0.4f;
  shape.edgeColor = kEdge;
  shape.bandDuty = 0;
  Draw();
  EXPECT_TRUE(test::Near(At(45, 80), kFill));
  EXPECT_TRUE(test::Near(At(15, 100), kEdge)) << "the corner (-3, -2) is on the edge";
  const std::vector<Vec2>& outline = shape.Outline();
  ASSERT_EQ(outline.size(), 4u * 8u);
  // Each control point owns eight samples and the first of them is the point itself, so the
  // comparison needs no tolerance.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(outline[i * 8], shape.points[i]);
  EXPECT_TRUE(test::Near(At(45, 10), test::kSky)) << "nothing outside";
}

TEST_F(RenderSplineShapeTest, ARopeIsDrawnThroughItsSimulatedPoints) {
  GameObject& hook = world().CreateObject("hook");
  hook.transform().SetPosition({0, 5});
  auto& rope = hook.AddComponent<RopeSimulation>();
  rope.length = 6;
  auto& look = hook.AddComponent<RopeRenderer>();
  look.width = 0.6f;
  Draw();
  EXPECT_TRUE(test::Near(At(45, 60), test::kSky)) << "nothing before the rope has started";
  Step();
  rope.StepRope(0.02f);
  Draw();
  EXPECT_FALSE(test::Near(At(45, 60), test::kSky)) << "the rope hangs from (0, 5) to (0, -1)";
  EXPECT_FALSE(test::Near(At(45, 85), test::kSky));
  // This pixel is y = -2, a full unit below the rope's lower end at 5 - 6 = -1, out of reach of
  // its half width of 0.3.
  EXPECT_TRUE(test::Near(At(45, 100), test::kSky));
}

}  // namespace
}  // namespace pf
