// FluidEmitter: emission per mode, rate, life time, switch-off, the capacity, the
// particles' tag and layer as shapes see them, and the collision event reaching a
// scene-bound handler with colliders.
#include "engine/fluid/fluid_emitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/fluid/fluid_particle.h"
#include "engine/fluid/fluid_system.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "tests/engine/physics/physics_test_world.h"
#include "tests/support/game_test_engine.h"

namespace pf {
namespace {

// Builds emitters in a physics world and counts their particles after a number of fixed steps.
// Burst and FillShape have released their particles by the end of the first step, so a test must
// set burstCount, fillSize and the like before it steps.
class FluidEmitterTest : public test::PhysicsTestWorld {
 protected:
  // The emitter stands at (0, 2) with tag "Lava" and layer 4, values the tests below look for on
  // its particles. The object is always called "Lava", even when a test makes two.
  FluidEmitter& Emitter(FluidEmissionMode mode, int capacity) {
    GameObject& o = Object("Lava", {0, 2});
    o.SetTag("Lava");
    o.SetLayer(4);
    auto& e = o.AddComponent<FluidEmitter>();
    e.emissionMode = mode;
    e.capacity = capacity;
    e.particleRadius = 0.05f;
    return e;
  }
  // Fixed steps run once per frame here (one fixed step per frame).
  void Seconds(float s) { StepPhysics(static_cast<int>(s / 0.02f + 0.5f)); }
};

TEST_F(FluidEmitterTest, TheParticleSystemModeReleasesItsRatePerSecond) {
  FluidEmitter& e = Emitter(FluidEmissionMode::ParticleSystem, 200);
  // At 25 a second, 2 s release 50 particles. The capacity of 200 stays well out of reach, and the
  // tolerance of 1 allows for a release falling just before or after the last step.
  e.rate = 25.0f;
  Seconds(2.0f);
  EXPECT_NEAR(e.aliveCount(), 50, 1);
}

TEST_F(FluidEmitterTest, ATouchedShapeSeesAParticleWithTheEmittersTagLayerAndRadius) {
  GameObject& sensor = Box("sensor", {0, 1}, {2, 0.2f});
  sensor.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  // Copies what it needs during the callback, because the particle's collider is handed over only
  // there. The starting values of -1 and 0 make a contact that never came fail the checks.
  struct Seen : Behaviour {
    std::string tag;
    int layer = -1;
    float radius = 0;
    Vec2 at;
    void OnTriggerBegin(Collider2D& other) override {
      tag = other.gameObject().tag();
      layer = other.gameObject().layer();
      if (auto* c = dynamic_cast<CircleCollider2D*>(&other)) radius = c->radius();
      at = other.transform().position();
    }
  };
  Seen& seen = sensor.AddComponent<Seen>();
  FluidEmitter& e = Emitter(FluidEmissionMode::Burst, 10);
  e.burstCount = 1;
  StepPhysics(30);
  EXPECT_EQ(seen.tag, "Lava");
  EXPECT_EQ(seen.layer, 4);
  EXPECT_FLOAT_EQ(seen.radius, 0.05f);
  EXPECT_NEAR(seen.at.y, 1.0f, 0.2f);
}

TEST_F(FluidEmitterTest, ABurstIsLimitedByThePoolAndFillShapeFillsItsBoxOnAGrid) {
  FluidEmitter& burst = Emitter(FluidEmissionMode::Burst, 20);
  // Asks for more than the capacity of 20; the surplus is dropped.
  burst.burstCount = 50;
  FluidEmitter& fill = Emitter(FluidEmissionMode::FillShape, 100);
  // The grid spacing is one particle diameter, 2 * 0.05 = 0.1, so the box holds 0.4 / 0.1 = 4 by
  // 0.3 / 0.1 = 3, which is 12 particles.
  fill.fillSize = {0.4f, 0.3f};  // 4 columns by 3 rows of 0.1
  StepPhysics(1);
  EXPECT_EQ(burst.aliveCount(), 20);
  EXPECT_EQ(fill.aliveCount(), 12);
}

TEST_F(FluidEmitterTest, AParticleEndsWhenItsLifeTimeRunsOut) {
  FluidEmitter& e = Emitter(FluidEmissionMode::Burst, 10);
  e.burstCount = 2;
  e.lifeTime = 0.5f;
  e.gravityScale = 0.0f;
  StepPhysics(1);
  FluidSystem& fluid = *e.system();
  // Particle 0 gets 10 s of its own while the other keeps the emitter's 0.5 s, which shows that
  // life time is held per particle.
  fluid.SetLifeTime(0, 10.0f);
  // With the first step this makes 0.42 s, still under 0.5 s. The 0.12 s that follow bring it to
  // 0.54 s and end the other particle.
  Seconds(0.4f);
  EXPECT_EQ(e.aliveCount(), 2);
  Seconds(0.12f);
  EXPECT_EQ(e.aliveCount(), 1);
  // Index 0 still names the long-lived particle after the other has gone.
  EXPECT_GT(fluid.lifeTime(0), 9.0f);
}

TEST_F(FluidEmitterTest, SettingTheLifeTimeToZeroEndsTheParticleAtTheNextStep) {
  FluidEmitter& e = Emitter(FluidEmissionMode::Burst, 4);
  e.burstCount = 1;
  StepPhysics(1);
  e.system()->SetLifeTime(0, 0.0f);
  // SetLifeTime does not remove the particle itself: it still counts as alive until the next step.
  EXPECT_EQ(e.aliveCount(), 1);
  StepPhysics(1);
  EXPECT_EQ(e.aliveCount(), 0);
}

TEST_F(FluidEmitterTest, StoppingEmissionKeepsTheLiveParticlesAndReleasesNoMore) {
  FluidEmitter& e = Emitter(FluidEmissionMode::ParticleSystem, 100);
  e.rate = 50.0f;
  Seconds(0.5f);
  // About 25 particles by now, far below the capacity of 100, so it is not a full pool that keeps
  // the count from growing while emission is stopped.
  const int before = e.aliveCount();
  e.StopEmitting();
  Seconds(0.5f);
  EXPECT_EQ(e.aliveCount(), before);
  e.StartEmitting();
  Seconds(0.2f);
  EXPECT_GT(e.aliveCount(), before);
}

TEST_F(FluidEmitterTest, BirthsAndDeathsMakeNoObjectsAndHoldASteadyCount) {
  FluidEmitter& e = Emitter(FluidEmissionMode::ParticleSystem, 30);
  e.rate = 60.0f;
  e.lifeTime = 0.3f;
  Seconds(1.0f);
  // Taken after 1 s, more than three life times in, when particles are already dying as fast as
  // they are born. Anything created at the start is thus part of the baseline.
  const std::size_t objects = world().activeScene().objects().size();
  Seconds(3.0f);
  EXPECT_EQ(world().activeScene().objects().size(), objects);
  // The expected 18 is 60 * 0.3, below the capacity of 30, so births and deaths set the count and
  // not the pool's limit.
  EXPECT_NEAR(e.aliveCount(), 18, 2);  // 60 per second living 0.3 s
}

TEST_F(FluidEmitterTest, ASwitchedOffParticleMakesRoomForTheNextRelease) {
  FluidEmitter& e = Emitter(FluidEmissionMode::Burst, 1);
  e.burstCount = 1;
  StepPhysics(1);
  // The pool holds one particle and it is alive, so this request is dropped, not queued.
  e.Emit(1);
  EXPECT_EQ(e.aliveCount(), 1);  // full
  FluidSystem& fluid = *e.system();
  ASSERT_EQ(fluid.particleCount(), 1);
  fluid.SwitchOff(0);
  fluid.SwitchOff(0);  // twice is once
  EXPECT_EQ(e.aliveCount(), 0);
  // A step runs between the switch-off and the next Emit(), so the test does not promise that the
  // room is free at once.
  StepPhysics(1);
  e.Emit(1);
  EXPECT_EQ(e.aliveCount(), 1);
  // The new particle is the last index. No step has run since Emit(), so it still stands at the
  // emitter's position and has not begun to fall.
  test::ExpectNear(fluid.position(fluid.particleCount() - 1), {0, 2}, 1e-3f);
}

TEST_F(FluidEmitterTest, DestroyingTheEmitterEndsItsParticles) {
  FluidEmitter& e = Emitter(FluidEmissionMode::Burst, 5);
  StepPhysics(1);
  // Taken while the emitter still exists: after Destroy() the system can no longer be reached
  // through e.
  FluidSystem& fluid = *e.system();
  EXPECT_EQ(fluid.particleCount(), 5);
  world().Destroy(e.gameObject());
  StepPhysics(2);
  EXPECT_EQ(fluid.particleCount(), 0);
}

// --- the collision event, bound in a scene file ------------------------------------------

class FluidHandlerProbe : public Behaviour {
 public:
  // Static because the scene loader creates the probe, which leaves the test no instance to hand
  // the list to. Touched() writes through it unchecked, so it must be set before a contact can
  // occur.
  static std::vector<std::string>* journal;
  void Touched(Collider2D& particle, Collider2D& other) {
    journal->push_back(particle.gameObject().tag() + " touched " + other.gameObject().name());
    // Ends the particle from inside its own collision callback. It can then report no second
    // contact, which gives one journal line per particle.
    if (auto* p = particle.gameObject().GetComponent<FluidParticle>()) p->SwitchOff();
  }
};
std::vector<std::string>* FluidHandlerProbe::journal = nullptr;

// Registers the type and its operation under the names that scene text uses, so
// "FluidHandlerProbe.Touched" can be found when the event is bound.
PF_REGISTER_COMPONENT(FluidHandlerProbe) {
  return pf::Describe<FluidHandlerProbe>("FluidHandlerProbe").Operation("Touched", &FluidHandlerProbe::Touched);
}

class FluidEventTest : public pinfall::test::GameTestEngine {};

TEST_F(FluidEventTest, AParticleContactReachesTheSceneBoundHandlerWithBothColliders) {
  std::vector<std::string> journal;
  FluidHandlerProbe::journal = &journal;
  ASSERT_TRUE(LoadSceneText("Fluid T", R"({"scene": "Fluid T", "objects": [
    {"id": "probe", "components": [{"type": "FluidHandlerProbe"}]},
    {"id": "floor", "name": "floor", "tag": "Ground", "position": [0, 0],
     "components": [{"type": "BoxCollider2D", "size": [4, 0.2]}]},
    {"id": "water", "tag": "Water", "position": [0, 0.5],
     "components": [{"type": "FluidEmitter", "emissionMode": "Burst", "burstCount": 3, "capacity": 3,
                     "particleRadius": 0.05, "spawnWidth": 1,
                     "OnParticleCollision": [{"target": "probe", "call": "FluidHandlerProbe.Touched"}]}]}]})"));
  // Gives the particles, released half a unit above the floor, a second to fall onto it.
  StepSeconds(1.0);
  // Three particles, one line each; a higher count would mean that a switched-off particle went on
  // reporting contacts.
  ASSERT_EQ(journal.size(), 3u);
  for (const std::string& line : journal) EXPECT_EQ(line, "Water touched floor");
  EXPECT_EQ(world().FindObjectOfType<FluidEmitter>()->aliveCount(), 0);
  // The journal is a local of this test, so the static pointer must not outlive it.
  FluidHandlerProbe::journal = nullptr;
}

TEST_F(FluidEventTest, AHandlerWithTheWrongArgumentIsRefusedByTheLoader) {
  pf::LogCapture log;
  EXPECT_FALSE(LoadSceneText("Fluid T", R"({"scene": "Fluid T", "objects": [
    {"id": "water", "components": [{"type": "FluidEmitter",
     "OnParticleCollision": [{"target": "water", "call": "FluidEmitter.Emit"}]}]}]})"));
  // The mismatch is found when the scene is loaded, not when a particle first collides, and the
  // message names both what the call takes and what the event passes.
  EXPECT_TRUE(log.Contains("FluidEmitter.Emit takes an integer, but this list passes two colliders"));
}

}  // namespace
}  // namespace pf
