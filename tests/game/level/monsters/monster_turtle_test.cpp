// MonsterTurtle: it attacks a hero within reach (and patrols beyond it) without being
// stopped, faces the hero outside a small dead band, throws one spinning hammer per hit
// of its attack towards the side it faces; lava and traps make it die-jump, fire burns it
// with its stand gone at once, a rock ball on top flattens it; a carrier holds and
// releases it, and a released turtle beside the hero attacks again.
#include "game/level/monsters/monster_turtle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall {
namespace {

// Drives the shipped turtle template through whole engine steps and checks flags, animation names,
// velocities, colliders, cries and pooled objects. A test takes one of two set-ups: a turtle
// floating without gravity, where its own step is the subject, or one standing still on a floor,
// where hazards are. Looping tests load an empty scene for each case, so counts and contacts start
// afresh. A hero is made and settled before the turtle is placed, because placing already runs a
// frame in which the turtle could react to it.
class TurtleTest : public test::MonsterTestWorld {
 protected:
  /// The shipped turtle floating at `at` (no gravity, so only its own step moves it).
  MonsterTurtle& FloatingTurtle(pf::Vec2 at, float scaleX = 1) {
    MonsterTurtle& turtle = Place<MonsterTurtle>("Monsters/MonsterTurtle", at);
    // Set after the waking frame, so a turn towards the hero made in that frame cannot spoil the
    // facing the test asked for.
    turtle.transform().SetLocalScale({scaleX, 1});
    Body(turtle).SetGravityScale(0);
    // The frame that woke it may have let it fall a little.
    turtle.transform().SetPosition(at);
    // With gravity off, a fall speed left from the waking frame would go on carrying it down.
    Body(turtle).SetVelocity({0, 0});
    return turtle;
  }
  /// The shipped turtle standing still on the floor at the origin, no hero about.
  MonsterTurtle& StandingTurtle() {
    Floor();
    MonsterTurtle& turtle = Place<MonsterTurtle>("Monsters/MonsterTurtle", {0, 0});
    // A patrolling turtle would walk away from the hazards, which the tests place by coordinates
    // around the origin.
    turtle.SpeedMove = 0;
    StepFixed(5);
    return turtle;
  }
  /// A hero standing on the floor at `x`, settled.
  HeroController& StandingHero(float x) {
    Floor();
    HeroController& hero = MakeHero({x, 0});
    StepFixed(10);
    return hero;
  }
  // Goes by object name, and the tests rely on hammers returned to the pool not being found, so
  // the size of the result is the number in flight.
  std::vector<pf::Rigidbody2D*> FlyingHammers() {
    std::vector<pf::Rigidbody2D*> hammers;
    for (pf::Rigidbody2D* body : world().FindObjectsOfType<pf::Rigidbody2D>())
      if (body->gameObject().name() == "HammerMonster") hammers.push_back(body);
    return hammers;
  }
  static pf::Rigidbody2D& Body(MonsterTurtle& t) { return *t.parts().body.Get(); }
  static pf::Collider2D& Trigger(MonsterTurtle& t) { return *t.parts().trigger.Get(); }
  static pf::Collider2D& Stand(MonsterTurtle& t) { return *t.parts().stand.Get(); }
  static std::string_view Anim(MonsterTurtle& t) { return Playing(t.skeletonAnimation.Get()); }
  // Counts pool instances of every kind, hammers included, so it stands for smoke only in tests
  // without a hero, where no hammer is thrown.
  std::size_t PooledEffects() { return engine().GetSystem<pf::ObjectPool>()->instanceCount(); }
};

// --- Reach and facing -----------------------------------------------------------------

TEST_F(TurtleTest, ItAttacksAHeroAtOrWithinReachAndPatrolsBeyondIt) {
  struct Case {
    const char* name;
    float distance;
    bool attacks;
  };
  // Reach includes its edge: 5.0 attacks and 5.0001 does not, so a comparison with a looser
  // tolerance than that would fail here.
  const Case cases[] = {{"exactly at reach", 5.0f, true}, {"just beyond", 5.0001f, false}, {"close", 1.0f, true}};
  for (const Case& c : cases) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    HeroController& hero = StandingHero(0);
    const pf::Vec2 heroAt = hero.transform().position();
    // Measured from where the hero really settled, not from the 0 it was asked for, and at its
    // exact height, so c.distance is the whole distance between the two.
    MonsterTurtle& turtle = FloatingTurtle({heroAt.x - c.distance, heroAt.y});
    StepFixed(1);
    EXPECT_EQ(turtle.isAttack, c.attacks) << c.name;
    EXPECT_EQ(Anim(turtle), c.attacks ? "attack" : "walk") << c.name;
    // An attacker shows 0 because FloatingTurtle() cleared its velocity and no patrol step has set
    // one since, not because attacking brakes it.
    EXPECT_NEAR(Body(turtle).velocity().x, c.attacks ? 0.0f : turtle.SpeedMove, 1e-4f) << c.name;
  }
}

// With the hero at 0 and a reach of 5, x = -8 starts outside, -4 is inside and -6 is outside
// again. Moving the transform leaves the body's velocity alone, so the 0.6 seen during the attack
// is the one the patrol gave it.
TEST_F(TurtleTest, AnAttackingTurtleKeepsItsPatrolVelocityAndWalksOnOnceTheHeroIsOutOfReach) {
  HeroController& hero = StandingHero(0);
  MonsterTurtle& turtle = FloatingTurtle({-8, hero.transform().position().y});
  StepFixed(1);
  ASSERT_FALSE(turtle.isAttack);
  ASSERT_NEAR(Body(turtle).velocity().x, 0.6f, 1e-4f);

  turtle.transform().SetPosition({-4, hero.transform().position().y});
  StepFixed(3);
  EXPECT_TRUE(turtle.isAttack);
  EXPECT_NEAR(Body(turtle).velocity().x, 0.6f, 1e-4f) << "nothing stops it but friction";

  turtle.transform().SetPosition({-6, hero.transform().position().y});
  // Cleared so that the 0.6 checked below must have been set anew by the patrol and cannot be left
  // over.
  Body(turtle).SetVelocity({0, 0});
  StepFixed(1);
  EXPECT_FALSE(turtle.isAttack);
  EXPECT_EQ(Anim(turtle), "walk");
  EXPECT_NEAR(Body(turtle).velocity().x, 0.6f, 1e-4f);
}

TEST_F(TurtleTest, ItFacesTheHeroOutsideADeadBandOfAFifthOfAUnit) {
  struct Case {
    float heroOffset;  // hero x minus turtle x
    float facingBefore;
    float facingAfter;
  };
  // The edge belongs to the turning side: an offset of 0.2 flips -1 to 1, while 0.15 leaves -1 as
  // it is. Each case starts facing away from the hero, so a turtle that never turned and one
  // without a dead band would both fail.
  const Case cases[] = {
      {0.25f, -1, 1}, {0.2f, -1, 1}, {-0.25f, 1, -1}, {-0.2f, 1, -1}, {0.15f, -1, -1}, {-0.15f, 1, 1},
  };
  for (const Case& c : cases) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    HeroController& hero = StandingHero(0);
    const pf::Vec2 heroAt = hero.transform().position();
    // Above the hero, so the turtle's trigger does not meet it.
    MonsterTurtle& turtle = FloatingTurtle({heroAt.x - c.heroOffset, heroAt.y + 2.5f}, c.facingBefore);
    StepFixed(1);
    // Shows that the hero was noticed; otherwise the two cases that expect no turn would pass for
    // a turtle that did nothing.
    EXPECT_TRUE(turtle.isAttack) << c.heroOffset;
    EXPECT_EQ(turtle.transform().localScale().x, c.facingAfter) << "hero offset " << c.heroOffset;
  }
}

// --- Hammers ----------------------------------------------------------------------------

TEST_F(TurtleTest, EachHitOfTheAttackThrowsOneSpinningHammerTowardsTheSideItFaces) {
  for (const float facing : {1.0f, -1.0f}) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    HeroController& hero = StandingHero(0);
    const pf::Vec2 heroAt = hero.transform().position();
    // Four across and three up is a straight-line distance of 5, right at the reach, so a larger
    // offset could keep it from attacking. It is put on the side from which looking at the hero
    // means looking along `facing`.
    MonsterTurtle& turtle = FloatingTurtle({heroAt.x - 4 * facing, heroAt.y + 3});
    turtle.SpeedMove = 0;
    const pf::Vec2 at = turtle.transform().position();
    // Counts frames up to the first throw, and the limit of 120 makes a turtle that never throws
    // fail the assertion below instead of looping for ever. A throw after 33 frames gives 33 / 60
    // = 0.55 seconds; the tolerance is about three frames either way.
    int frames = 0;
    while (FlyingHammers().empty() && frames++ < 120) Step();
    ASSERT_EQ(FlyingHammers().size(), 1u) << facing;
    EXPECT_NEAR(frames / 60.0, 0.55, 0.05) << "thrown at the hit of the attack";

    pf::Rigidbody2D& hammer = *FlyingHammers().front();
    // The loop ended in the frame the hammer appeared, so these are still the values of the throw.
    // One physics step of 0.02 seconds at speed 2 would shift x by 0.04, far beyond the tolerance.
    EXPECT_NEAR(hammer.transform().position().x, at.x + 0.6f * facing, 1e-3f) << facing;
    EXPECT_NEAR(hammer.transform().position().y, at.y + 1.0f, 1e-3f) << facing;
    EXPECT_EQ(hammer.transform().localScale(), (pf::Vec2{-facing, 1})) << facing;
    EXPECT_EQ(hammer.velocity().x, 2.0f * facing) << facing;
    EXPECT_NEAR(hammer.velocity().y, 3.5f, 1e-4f) << facing;
    // Thrown to the right it turns clockwise, which is negative; thrown to the left it turns the
    // other way. Multiplying by `facing` makes both negative.
    EXPECT_LT(hammer.angularVelocity() * facing, -1.0f) << facing << ": it spins over the top, forwards";

    StepSeconds(1.1);
    EXPECT_EQ(FlyingHammers().size(), 2u) << facing << ": one per pass of the looping attack";
    // It is now 2.5 seconds since the first throw: the first hammer has gone and a third has
    // joined the second, so the count is 2 again.
    StepSeconds(1.4);
    EXPECT_EQ(FlyingHammers().size(), 2u) << facing << ": the first went back to the pool after two seconds";
  }
}

TEST_F(TurtleTest, APooledHammerIsThrownAsFreshAsANewOne) {
  HeroController& hero = StandingHero(0);
  MonsterTurtle& turtle = FloatingTurtle({hero.transform().position().x - 3, 3});
  turtle.SpeedMove = 0;
  while (FlyingHammers().empty()) Step();
  pf::Rigidbody2D& hammer = *FlyingHammers().front();
  const float freshSpin = hammer.angularVelocity();
  // Stands in for spin picked up in flight: if a throw added its spin to what the body still had,
  // the reused hammer would turn far too fast.
  hammer.SetAngularVelocity(-3000);
  // Returned by hand before its two seconds are up, which empties FlyingHammers() and makes the
  // next loop wait for a new throw.
  engine().GetSystem<pf::ObjectPool>()->Return(hammer.gameObject());
  while (FlyingHammers().empty()) Step();
  ASSERT_EQ(FlyingHammers().front(), &hammer) << "the next throw reuses it";
  EXPECT_NEAR(hammer.angularVelocity(), freshSpin, std::fabs(freshSpin) * 0.05f);
}

// --- Hazards ------------------------------------------------------------------------

TEST_F(TurtleTest, LavaTrapsFireAndARockOnTopKillIt) {
  struct Case {
    const char* name;
    const char* tag;
    pf::Vec2 at;
    const char* animation;
    int cries;
    std::size_t smokes;
    bool hops;  // die-jump: out of the level with its object left on
  };
  // There are two endings. Lava and traps give two cries and a hop out of the level, with smoke
  // for lava alone; fire and a rock on top give one cry and end with the object switched off.
  const Case cases[] = {
      {"lava", "Lava", {0, 0.05f}, "die", 2, 1, true},
      {"trap", "Trap", {0, 0.05f}, "die", 2, 0, true},
      {"fire", "Fire", {0.3f, 0.4f}, "burn", 1, 0, false},
      {"rock on top", "RockBall", {0, 0.82f}, "die", 1, 0, false},
  };
  for (const Case& c : cases) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    MonsterTurtle& turtle = StandingTurtle();
    TaggedTrigger(c.tag, c.at, 0.3f);
    StepFixed(1);
    EXPECT_TRUE(turtle.IsDie) << c.name;
    EXPECT_EQ(Anim(turtle), c.animation) << c.name;
    EXPECT_EQ(Cries(), c.cries) << c.name;
    EXPECT_EQ(PooledEffects(), c.smokes) << c.name;
    if (c.hops) {
      // Without its stand the floor no longer holds it, so the hop ends below the level. The
      // trigger is only required to be off by the end of the flight.
      EXPECT_FALSE(Stand(turtle).enabled()) << c.name;
      EXPECT_EQ(Body(turtle).gravityScale(), 2.0f) << c.name;
      EXPECT_GT(Body(turtle).velocity().y, 5.0f) << c.name;
      StepSeconds(2.5);
      EXPECT_FALSE(Trigger(turtle).enabled()) << c.name;
      EXPECT_LT(turtle.transform().position().y, -3.0f) << c.name << ": it falls through the floor";
      EXPECT_TRUE(turtle.gameObject().activeSelf()) << c.name;
    } else {
      // In this ending the trigger is already off on the step of the hit, while the object stays
      // on until its animation is over.
      EXPECT_FALSE(Trigger(turtle).enabled()) << c.name;
      EXPECT_EQ(Body(turtle).velocity().x, 0.0f) << c.name;
      StepSeconds(1.1);
      EXPECT_FALSE(turtle.gameObject().activeSelf()) << c.name << ": gone when its animation ends";
    }
  }
}

TEST_F(TurtleTest, ABurningTurtleDropsWhatStoodOnItAtOnceAndARockBesideItDoesNothing) {
  MonsterTurtle& turtle = StandingTurtle();
  // The same tag at {0, 0.82} kills in the test above, so it is the place of the rock that decides
  // and not the tag alone.
  TaggedTrigger("RockBall", {0.75f, 0.3f}, 0.3f);
  StepFixed(1);
  EXPECT_FALSE(turtle.IsDie) << "a rock beside it";

  pf::GameObject& crate = world().CreateObject("Crate");
  crate.transform().SetPosition({0, 0.75f});
  crate.AddComponent<pf::Rigidbody2D>();
  crate.AddComponent<pf::BoxCollider2D>().SetSize({0.3f, 0.3f});
  StepSeconds(0.5);
  const float resting = crate.transform().position().y;
  // On the floor the crate's centre would lie at about 0.15, half its height, so anything above
  // 0.5 means the turtle is carrying it.
  ASSERT_GT(resting, 0.5f) << "the crate rests on the shell";

  TaggedTrigger("Fire", {0.3f, 0.4f});
  StepFixed(1);
  ASSERT_EQ(Anim(turtle), "burn");
  EXPECT_FALSE(Stand(turtle).enabled());
  // Shorter than the burn animation, so the crate's fall must come from the stand being off and
  // not from the whole turtle being gone.
  StepSeconds(0.4);
  EXPECT_TRUE(turtle.gameObject().activeSelf()) << "still burning";
  EXPECT_LT(crate.transform().position().y, resting - 0.2f) << "and nothing rests on it";
}

TEST_F(TurtleTest, ADeadTurtleIgnoresLaterHazardsAndDiesOnce) {
  MonsterTurtle& turtle = StandingTurtle();
  TaggedTrigger("Trap", {0, 0.05f});
  StepFixed(1);
  ASSERT_EQ(Cries(), 2);
  // The trap came first because it leaves no smoke: had the lava counted too, a pooled effect
  // would show up besides further cries.
  TaggedTrigger("Lava", {0, 0.3f});
  StepFixed(1);
  turtle.MonsterDieJump();
  EXPECT_EQ(Cries(), 2);
  EXPECT_EQ(PooledEffects(), 0u);
}

// --- Hold and release -------------------------------------------------------------------

TEST_F(TurtleTest, ACarrierHoldsItAndAReleasedTurtleBesideTheHeroAttacksAgain) {
  HeroController& hero = StandingHero(0);
  MonsterTurtle& turtle = FloatingTurtle({hero.transform().position().x - 3, 2.5f});
  StepFixed(1);
  ASSERT_TRUE(turtle.isAttack);
  pf::GameObject& carrier = world().CreateObject("Bubble");

  turtle.LockObject();
  turtle.transform().SetParent(&carrier.transform());
  StepFixed(2);
  EXPECT_TRUE(turtle.isLock);
  EXPECT_EQ(Anim(turtle), "idle");
  EXPECT_TRUE(Body(turtle).isKinematic());
  EXPECT_EQ(Body(turtle).velocity(), (pf::Vec2{0, 0}));
  EXPECT_FALSE(Trigger(turtle).enabled());
  EXPECT_FALSE(Stand(turtle).enabled());
  // Longer than the 0.55 seconds an attack needs to reach its hit, so an attack still running
  // under the hold would have thrown by now.
  StepSeconds(1.0);
  EXPECT_TRUE(FlyingHammers().empty()) << "a held turtle throws nothing";

  // Body, colliders and parent are given back within the call, but isLock stays set for half a
  // second; the waits of 0.45 and then 0.1 seconds close in on that moment from both sides.
  turtle.UnLockObject();
  EXPECT_FALSE(Body(turtle).isKinematic());
  EXPECT_TRUE(Trigger(turtle).enabled());
  EXPECT_TRUE(Stand(turtle).enabled());
  EXPECT_EQ(turtle.transform().parent(), nullptr);
  Body(turtle).SetGravityScale(0);
  StepSeconds(0.45);
  EXPECT_TRUE(turtle.isLock) << "half a second before it moves again";
  StepSeconds(0.1);
  EXPECT_FALSE(turtle.isLock);
  StepFixed(1);
  EXPECT_TRUE(turtle.isAttack);
  EXPECT_EQ(Anim(turtle), "attack");
  // Just past the hit at 0.55 seconds and short of the next pass, so exactly one hammer means the
  // attack began again from its start.
  StepSeconds(0.6);
  EXPECT_EQ(FlyingHammers().size(), 1u) << "and throws again";
}

}  // namespace
}  // namespace pinfall
