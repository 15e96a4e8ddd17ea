// MonsterTurtleMummy: it senses the hero on its own height band within 15 units either
// way and runs after it, patrols otherwise, and never stands idle again once it has sensed
// the hero; it turns inside an uneven dead band; a locked hero is left alone; lava,
// traps, fire and a rock on top make it die-jump; a carrier holds it and lets it go at
// once; level wiring stuns it for three seconds.
#include "game/level/monsters/monster_turtle_mummy.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall {
namespace {

class MummyTest : public test::MonsterTestWorld {
 protected:
  /// The shipped mummy floating with its feet at `at` (no gravity, no floor under it, so
  /// only its own step moves it).
  MonsterTurtleMummy& FloatingMummy(pf::Vec2 at, bool idle) {
    pf::GameObject* root = Instantiate("Monsters/MonsterTurtleMummy");
    EXPECT_NE(root, nullptr);
    root->transform().SetPosition(at);
    MonsterTurtleMummy& mummy = *root->GetComponent<MonsterTurtleMummy>();
    mummy.isIdle = idle;
    Step();
    Body(mummy).SetGravityScale(0);
    mummy.transform().SetPosition(at);
    Body(mummy).SetVelocity({0, 0});
    return mummy;
  }
  /// The shipped mummy standing still on the floor at the origin.
  MonsterTurtleMummy& StandingMummy() {
    Floor();
    MonsterTurtleMummy& mummy = Place<MonsterTurtleMummy>("Monsters/MonsterTurtleMummy", {0, 0});
    mummy.SpeedMove = 0;
    StepFixed(5);
    return mummy;
  }
  /// Something small on the hero's layer that is not the hero, centred at `at`.
  pf::GameObject& OnTheHeroLayer(pf::Vec2 at) {
    pf::GameObject& o = world().CreateObject("Decoy");
    o.SetLayer(pf::LayerMask::NameToLayer("Hero"));
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<pf::BoxCollider2D>();
    box.SetSize({0.1f, 0.1f});
    box.SetIsTrigger(true);  // inside the mummy, it must not push it about
    return o;
  }
  static pf::Rigidbody2D& Body(MonsterTurtleMummy& m) { return *m.parts().body.Get(); }
  static pf::Collider2D& Trigger(MonsterTurtleMummy& m) { return *m.parts().trigger.Get(); }
  static pf::Collider2D& Stand(MonsterTurtleMummy& m) { return *m.parts().stand.Get(); }
  static std::string_view Anim(MonsterTurtleMummy& m) { return Playing(m.skeletonAnimation.Get()); }
  std::size_t PooledEffects() { return engine().GetSystem<pf::ObjectPool>()->instanceCount(); }
};

// --- Sensing and chasing ----------------------------------------------------------------

TEST_F(MummyTest, ItRunsAfterAHeroOnItsHeightBandWithinFifteenUnitsAndIgnoresOneElsewhere) {
  struct Case {
    const char* name;
    pf::Vec2 hero;
    bool ledge;  // the hero stands on a ledge whose top is at the hero's y
    float runs;  // the way it runs, 0 when it stays idle
  };
  const Case cases[] = {
      {"same floor, to the right", {10, 0}, false, 1},
      {"same floor, to the left", {-10, 0}, false, -1},
      {"same floor, too far", {16, 0}, false, 0},
      {"on a ledge above", {3, 1.6f}, true, 0},
  };
  for (const Case& c : cases) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    Ground({0, -0.5f}, {40, 1});
    if (c.ledge) Ground({c.hero.x, c.hero.y - 0.15f}, {2, 0.3f});
    MonsterTurtleMummy& mummy = FloatingMummy({0, 0.02f}, /*idle=*/true);
    ASSERT_EQ(Anim(mummy), "idle") << c.name;
    MakeHero(c.hero);
    StepFixed(10);
    EXPECT_EQ(mummy.isIdle, c.runs == 0) << c.name;
    EXPECT_EQ(mummy.isRun, c.runs != 0) << c.name;
    EXPECT_EQ(Anim(mummy), c.runs != 0 ? "run" : "idle") << c.name;
    EXPECT_NEAR(Body(mummy).velocity().x, c.runs * 1.5f, 1e-4f) << c.name;
    if (c.runs != 0) {
      EXPECT_EQ(mummy.transform().localScale().x, c.runs) << c.name;
    }
  }
}

TEST_F(MummyTest, OnceItHasSensedTheHeroItPatrolsWhenItLosesItAndNeverStandsIdleAgain) {
  Floor();
  HeroController& hero = MakeHero({6, 0});
  StepFixed(10);
  MonsterTurtleMummy& mummy = FloatingMummy({0, 0.02f}, /*idle=*/true);
  StepFixed(1);
  ASSERT_TRUE(mummy.isRun);

  hero.transform().SetPosition({6, 3});
  StepFixed(1);
  EXPECT_FALSE(mummy.isIdle);
  EXPECT_TRUE(mummy.isWalk);
  EXPECT_FALSE(mummy.isRun);
  EXPECT_EQ(Anim(mummy), "walk");
  EXPECT_NEAR(Body(mummy).velocity().x, 1.0f, 1e-4f) << "the patrol, at walking speed";
}

TEST_F(MummyTest, ItTurnsRightPastAFifthOfAUnitAndLeftPastATenth) {
  struct Case {
    float offset;  // of what it senses, from its own x
    float facing;
    float velocity;
  };
  const Case cases[] = {{0.25f, 1, 1.5f}, {0.15f, 1, 0}, {-0.15f, -1, -1.5f}, {-0.05f, 1, 0}};
  for (const Case& c : cases) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    MonsterTurtleMummy& mummy = FloatingMummy({0, 0}, /*idle=*/false);
    OnTheHeroLayer({c.offset, 0.5f});
    StepFixed(1);
    EXPECT_TRUE(mummy.isRun) << c.offset;
    EXPECT_EQ(mummy.transform().localScale().x, c.facing) << c.offset;
    EXPECT_NEAR(Body(mummy).velocity().x, c.velocity, 1e-4f) << c.offset;
  }
}

TEST_F(MummyTest, ALockedHeroIsNotHuntedAndARunningMummyLeavesItsVelocityAlone) {
  Floor();
  HeroController& hero = MakeHero({5, 0});
  StepFixed(10);
  MonsterTurtleMummy& running = FloatingMummy({0, 0.02f}, /*idle=*/false);
  StepFixed(1);
  ASSERT_TRUE(running.isRun);

  hero.IsLock = true;
  MonsterTurtleMummy& idle = FloatingMummy({-5, 0.02f}, /*idle=*/true);
  Body(running).SetVelocity({0.3f, 0});
  StepFixed(20);
  EXPECT_TRUE(idle.isIdle);
  EXPECT_EQ(Anim(idle), "idle");
  EXPECT_EQ(Body(idle).velocity().x, 0.0f);
  EXPECT_NEAR(Body(running).velocity().x, 0.3f, 1e-4f);
  EXPECT_EQ(Anim(running), "run");

  hero.IsLock = false;
  StepFixed(1);
  EXPECT_NEAR(Body(running).velocity().x, 1.5f, 1e-4f) << "the chase goes on when the hero is free";
}

// --- Hazards ------------------------------------------------------------------------

TEST_F(MummyTest, LavaTrapsFireAndARockOnTopMakeItDieJumpAndARockBesideItDoesNot) {
  struct Case {
    const char* name;
    const char* tag;
    pf::Vec2 at;
    bool dies;
    int cries;
    std::size_t smokes;
  };
  const Case cases[] = {
      {"lava", "Lava", {0, 0.05f}, true, 2, 1},
      {"trap", "Trap", {0, 0.05f}, true, 2, 0},
      {"fire", "Fire", {0.2f, 0.6f}, true, 2, 0},
      {"rock on top", "RockBall", {0, 1.3f}, true, 1, 0},
      {"rock beside", "RockBall", {0.55f, 0.5f}, false, 0, 0},
  };
  for (const Case& c : cases) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    MonsterTurtleMummy& mummy = StandingMummy();
    TaggedTrigger(c.tag, c.at, 0.3f);
    StepFixed(1);
    EXPECT_EQ(mummy.IsDie, c.dies) << c.name;
    EXPECT_EQ(Cries(), c.cries) << c.name;
    EXPECT_EQ(PooledEffects(), c.smokes) << c.name;
    if (!c.dies) continue;
    EXPECT_EQ(Anim(mummy), "die") << c.name;
    EXPECT_FALSE(Stand(mummy).enabled()) << c.name;
    EXPECT_EQ(Body(mummy).gravityScale(), 2.0f) << c.name;
    EXPECT_GT(Body(mummy).velocity().y, 5.0f) << c.name;
    StepSeconds(0.25);
    EXPECT_FALSE(Trigger(mummy).enabled()) << c.name;
    StepSeconds(2.0);
    EXPECT_LT(mummy.transform().position().y, -3.0f) << c.name << ": it falls out of the level";
  }
}

// --- Holds ------------------------------------------------------------------------------

TEST_F(MummyTest, ACarrierHoldsItAndOnReleaseItGoesStraightBackToTheChase) {
  Floor();
  MakeHero({5, 0});
  StepFixed(10);
  MonsterTurtleMummy& mummy = FloatingMummy({0, 0.02f}, /*idle=*/false);
  StepFixed(1);
  ASSERT_EQ(Anim(mummy), "run");
  pf::GameObject& carrier = world().CreateObject("Claw");

  mummy.LockObject();
  mummy.transform().SetParent(&carrier.transform());
  StepFixed(2);
  EXPECT_TRUE(mummy.isLock);
  EXPECT_EQ(Anim(mummy), "idle");
  EXPECT_TRUE(Body(mummy).isKinematic());
  EXPECT_EQ(Body(mummy).velocity(), (pf::Vec2{0, 0}));
  EXPECT_FALSE(Trigger(mummy).enabled());
  EXPECT_FALSE(Stand(mummy).enabled());

  mummy.UnLockObject();
  EXPECT_FALSE(mummy.isLock) << "no delay";
  EXPECT_FALSE(Body(mummy).isKinematic());
  EXPECT_TRUE(Trigger(mummy).enabled());
  EXPECT_TRUE(Stand(mummy).enabled());
  EXPECT_EQ(mummy.transform().parent(), nullptr);
  Body(mummy).SetGravityScale(0);
  StepFixed(1);
  EXPECT_EQ(Anim(mummy), "run") << "the hold's idle does not stay on a running mummy";
  EXPECT_NEAR(Body(mummy).velocity().x, 1.5f, 1e-4f);
}

TEST_F(MummyTest, BoxingAttackAndSetForceStunItForThreeSeconds) {
  for (const char* operation : {"BoxingAttack", "SetForce"}) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    MonsterTurtleMummy& mummy = FloatingMummy({0, 0}, /*idle=*/false);
    StepFixed(1);
    Body(mummy).SetVelocity({0.2f, 0});
    if (std::string(operation) == "BoxingAttack") mummy.BoxingAttack();
    else mummy.SetForce();
    StepSeconds(2.9);
    EXPECT_TRUE(mummy.isLock) << operation;
    EXPECT_FALSE(Body(mummy).isKinematic()) << operation;
    EXPECT_NEAR(Body(mummy).velocity().x, 0.2f, 1e-4f) << operation << ": left where physics takes it";
    StepSeconds(0.2);
    EXPECT_FALSE(mummy.isLock) << operation;
    EXPECT_NEAR(Body(mummy).velocity().x, 1.0f, 1e-4f) << operation << ": walking again";
  }
}

}  // namespace
}  // namespace pinfall
