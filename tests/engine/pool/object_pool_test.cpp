/*
 * Exercises the object pool against a real world, with a template and a scene written to a
 * temporary assets directory. Spawn builds an instance from the template or reuses an idle one,
 * and Return makes it idle at once or after a delay. A small behaviour counts its callbacks, which
 * lets the tests tell reuse from a new build. Time advances only through Step, so delays are
 * checked in exact frame counts of 1/60 s.
 */
#include "engine/pool/object_pool.h"

#include <fstream>
#include <string>

#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/data/templates.h"
#include "engine/platform/paths.h"
#include "tests/support/test_engine.h"

namespace {

// Counts its moments and remembers where it stood when it was enabled.
class PoolTestPuff : public pf::Behaviour {
 public:
  int creates = 0;
  int enables = 0;
  int disables = 0;
  pf::Vec2 positionAtEnable;
  void OnCreate() override { ++creates; }
  void OnEnable() override {
    ++enables;
    positionAtEnable = transform().position();
  }
  void OnDisable() override { ++disables; }
};

}  // namespace

// The type string in the template's JSON has to match this registered name for the component to be
// created.
PF_REGISTER_COMPONENT(PoolTestPuff) { return pf::Describe<PoolTestPuff>("PoolTestPuff"); }

namespace pf {
namespace {

// Gives each test its own assets directory, an empty template cache and a pool added to the engine
// as a system.
class ObjectPoolTest : public test::TestEngine {
 protected:
  ObjectPoolTest() {
    Paths::SetAssetsDir(assets_.path());
    // The cache outlives a single test, so it is cleared here and again in the destructor.
    // Otherwise a template loaded from another test's directory could be served.
    Templates::ClearCache();
    Write("templates/Fx/Puff.json", R"({"objects": [ {"name": "Puff", "components": [ {"type": "PoolTestPuff"} ]} ]})");
    Write("scenes/Level 1.json", R"({"scene": "Level 1", "objects": []})");
    SceneLoader::Install(world());
    pool_ = &engine().AddSystem(std::make_unique<ObjectPool>(engine()));
  }
  ~ObjectPoolTest() override {
    // The engine goes first, while the assets directory and its path are still in place. pool_
    // dangles from here on, because the engine owns the pool.
    engine_.reset();
    Templates::ClearCache();
    Paths::SetAssetsDir({});
  }
  void Write(const std::string& relative, const std::string& text) {
    const auto path = assets_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader can read it.
    std::ofstream(path, std::ios::binary) << text;
  }

  test::TempDir assets_;
  // Not owned; valid as long as the engine lives.
  ObjectPool* pool_ = nullptr;
};

TEST_F(ObjectPoolTest, IsOneSystemOfTheEngine) { EXPECT_EQ(engine().GetSystem<ObjectPool>(), pool_); }

TEST_F(ObjectPoolTest, SpawnsAnActiveInstanceAtThePoseAskedFor) {
  GameObject* puff = pool_->Spawn("Fx/Puff", {2, 3}, 90);
  ASSERT_NE(puff, nullptr);
  EXPECT_TRUE(puff->activeInHierarchy());
  EXPECT_EQ(&puff->scene(), &world().activeScene());
  EXPECT_EQ(puff->transform().position(), Vec2(2, 3));
  EXPECT_EQ(puff->transform().rotation(), 90.0f);
  // It woke where it was put, not at the template's origin.
  EXPECT_EQ(puff->GetComponent<PoolTestPuff>()->positionAtEnable, Vec2(2, 3));
}

TEST_F(ObjectPoolTest, ReusesAReturnedInstanceWithoutBuildingANewOne) {
  GameObject* first = pool_->Spawn("Fx/Puff", {0, 0});
  ASSERT_NE(first, nullptr);
  pool_->Return(*first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pool_->idleCount("Fx/Puff"), 1u);
  // Even without its file, a pooled instance comes back: reuse reads nothing.
  std::filesystem::remove(assets_.path() / "templates" / "Fx" / "Puff.json");
  // With both the file and its cached copy gone, the next spawn can only succeed from the idle
  // instance.
  Templates::ClearCache();
  GameObject* again = pool_->Spawn("Fx/Puff", {5, -1}, 45);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeSelf());
  auto* puff = again->GetComponent<PoolTestPuff>();
  EXPECT_EQ(puff->creates, 1);
  // One enable for each spawn, while OnCreate ran only for the first.
  EXPECT_EQ(puff->enables, 2);
  EXPECT_EQ(puff->positionAtEnable, Vec2(5, -1));
  EXPECT_EQ(pool_->idleCount("Fx/Puff"), 0u);
}

TEST_F(ObjectPoolTest, ReturnsAfterADelayInGameTime) {
  GameObject* puff = pool_->Spawn("Fx/Puff", {0, 0});
  ASSERT_NE(puff, nullptr);
  pool_->Return(*puff, 0.5f);
  Step(29);  // 29/60 s < 0.5 s
  EXPECT_TRUE(puff->activeSelf());
  // Now 31/60 s, about 0.517 s, has passed. Going one step beyond 30/60 keeps the check off the
  // exact boundary, where rounding could decide it.
  Step(2);
  EXPECT_FALSE(puff->activeSelf());
  EXPECT_EQ(pool_->idleCount("Fx/Puff"), 1u);
}

TEST_F(ObjectPoolTest, ADelayedReturnWaitsWhileTimeIsFrozen) {
  GameObject* puff = pool_->Spawn("Fx/Puff", {0, 0});
  pool_->Return(*puff, 0.1f);
  engine().time().timeScale = 0;
  // At normal speed these 60 steps would be a full second, ten times the delay.
  Step(60);
  EXPECT_TRUE(puff->activeSelf());
  engine().time().timeScale = 1;
  // 7/60 s is about 0.117 s, just over the 0.1 s that still had to run after the freeze.
  Step(7);
  EXPECT_FALSE(puff->activeSelf());
}

TEST_F(ObjectPoolTest, AnEarlierReturnCancelsTheDelayedOneSoAReuseIsNotCutShort) {
  GameObject* puff = pool_->Spawn("Fx/Puff", {0, 0});
  pool_->Return(*puff, 1.0f);
  pool_->Return(*puff);
  GameObject* reused = pool_->Spawn("Fx/Puff", {1, 1});
  ASSERT_EQ(reused, puff);
  // 90/60 s is 1.5 s, beyond the 1 s delay. A return left scheduled would have switched off the
  // instance its new user is holding.
  Step(90);  // past the first, cancelled, delay
  EXPECT_TRUE(reused->activeSelf());
}

TEST_F(ObjectPoolTest, ReturningTwiceKeepsOneIdleCopy) {
  GameObject* puff = pool_->Spawn("Fx/Puff", {0, 0});
  pool_->Return(*puff);
  pool_->Return(*puff);
  EXPECT_EQ(pool_->idleCount("Fx/Puff"), 1u);
  EXPECT_EQ(pool_->Spawn("Fx/Puff", {0, 0}), puff);
  // The only idle copy has just been handed out, so this spawn must build another. A duplicate
  // idle entry would give one object to two users.
  EXPECT_NE(pool_->Spawn("Fx/Puff", {0, 0}), puff);
}

TEST_F(ObjectPoolTest, InstancesGoWithTheirSceneAndThePoolForgetsThem) {
  GameObject* active = pool_->Spawn("Fx/Puff", {0, 0});
  GameObject* idle = pool_->Spawn("Fx/Puff", {0, 0});
  ASSERT_TRUE(active && idle);
  // The raw pointers dangle once the scene is replaced, so these references are what can be tested
  // afterwards; they turn false when their object is gone.
  const Ref<GameObject> activeRef(active), idleRef(idle);
  pool_->Return(*idle);
  // Leaves one idle instance and one with a pending return, so the scene change has to clear both
  // kinds of record.
  pool_->Return(*active, 5.0f);
  ASSERT_TRUE(world().LoadSceneNow("Level 1"));
  EXPECT_FALSE(activeRef);
  EXPECT_FALSE(idleRef);
  EXPECT_EQ(pool_->idleCount("Fx/Puff"), 0u);
  EXPECT_EQ(pool_->instanceCount(), 0u);
  GameObject* fresh = pool_->Spawn("Fx/Puff", {0, 0});
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetComponent<PoolTestPuff>()->creates, 1);
  // 400/60 s is about 6.7 s, well past the 5 s delay requested before the scene change.
  Step(400);  // the forgotten delayed return never touches anything
  EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(ObjectPoolTest, AnInstanceDestroyedByTheGameIsNotHandedOutAgain) {
  GameObject* puff = pool_->Spawn("Fx/Puff", {0, 0});
  pool_->Return(*puff);
  world().Destroy(*puff);
  GameObject* next = pool_->Spawn("Fx/Puff", {0, 0});  // same frame: the destroy is pending
  // No step has run since Destroy, so the pool has to pass over an idle instance that is only
  // marked for destruction.
  EXPECT_NE(next, puff);
}

TEST_F(ObjectPoolTest, ReturningAnObjectThePoolDidNotSpawnDestroysIt) {
  GameObject& stranger = world().CreateObject("Stranger");
  const Ref<GameObject> ref(stranger);
  LogCapture log;
  pool_->Return(stranger);
  // Destruction is deferred, so a step has to run before the reference can read as empty.
  Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(log.Contains("'Stranger' was not spawned by the pool"));
}

TEST_F(ObjectPoolTest, AMissingTemplateSpawnsNothingAndSaysSo) {
  LogCapture log;
  // Callers get null for an unknown template and must check for it.
  EXPECT_EQ(pool_->Spawn("Fx/Nothing", {0, 0}), nullptr);
  EXPECT_TRUE(log.Contains(R"(no template "Fx/Nothing")"));
}

}  // namespace
}  // namespace pf
