/*
 * Checks scenery that moves or fades by itself: a cloud that wraps round at its left bound, eyes
 * that fade in a loop, and a bough that holds its velocity. Each test places one template in an
 * otherwise bare world, sets a speed where there is one, and steps time. The cloud's test makes
 * its camera first, as the bounds are checked right after placing.
 */
#include <cmath>

#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/decorations/bough_lv272.h"
#include "game/level/decorations/cloud_move.h"
#include "game/level/decorations/eyes_deco.h"
#include "tests/game/level/boxes/boxes_test_world.h"

namespace pinfall {
namespace {

class DecorationsTest : public test::BoxesTestWorld {
 protected:
  void MainCamera(float size) {
    pf::GameObject& eye = world().CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<pf::Camera>().size = size;
  }
};

TEST_F(DecorationsTest, ACloudDriftsLeftAndComesBackAtTheRightEdgeAtItsOwnHeight) {
  MainCamera(4);
  auto& cloud = Place<CloudMove>("Decorations/Cloud", {-3.5f, 2.5f});
  cloud.Speed = 2;
  EXPECT_EQ(cloud.MinPoss, (pf::Vec2{-4, 2.5f}));
  EXPECT_EQ(cloud.MaxPoss, (pf::Vec2{4, 2.5f}));
  // The starting values lie on the wrong side of both limits, so the checks pass only if the cloud
  // really got there. From -3.5 at speed 2 it reaches -4 after 0.25 s.
  float lowestX = 0, highestX = -10;
  for (int i = 0; i < 30; ++i) {
    Step();
    lowestX = std::min(lowestX, cloud.transform().position().x);
    highestX = std::max(highestX, cloud.transform().position().x);
  }
  EXPECT_LT(lowestX, -3.95f);
  EXPECT_GT(highestX, 3.9f) << "wrapped to the right";
  EXPECT_FLOAT_EQ(cloud.transform().position().y, 2.5f);
}

// The way back mirrors the way out: u = (4 - 1) / 6 = 0.5 gives 1 - 0.03125 at 4 s and again at 10
// s. The delay counts once, so the second fade runs from 13 to 19 s.
TEST_F(DecorationsTest, TheEyesFadeOutSlowlyThenQuicklyAndBackForever) {
  auto& eyes = Place<EyesDeco>("Decorations/EyesDeco", {0, 0});
  const pf::SpriteRenderer* sprite = eyes.gameObject().GetComponent<pf::SpriteRenderer>();
  struct Sample {
    double at;
    float alpha;
  };
  // Delay 1, Time 6, ease-in quintic: alpha = 1 - u^5 on the way out, back on the way in.
  const Sample samples[] = {{0.9, 1.0f}, {4.0, 1.0f - 0.03125f},  {6.4, 1.0f - 0.9f * 0.9f * 0.9f * 0.9f * 0.9f},
                            {7.0, 0.0f}, {10.0, 1.0f - 0.03125f}, {13.0, 1.0f},
                            {19.0, 0.0f}};
  const double start = engine().time().time;
  for (const Sample& s : samples) {
    // Waiting up to an absolute time keeps frame rounding from adding up over the samples.
    StepFor(start + s.at - engine().time().time);
    EXPECT_NEAR(sprite->color.a, s.alpha, 0.03f) << "at " << s.at;
  }
}

// At 1.5 units a second the bough covers 1.5 in one second, while the tight limit on y shows that
// neither gravity nor the floor shifts it.
TEST_F(DecorationsTest, ABoughKeepsItsVelocityWhateverItMeets) {
  Floor();
  auto& bough = Place<boughLv272>("Decorations/BoughLv272", {0, 0.1f});
  bough.SpeedMove = {1.5f, 0};
  StepFor(1);
  EXPECT_NEAR(bough.transform().position().x, 1.5f, 0.05f);
  EXPECT_NEAR(bough.transform().position().y, 0.1f, 1e-4f);
}

}  // namespace
}  // namespace pinfall
