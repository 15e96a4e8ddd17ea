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

// Half of the 0.1 spacing between filled particles, so every count asserted below follows from a
// pool's size: 1.0 x 0.5 gives 10 x 5 = 50. Changing it changes those counts.
constexpr float kRadius = 0.05f;

// Shared scene builder: a test makes its solids and pools first, then advances time with
// StepPhysics or Seconds and reads the particles back. Nothing is emitted until the first step, so
// an emitter returned by Pool can still be adjusted before that.
class FluidTank : public test::PhysicsTestWorld {
 protected:
  // An open tank: floor at y = 0, walls at x = +-halfWidth, all static boxes.
  void Tank(float halfWidth, float wallHeight = 3.0f) {
    // The floor reaches 0.2 past each inner wall face, which is the walls' thickness, so no gap is
    // left at the corners. With halfWidth 1 it runs from -1.2 to 1.2, and its top is at y = 0.
    floor_ = &StaticBox("floor", {0, -0.1f}, {2 * halfWidth + 0.4f, 0.2f});
    // The centre is shifted outwards by half the thickness, which puts the inner face exactly at
    // -halfWidth.
    left_ = &StaticBox("left", {-halfWidth - 0.1f, wallHeight / 2}, {0.2f, wallHeight});
    right_ = &StaticBox("right", {halfWidth + 0.1f, wallHeight / 2}, {0.2f, wallHeight});
  }
  // Tag and layer belong to the emitter's object. The contact listeners tell fluids apart by the
  // tag, and the collision matrix works on the layer. The capacity should be at least the number
  // of particles the fill needs.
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
  // Converts seconds to steps of 0.02 s. The added 0.5 rounds to the nearest step, since 1.0 /
  // 0.02 could come out just under 50 and the cast would cut it to 49.
  void Seconds(float s) { StepPhysics(static_cast<int>(s / 0.02f + 0.5f)); }

  FluidSystem& fluid() { return *FluidSystem::Find(engine()); }
  std::vector<Vec2> Positions(const FluidEmitter& e) {
    std::vector<Vec2> out;
    e.CollectPositions(out);
    return out;
  }
  // Height below which about the given share of the particles lies. For 200 particles and 0.95 the
  // index is 0.95 * 199 = 189.05, cut to 189, so ten stray drops above it don't count; a share of
  // 1 gives the highest particle. The list must not be empty, as size() - 1 would wrap around.
  static float Top(const std::vector<Vec2>& ps, float share) {
    std::vector<float> ys;
    for (const Vec2 p : ps) ys.push_back(p.y);
    std::sort(ys.begin(), ys.end());
    return ys[static_cast<std::size_t>(share * static_cast<float>(ys.size() - 1))];
  }
  // Covers the particles of the whole system, not of one emitter, and gives 0 when there are none.
  static float MaxSpeed(const FluidSystem& f) {
    float speed = 0;
    for (int i = 0; i < f.particleCount(); ++i) speed = std::max(speed, f.velocity(i).Length());
    return speed;
  }

  // Borrowed pointers to scene objects, null until Tank() or the test itself sets them.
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
    // Positions are particle centres, so a particle pressed slightly into the floor by less than
    // its radius still passes.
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

TEST_F(FluidTank, APoolRunsOutWhenItsWallGoes) {
  Tank(1.0f);
  FluidEmitter& e = Pool({0, 0.3f}, {2.0f, 0.6f}, 400);
  Seconds(1.0f);
  // Only the collider is switched off. The fluid then has nothing to lean on at x = 1, while the
  // rest of the tank stays as it was.
  right_->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Seconds(1.5f);
  int out = 0;
  // Only x is tested, so particles that have already dropped off the floor's end count too. The
  // pool has 20 x 6 = 120 particles, so more than 30 must have left.
  for (const Vec2 p : Positions(e)) out += p.x > 1.0f ? 1 : 0;
  EXPECT_GT(out, e.aliveCount() / 4);
}

// Every kind of shape holds a drop of fluid that falls on it: no particle ends up inside
// it (or, for an edge, through it).
struct ShapeCase {
  // Also used as the test name's suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Plain function pointers are enough because the lambdas in the table capture nothing.
  void (*build)(GameObject& floor);
  // True for a point that only a leaking particle could reach. Each condition leaves about 0.01 of
  // tolerance under the surface and is bounded sideways, so fluid that runs off the end and falls
  // past isn't blamed.
  bool (*through)(Vec2 p);
};

class FluidShapeTest : public FluidTank, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(FluidShapeTest, ADropFallingOnTheShapeStaysOnIt) {
  // Each builder places its shape so that the surface under the pool's middle is at y = 0. The
  // same pool, filling y from 0.25 to 0.75, therefore starts clear of all of them.
  GameObject& floor = Object("floor", {0, 0});
  GetParam().build(floor);
  FluidEmitter& e = Pool({0, 0.5f}, {1.0f, 0.5f}, 100);
  Seconds(1.0f);
  ASSERT_EQ(e.aliveCount(), 50);
  for (const Vec2 p : Positions(e))
    EXPECT_FALSE(GetParam().through(p)) << GetParam().name << " at " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FluidShapeTest,
    ::testing::Values(ShapeCase{"box",
                                [](GameObject& o) {
                                  auto& c = o.AddComponent<BoxCollider2D>();
                                  c.SetSize({4, 0.2f});
                                  c.SetOffset({0, -0.1f});
                                },
                                [](Vec2 p) { return std::abs(p.x) < 2 && p.y < -0.01f && p.y > -0.2f; }},
                      ShapeCase{"circle",
                                [](GameObject& o) {
                                  // The circle's top touches y = 0: centre -2 plus radius 2. A
                                  // particle counts as inside only below 1.99 from the centre.
                                  auto& c = o.AddComponent<CircleCollider2D>();
                                  c.SetRadius(2);
                                  c.SetOffset({0, -2});
                                },
                                [](Vec2 p) {
                                  return (p - Vec2{0, -2}).Length() < 1.99f;
                                }},
                      ShapeCase{"capsule",
                                [](GameObject& o) {
                                  // The rounded ends have radius 0.15, so the flat top spans |x| <
                                  // 1.85. The check stops at 1.8 to stay off the curves, where a
                                  // particle may rightly lie below y = 0.
                                  auto& c = o.AddComponent<CapsuleCollider2D>();
                                  c.SetDirection(CapsuleDirection2D::Horizontal);
                                  c.SetSize({4, 0.3f});
                                  c.SetOffset({0, -0.15f});
                                },
                                [](Vec2 p) { return std::abs(p.x) < 1.8f && p.y < -0.01f && p.y > -0.3f; }},
                      ShapeCase{"edge",
                                [](GameObject& o) {
                                  // An edge has no inside, so anything below the line within |x| <
                                  // 1.9 has gone through it, however deep it is.
                                  const Vec2 points[] = {{-2, 0}, {2, 0}};
                                  o.AddComponent<EdgeCollider2D>().SetPoints(points);
                                },
                                [](Vec2 p) { return std::abs(p.x) < 1.9f && p.y < -0.01f; }},
                      ShapeCase{"polygon",
                                [](GameObject& o) {
                                  // A trapezoid listed counter-clockwise. The check covers only
                                  // the part under the flat top, because particles on the slopes
                                  // beyond |x| = 1.5 are properly below y = 0.
                                  const Vec2 points[] = {{-2, -0.4f}, {2, -0.4f}, {1.5f, 0}, {-1.5f, 0}};
                                  o.AddComponent<PolygonCollider2D>().SetPoints(points);
                                },
                                [](Vec2 p) { return std::abs(p.x) < 1.5f && p.y < -0.01f && p.y > -0.4f; }}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

TEST_F(FluidTank, AMovingKinematicBarSweepsTheParticlesAside) {
  Tank(1.5f);
  FluidEmitter& e = Pool({0.2f, 0.15f}, {1.8f, 0.3f}, 200);
  Seconds(0.5f);
  // The bar is added after the pool has settled, to the left of where the pool was filled. At 2
  // units per second for 0.8 s it travels 1.6, from -1.3 to about 0.3.
  GameObject& bar = KinematicBox("bar", {-1.3f, 0.3f}, {0.2f, 0.6f});
  bar.GetComponent<Rigidbody2D>()->SetVelocity({2.0f, 0});
  Seconds(0.8f);
  const float barX = bar.transform().position().x;
  // Makes sure the bar really went into the fluid; otherwise the check below would prove nothing.
  // That check ends at the bar's top, 0.6, so particles riding over it are allowed.
  ASSERT_GT(barX, 0.0f);
  for (const Vec2 p : Positions(e)) EXPECT_FALSE(std::abs(p.x - barX) < 0.1f && p.y < 0.6f) << p.x << "," << p.y;
}

// A box dropped into a pool: light boxes float, heavy ones sink, and one on a layer the
// fluid may not push sinks whatever its weight.
struct FloatCase {
  const char* name;
  float density;
  // Puts the box on layer 9, the layer named in the emitter's unpushedLayers.
  bool unpushed;
  bool floats;
};

class FluidFloatTest : public FluidTank, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(FluidFloatTest, ABoxInAPoolFloatsBySizeAndMassUnlessUnpushed) {
  const FloatCase& c = GetParam();
  Tank(1.0f);
  FluidEmitter& e = Pool({0, 0.4f}, {2.0f, 0.8f}, 400);
  // Set in every case, so the light and the unpushed box differ only in their own layer.
  e.unpushedLayers = LayerMask::FromLayer(9);
  Seconds(1.0f);
  // The box's underside starts at 1.0, above the pool's 0.8 fill height, so it enters from the
  // air.
  GameObject& box = DynamicBox("box", {0, 1.2f}, {0.4f, 0.4f});
  box.SetLayer(c.unpushed ? 9 : 0);
  box.GetComponent<BoxCollider2D>()->SetDensity(c.density);
  // The density matters only through the automatic mass: the box's area is 0.4 x 0.4 = 0.16, so
  // 0.3 gives 0.048 and 40 gives 6.4.
  box.GetComponent<Rigidbody2D>()->SetUseAutoMass(true);
  Seconds(3.0f);
  const float y = box.transform().position().y;
  // A box lying on the floor has its centre at 0.2. Below 0.3 therefore means sunk, and above 0.5
  // means held up by the fluid.
  if (c.floats) {
    EXPECT_GT(y, 0.5f) << c.name;
  } else {
    EXPECT_LT(y, 0.3f) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, FluidFloatTest,
                         ::testing::Values(FloatCase{"light", 0.3f, false, true},
                                           FloatCase{"heavy", 40.0f, false, false},
                                           FloatCase{"unpushed", 0.3f, true, false}),
                         [](const ::testing::TestParamInfo<FloatCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(FluidTank, LayersThatDoNotCollidePassThroughEachOther) {
  floor_ = &StaticBox("floor", {0, -0.1f}, {3, 0.2f});
  floor_->SetLayer(8);
  physics().IgnoreLayerCollision(4, 8);
  FluidEmitter& e = Pool({0, 0.3f}, {0.5f, 0.2f}, 50);
  Seconds(1.0f);
  // The floor's underside is at -0.2, so -0.5 is clearly past it.
  for (const Vec2 p : Positions(e)) EXPECT_LT(p.y, -0.5f);
}

TEST_F(FluidTank, ATriggerHearsEachParticleOnceAndIsNeverPushed) {
  Tank(1.0f);
  // The sensor fills the tank's width from y = 0 to 0.5, and the pool starts at 0.85, so every
  // particle has to enter it from outside.
  GameObject& sensor = StaticBox("sensor", {0, 0.25f}, {2, 0.5f});
  sensor.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  struct Count : Behaviour {
    int begins = 0;
    void OnTriggerBegin(Collider2D&) override { ++begins; }
  };
  Count& count = sensor.AddComponent<Count>();
  FluidEmitter& e = Pool({0, 1.0f}, {1.0f, 0.3f}, 100);
  Seconds(2.5f);
  const std::vector<Vec2> ps = Positions(e);
  ASSERT_EQ(ps.size(), 30u);
  // A lower bound, which leaves room for a particle that splashes out and enters again.
  EXPECT_GE(count.begins, 30);
  EXPECT_LT(Top(ps, 1.0f), 0.45f);  // they sank through it to the floor
  // Resting inside, they are not heard again.
  const int settled = count.begins;
  Seconds(2.0f);
  EXPECT_EQ(count.begins, settled);
}

TEST_F(FluidTank, LavaMeetingWaterIsOneContactForEachEmitterWithTheOthersTag) {
  Tank(1.0f);
  FluidEmitter& water = Pool({0, 0.15f}, {2.0f, 0.3f}, 100, "Water", 4);
  FluidEmitter& lava = Pool({0, 1.0f}, {0.1f, 0.1f}, 1, "Lava", 10);
  std::vector<std::string> seenByWater, seenByLava;
  // The first argument is the collider of this emitter's own particle, the second what it touched.
  // The listeners hold the vectors by reference, so those must outlive the stepping.
  water.OnParticleCollision.AddListener([&](Collider2D& mine, Collider2D& other) {
    if (other.gameObject().tag() == "Lava") seenByWater.push_back(mine.gameObject().tag());
  });
  lava.OnParticleCollision.AddListener([&](Collider2D& mine, Collider2D& other) {
    if (other.gameObject().tag() == "Water") {
      seenByLava.push_back(mine.gameObject().tag());
      // Switching off from inside the callback must also end further reports, even if the drop
      // touches several water particles; the count of exactly one below depends on it.
      if (auto* p = mine.gameObject().GetComponent<FluidParticle>()) p->SwitchOff();
    }
  });
  Seconds(1.0f);
  ASSERT_EQ(seenByLava.size(), 1u);  // switched off at its first touch
  EXPECT_EQ(seenByLava[0], "Lava");
  ASSERT_GE(seenByWater.size(), 1u);
  EXPECT_EQ(seenByWater[0], "Water");
  EXPECT_EQ(lava.aliveCount(), 0);
}

// The same scene stepped twice from scratch gives the same particles, bit for bit.
class FluidRun : public FluidTank {
 public:
  // The base class leaves TestBody pure virtual. An empty override lets the fixture be created as
  // an ordinary object, twice within one test.
  void TestBody() override {}
  // Call once on a fresh object. Positions are returned in the system's index order, so a mere
  // change in particle order also counts as a difference.
  std::vector<Vec2> Run() {
    Tank(1.0f);
    // An off-centre obstacle in the fall path makes the flow split unevenly, which gives small
    // differences a chance to grow.
    StaticBox("pin", {0.2f, 0.8f}, {0.6f, 0.1f});
    FluidEmitter& e = Pool({0, 1.4f}, {1.6f, 0.8f}, 400);
    // The jitter brings random numbers into the scene, so the runs agree only if those repeat as
    // well. The later Emit adds 20 particles to the 16 x 8 = 128 of the fill.
    e.velocityJitter = 0.5f;
    Seconds(2.0f);
    e.Emit(20);
    Seconds(1.0f);
    std::vector<Vec2> out;
    for (int i = 0; i < fluid().particleCount(); ++i) out.push_back(fluid().position(i));
    return out;
  }
};

TEST(FluidDeterminism, TwoRunsOfTheSameSceneGiveTheSameParticles) {
  std::vector<Vec2> first, second;
  {
    // The first run is destroyed before the second is built, so anything it left behind in global
    // state would show up as a difference.
    FluidRun run;
    first = run.Run();
  }
  {
    FluidRun run;
    second = run.Run();
  }
  ASSERT_EQ(first.size(), second.size());
  ASSERT_FALSE(first.empty());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Exact equality on purpose: EXPECT_FLOAT_EQ would accept values a few units in the last place
    // apart.
    EXPECT_EQ(first[i].x, second[i].x);
    EXPECT_EQ(first[i].y, second[i].y);
  }
}

}  // namespace
}  // namespace pf
