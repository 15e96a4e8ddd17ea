// FluidSystem: a pool keeps its volume and settles, flows when its wall goes, is held and
// guided by every kind of shape, pushes dynamic bodies by its mass but never carries an
// unpushed one, follows the collision matrix, reports each contact once when it begins,
// and repeats itself exactly for the same inputs.
#include "engine/fluid/fluid_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/fluid/fluid_emitter.h"
#include "engine/fluid/fluid_particle.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "tests/engine/physics/physics_test_world.h"

namespace pf {
namespace {

constexpr float kRadius = 0.05f;

class FluidTank : public test::PhysicsTestWorld {
 protected:
  // An open tank: floor at y = 0, walls at x = +-halfWidth, all static boxes.
  void Tank(float halfWidth, float wallHeight = 3.0f) {
    floor_ = &StaticBox("floor", {0, -0.1f}, {2 * halfWidth + 0.4f, 0.2f});
    left_ = &StaticBox("left", {-halfWidth - 0.1f, wallHeight / 2}, {0.2f, wallHeight});
    right_ = &StaticBox("right", {halfWidth + 0.1f, wallHeight / 2}, {0.2f, wallHeight});
  }
  FluidEmitter& Pool(Vec2 center, Vec2 size, int capacity, const std::string& tag = "Water", int layer = 4) {
    GameObject& o = Object(tag + " pool", center);
    o.SetTag(tag);
    o.SetLayer(layer);
    auto& e = o.AddComponent<FluidEmitter>();
    e.emissionMode = FluidEmissionMode::FillShape;
    e.fillSize = size;
    e.capacity = capacity;
    e.particleRadius = kRadius;
    return e;
  }
  void Seconds(float s) { StepPhysics(static_cast<int>(s / 0.02f + 0.5f)); }

  FluidSystem& fluid() { return *FluidSystem::Find(engine()); }
  std::vector<Vec2> Positions(const FluidEmitter& e) {
    std::vector<Vec2> out;
    e.CollectPositions(out);
    return out;
  }
  static float Top(const std::vector<Vec2>& ps, float share) {
    std::vector<float> ys;
    for (const Vec2 p : ps) ys.push_back(p.y);
    std::sort(ys.begin(), ys.end());
    return ys[static_cast<std::size_t>(share * static_cast<float>(ys.size() - 1))];
  }
  static float MaxSpeed(const FluidSystem& f) {
    float speed = 0;
    for (int i = 0; i < f.particleCount(); ++i) speed = std::max(speed, f.velocity(i).Length());
    return speed;
  }

  GameObject* floor_ = nullptr;
  GameObject* left_ = nullptr;
  GameObject* right_ = nullptr;
};

TEST_F(FluidTank, APoolSettlesKeepingItsVolumeAndStaysInItsTank) {
  Tank(1.0f);
  // 20 x 10 particles at spacing 0.1: a block 2 wide and 1 high.
  FluidEmitter& e = Pool({0, 0.6f}, {2.0f, 1.0f}, 400);
  StepPhysics(1);
  ASSERT_EQ(e.aliveCount(), 200);
  Seconds(4.0f);
  const std::vector<Vec2> ps = Positions(e);
  ASSERT_EQ(ps.size(), 200u);
  for (const Vec2 p : ps) {
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(std::abs(p.x), 1.0f);
  }
  // The surface lies near the height the same area of fluid fills (1 unit), neither
  // squashed flat nor blown apart.
  const float surface = Top(ps, 0.95f);
  EXPECT_GT(surface, 0.7f);
  EXPECT_LT(surface, 1.3f);
  // Settled: no drop still racing about.
  EXPECT_LT(MaxSpeed(fluid()), 1.0f);
}

}  // namespace
}  // namespace pf
