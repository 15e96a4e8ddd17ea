// The mummies that chase on sight (MonsterTurtleMummy115 and MonsterTurtleMummy129): each
// starts walking after the hero only when its ray straight ahead meets the free hero
// within six units; 115 then follows for good, 129 gives up when something on its sight
// layers comes between and rests while the level is over or wiring holds it; lava and
// fire make either fall over silently in smoke; wiring may kill 129; a carrier holds them.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "game/level/monsters/monster_turtle_mummy115.h"
#include "game/level/monsters/monster_turtle_mummy129.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall {
namespace {

// Runs the two sighted mummies through the same scenes and compares where their rules part. A
// typical case empties the level with Reset, builds floor, hero and mummy through MummyAndHero,
// steps the physics and then judges the outcome with Chasing or Resting. The order of building
// matters, because placing a mummy already runs a frame in which it may see the hero. Tests that
// need no hero, or need one placed later, build the level themselves.
constexpr const char* kKinds[] = {"Monsters/MonsterTurtleMummy115", "Monsters/MonsterTurtleMummy129"};
// Taken from the table and not written out again, because the tests compare kind == k115 by
// pointer, not by text.
constexpr const char* k115 = kKinds[0];
constexpr const char* k129 = kKinds[1];

class SightedMummyTest : public test::MonsterTestWorld {
 protected:
  void Reset() { LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})"); }
  /// A hero standing at `heroX` (locked when asked) and a mummy of `kind` at the origin
  /// facing right.
  SightedMummy& MummyAndHero(const char* kind, float heroX, bool heroLocked = false) {
    Floor();
    hero_ = &MakeHero({heroX, 0});
    Step();  // the hero's level start frees it
    hero_->IsLock = heroLocked;
    // Placed last: Place runs a frame, and by then the hero must already be standing there with
    // its lock set.
    return Place<SightedMummy>(kind, {0, 0});
  }
  // Stands on the floor from y = 0 to 1.5 and is 0.2 wide, so WallAt(2) fills x = 1.9 to 2.1,
  // between a mummy at 0 and a hero at 4.
  pf::GameObject& WallAt(float x) { return Ground({x, 0.75f}, {0.2f, 1.5f}); }
  HeroController& hero() { return *hero_; }
  static pf::Rigidbody2D& Body(SightedMummy& m) { return *m.gameObject().GetComponent<pf::Rigidbody2D>(); }
  static std::string_view Anim(SightedMummy& m) { return Playing(m.skeletonAnimation.Get()); }
  // Wants flag, animation, speed and facing to agree, so a mummy sliding in its idle pose does not
  // pass. `way` is 1 for right and -1 for left; multiplying by either is exact, which is why the
  // velocity can be compared with ==.
  bool Chasing(SightedMummy& m, float way) {
    return m.isAutoMove && Anim(m) == "walk" && Body(m).velocity().x == way * m.Speed &&
           m.transform().localScale().x == way;
  }
  // Looks at the flag and the animation only; the velocity is not checked.
  bool Resting(SightedMummy& m) { return !m.isAutoMove && Anim(m) == "idle"; }
  pf::ObjectPool& Pool() { return *engine().GetSystem<pf::ObjectPool>(); }

  // Set by MummyAndHero alone. Reset does not clear it, so hero() may be used only after
  // MummyAndHero has run in the current level.
  HeroController* hero_ = nullptr;
};

// --- Sight ------------------------------------------------------------------------------

TEST_F(SightedMummyTest, ItWalksAfterTheHeroOnlyWhenItSeesTheFreeHeroWithinSixUnitsAhead) {
  struct Case {
    const char* name;
    float heroX;
    bool wallBetween;
    bool heroLocked;
    bool chases;
  };
  // Each refusal breaks one condition of the first row: -4 is near enough but behind a mummy
  // facing right, 7 is ahead but past six units, and the last two keep x = 4 and add a wall or a
  // lock.
  const Case cases[] = {
      {"ahead", 4, false, false, true},          {"behind", -4, false, false, false},
      {"too far ahead", 7, false, false, false}, {"behind a wall on its sight layers", 4, true, false, false},
      {"locked", 4, false, true, false},
  };
  for (const char* kind : kKinds) {
    for (const Case& c : cases) {
      Reset();
      // The wall has to be there before the mummy's first frame, as one glimpse of the hero would
      // set 115 walking for good.
      if (c.wallBetween) WallAt(2);
      SightedMummy& mummy = MummyAndHero(kind, c.heroX, c.heroLocked);
      StepFixed(10);
      // Checked apart from the line below so that a failure prints the animation that was playing.
      EXPECT_EQ(Anim(mummy), c.chases ? "walk" : "idle") << kind << ", " << c.name;
      EXPECT_TRUE(c.chases ? Chasing(mummy, 1) : Resting(mummy)) << kind << ", " << c.name;
    }
  }
}

TEST_F(SightedMummyTest, OnlyMummy129GivesUpWhenSomethingComesBetweenAndItTakesUpTheChaseAgain) {
  for (const char* kind : kKinds) {
    Reset();
    SightedMummy& mummy = MummyAndHero(kind, 4);
    StepFixed(10);
    ASSERT_TRUE(Chasing(mummy, 1)) << kind;
    pf::GameObject& wall = WallAt(2);
    Step(2);
    EXPECT_TRUE(kind == k115 ? mummy.isAutoMove : Resting(mummy))
        << kind << (kind == k115 ? ": once it has seen the hero it follows for good" : ": it gives up");

    wall.SetActive(false);
    Step(2);
    EXPECT_TRUE(Chasing(mummy, 1)) << kind;
  }
}

TEST_F(SightedMummyTest, Mummy129FollowsTheHeroWithoutADeadBandAndRestsWhileTheLevelIsWonOrWiringHoldsIt) {
  for (const bool won : {true, false}) {
    Reset();
    Floor();
    auto& mummy = Place<MonsterTurtleMummy129>(k129, {0, 0});
    // Only one cause is at work in each round: the wiring hold is off when the hero wins and on
    // when he does not.
    mummy.isAttack = !won;
    // Starts behind the mummy, which faces right, so no chase can begin before the win or the hold
    // is in place.
    HeroController& hero = MakeHero({-4, 0});
    StepFixed(5);
    if (won) {
      hero.ChangeState(HeroState::Happy);
      StepSeconds(0.7);
      ASSERT_TRUE(hero.IsWin());
    }
    // Four units ahead is where a free hero is chased in the sight test, so resting here can come
    // only from the win or the hold.
    hero.transform().SetPosition({4, 0});
    StepFixed(5);
    EXPECT_TRUE(Resting(mummy)) << (won ? "the hero won" : "held by wiring");
  }

  Reset();
  SightedMummy& mummy = MummyAndHero(k129, 4);
  StepFixed(5);
  ASSERT_TRUE(mummy.isAutoMove);
  // Right above it the hero is out of sight but not hidden: it keeps after the hero and
  // turns on the least difference of x.
  hero().transform().SetPosition({mummy.transform().position().x - 0.01f, 3});
  Step();
  // A hero 0.01 to the left is enough to flip both facing and velocity from 1 to -1.
  EXPECT_TRUE(Chasing(mummy, -1));
}

// --- Deaths -----------------------------------------------------------------------------

TEST_F(SightedMummyTest, LavaAndFireMakeItFallOverSilentlyInSmokeThatClearsAndTrapsDoNothing) {
  struct Case {
    const char* tag;
    bool dies;
  };
  for (const char* kind : kKinds) {
    for (const Case c : {Case{"Lava", true}, Case{"Fire", true}, Case{"Trap", false}}) {
      Reset();
      Floor();
      SightedMummy& mummy = Place<SightedMummy>(kind, {0, 0});
      StepFixed(5);
      // Gives it some speed first, so that the zero checked below shows that dying stopped it.
      Body(mummy).SetVelocity({0.5f, 0});
      TaggedTrigger(c.tag, {0.2f, 0.6f});
      StepFixed(1);
      EXPECT_EQ(mummy.IsDie, c.dies) << kind << ", " << c.tag;
      EXPECT_EQ(Cries(), 0) << kind << ", " << c.tag;
      if (!c.dies) continue;
      EXPECT_EQ(Anim(mummy), "die") << kind << ", " << c.tag;
      EXPECT_EQ(Body(mummy).velocity().x, 0.0f) << kind << ", " << c.tag;
      EXPECT_EQ(Pool().instanceCount(), 1u) << kind << ", " << c.tag << ": the smoke";
      // The two waits fix an order: after about 0.77 seconds the smoke is back in the pool while
      // the mummy is still active, and by about 0.97 the mummy is gone too.
      StepSeconds(0.75);
      EXPECT_EQ(Pool().idleCount("Fx/FxSmokeLava"), 1u) << kind << ", " << c.tag << ": and it clears";
      EXPECT_TRUE(mummy.gameObject().activeSelf()) << kind << ", " << c.tag;
      StepSeconds(0.2);
      EXPECT_FALSE(mummy.gameObject().activeSelf()) << kind << ", " << c.tag << ": gone when it has fallen";
    }
  }
}

TEST_F(SightedMummyTest, WiringKillsMummy129Once) {
  Floor();
  auto& mummy = Place<MonsterTurtleMummy129>(k129, {0, 0});
  mummy.MonsterDie();
  // The second call must change nothing: one cry is counted, not two. Unlike lava and fire, this
  // death is heard.
  mummy.MonsterDie();
  EXPECT_TRUE(mummy.IsDie);
  EXPECT_EQ(Cries(), 1);
  EXPECT_EQ(Anim(mummy), "die");
  StepSeconds(0.9);
  EXPECT_FALSE(mummy.gameObject().activeSelf());
}

// --- Holds ------------------------------------------------------------------------------

TEST_F(SightedMummyTest, ACarrierHoldsItWithoutItsStandAndAReleasedChaserWalksOn) {
  for (const char* kind : kKinds) {
    Reset();
    SightedMummy& mummy = MummyAndHero(kind, 4);
    StepFixed(10);
    ASSERT_TRUE(Chasing(mummy, 1)) << kind;
    pf::GameObject& carrier = world().CreateObject("Bubble");

    mummy.LockObject();
    mummy.transform().SetParent(&carrier.transform());
    // The hero is still in plain view during these frames, so the idle pose and zero velocity show
    // that the hold outranks the chase.
    Step(3);
    EXPECT_TRUE(mummy.isLock) << kind;
    EXPECT_EQ(Anim(mummy), "idle") << kind;
    EXPECT_TRUE(Body(mummy).isKinematic()) << kind;
    EXPECT_EQ(Body(mummy).velocity(), (pf::Vec2{0, 0})) << kind;
    EXPECT_FALSE(mummy.BoxStand->activeSelf()) << kind;

    mummy.UnLockObject();
    EXPECT_FALSE(mummy.isLock) << kind;
    EXPECT_FALSE(Body(mummy).isKinematic()) << kind;
    EXPECT_TRUE(mummy.BoxStand->activeSelf()) << kind;
    // The test never detaches it; UnLockObject itself has to take it off the carrier.
    EXPECT_EQ(mummy.transform().parent(), nullptr) << kind;
    Step();
    EXPECT_TRUE(Chasing(mummy, 1)) << kind << ": walking, not sliding in its idle pose";
  }
}

}  // namespace
}  // namespace pinfall
