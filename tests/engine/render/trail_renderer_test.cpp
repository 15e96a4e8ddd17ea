#include "engine/render/trail_renderer.h"

#include "tests/engine/render/render_fixture.h"

namespace pf {
namespace {

class RenderTrailTest : public test::RenderFixture {
 protected:
  RenderTrailTest() {
    GameObject& o = world().CreateObject("ball");
    trail_ = &o.AddComponent<TrailRenderer>();
    trail_->time = 0.5f;
    trail_->minVertexDistance = 0.1f;
    trail_->startWidth = 0.6f;
    trail_->endWidth = 0.6f;
    trail_->startColor = trail_->endColor = Color::FromRgb(0xFF0000);
  }
  // Moves the object one step along x each frame.
  void Move(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      Transform& t = trail_->transform();
      t.SetPosition(t.position() + Vec2{step, 0});
      Step();
    }
  }
  TrailRenderer* trail_ = nullptr;
};

TEST_F(RenderTrailTest, PointsAreKeptForTheTrailsTimeAndThenAgeAway) {
  Move(20, 0.15f);  // 1/3 s of movement: every point still young
  EXPECT_EQ(trail_->pointCount(), 20);
  Move(40, 0.15f);  // one second in: only the last half second remains
  EXPECT_NEAR(trail_->pointCount(), 30, 1);
  Move(60, 0.0f);  // standing still adds nothing, and the old points go
  EXPECT_LE(trail_->pointCount(), 1);
}

TEST_F(RenderTrailTest, SmallMovesAddNoPointAndClearForgetsEverything) {
  Move(10, 0.02f);  // 0.2 units in all: two points at most at 0.1 spacing
  EXPECT_LE(trail_->pointCount(), 3);
  trail_->Clear();
  EXPECT_EQ(trail_->pointCount(), 0);
  trail_->emitting = false;
  Move(10, 0.5f);
  EXPECT_EQ(trail_->pointCount(), 0);
}

TEST_F(RenderTrailTest, TheTrailIsDrawnBehindTheObjectOverTheRecentPath) {
  trail_->transform().SetPosition({-3, 0});
  Move(12, 0.25f);  // from x -3 to 0 within 0.2 s
  Draw();
  EXPECT_TRUE(test::Near(At(30, 80), Color::FromRgb(0xFF0000)));  // x = -1.5, on the path
  EXPECT_TRUE(test::Near(At(30, 70), test::kSky));                // off the path
  EXPECT_TRUE(test::Near(At(60, 80), test::kSky));                // ahead of the object
}

}  // namespace
}  // namespace pf
