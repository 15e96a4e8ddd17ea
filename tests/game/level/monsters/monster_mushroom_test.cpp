// MonsterMushroom: the patrol turns at walls and scales with the facing; lava and traps
// make it die-jump out of the level, fire burns it (still standable until it is gone), a
// rock ball on top flattens it and one beside it does not; a dead mushroom ignores the
// rest; carriers hold and release it; a boxing hold lasts three seconds.
#include "game/level/monsters/monster_mushroom.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/render/figure_renderer.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall {
namespace {

// Places the shipped mushroom in small levels and checks its flags, body, two colliders,
// animation, cries and effects as physics steps pass. StandingMushroom settles one on a floor with
// its walking speed at zero, which suits the hazard tests; FloatingMushroom removes gravity so
// that the patrol can be judged alone. Hazards are tagged triggers laid over the mushroom, and the
// next fixed step delivers the contact. Tests that loop over cases load an empty level for each
// case, and their expected counts rely on that fresh start.
class MushroomTest : public test::MonsterTestWorld {
 protected:
  /// The shipped mushroom standing on the floor at the origin, not walking.
  MonsterMushroom& StandingMushroom() {
    Floor();
    MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", {0, 0});
    // The speed is cleared before any step runs, so the mushroom is still at x = 0 when a hazard
    // is placed by fixed coordinates.
    mushroom.SpeedMove = 0;
    StepFixed(5);
    return mushroom;
  }
  /// The shipped mushroom floating at `at` (no gravity, so nothing but the patrol moves it).
  MonsterMushroom& FloatingMushroom(pf::Vec2 at, float scaleX) {
    MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", at);
    mushroom.transform().SetLocalScale({scaleX, 1});
    Body(mushroom).SetGravityScale(0);
    return mushroom;
  }
  static pf::Rigidbody2D& Body(MonsterMushroom& m) { return *m.parts().body.Get(); }
  static pf::Collider2D& Trigger(MonsterMushroom& m) { return *m.parts().trigger.Get(); }
  static pf::Collider2D& Stand(MonsterMushroom& m) { return *m.parts().stand.Get(); }
  static std::string_view Anim(MonsterMushroom& m) { return Playing(m.skeletonAnimation.Get()); }
  std::size_t PooledEffects() { return engine().GetSystem<pf::ObjectPool>()->instanceCount(); }
};

// --- Patrol -------------------------------------------------------------------------

TEST_F(MushroomTest, ThePatrolTurnsAtAWallWithinReachAndWalksAtTheScaledSpeed) {
  struct Case {
    const char* name;
    float scaleX;
    float wallAhead;  // from the mushroom's origin to the wall's face, on its right
    bool turns;
  };
  // Together the first three rows bracket the reach: at scale 1 it lies between 0.4 and 0.8, and
  // at scale 2 it covers 0.8. The wall at 3.0 is far enough away to leave the speed check
  // undisturbed.
  const Case cases[] = {
      {"wall within reach", 1, 0.4f, true},
      {"wall out of reach", 1, 0.8f, false},
      {"twice the scale reaches twice as far", 2, 0.8f, true},
      {"facing away from the wall", -1, 0.4f, false},
      {"twice the scale walks twice as fast", 2, 3.0f, false},
  };
  for (const Case& c : cases) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    // The wall is 1 wide, so its centre sits half a unit beyond its face: a wallAhead of 0.4 gives
    // a centre at 0.9 and a face at 0.4.
    Ground({c.wallAhead + 0.5f, 0.5f}, {1, 2});
    MonsterMushroom& mushroom = FloatingMushroom({0, 0}, c.scaleX);
    StepFixed(1);
    // Facing and speed are sampled after the first step because a turn takes two: one step flips
    // the scale, and the next sets the velocity for the new direction.
    const float facingAfterFirst = mushroom.transform().localScale().x;
    const float speedAfterFirst = Body(mushroom).velocity().x;
    StepFixed(1);
    const float expectedScale = c.turns ? -c.scaleX : c.scaleX;
    EXPECT_EQ(facingAfterFirst, expectedScale) << c.name;
    if (c.turns) {
      EXPECT_EQ(speedAfterFirst, 0.0f) << c.name << ": the turning step leaves the velocity";
    }
    // The signed scale gives both direction and size: a mushroom of scale 2 that turned must move
    // at -2 times SpeedMove.
    EXPECT_NEAR(Body(mushroom).velocity().x, expectedScale * mushroom.SpeedMove, 1e-4f) << c.name;
  }
}

TEST_F(MushroomTest, AWalkingMushroomPacesBetweenTwoWalls) {
  Floor();
  // With a width of 0.4, the walls centred at -1.5 and 1.5 have their inner faces at -1.3 and 1.3,
  // the limits checked at the end.
  Ground({-1.5f, 0.5f}, {0.4f, 1});
  Ground({1.5f, 0.5f}, {0.4f, 1});
  MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", {0, 0});
  float lowest = 0, highest = 0;
  int turns = 0;
  float facing = mushroom.transform().localScale().x;
  for (int i = 0; i < 600; ++i) {
    StepFixed(1);
    const float x = mushroom.transform().position().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
    if (mushroom.transform().localScale().x != facing) ++turns;
    facing = mushroom.transform().localScale().x;
  }
  // Three turns take the mushroom to one wall, across to the other and back, so turning works in
  // both directions.
  EXPECT_GE(turns, 3);
  EXPECT_GT(highest, 0.6f);
  EXPECT_LT(lowest, -0.6f);
  EXPECT_LT(highest, 1.3f) << "it turns before reaching the wall";
  EXPECT_GT(lowest, -1.3f);
}

// --- Hazards ------------------------------------------------------------------------

TEST_F(MushroomTest, LavaAndTrapsMakeItDieJumpOutOfTheLevel) {
  struct Case {
    const char* tag;
    std::size_t smokes;
  };
  for (const Case c : {Case{"Lava", 1}, Case{"Trap", 0}}) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    MonsterMushroom& mushroom = StandingMushroom();
    pf::FigureRenderer* figure = mushroom.gameObject().GetComponent<pf::FigureRenderer>();
    // The mask is set beforehand so that the later check for None proves that dying clears it.
    figure->maskInteraction = pf::MaskInteraction::VisibleInsideMask;
    TaggedTrigger(c.tag, {0, 0.05f});
    StepFixed(1);

    EXPECT_TRUE(mushroom.IsDie) << c.tag;
    EXPECT_EQ(Cries(), 2) << c.tag << ": the hazard's own cry, then the die-jump's";
    EXPECT_EQ(PooledEffects(), c.smokes) << c.tag << ": smoke only over lava";
    EXPECT_EQ(Anim(mushroom), "die2") << c.tag;
    EXPECT_FALSE(Stand(mushroom).enabled()) << c.tag;
    EXPECT_TRUE(Trigger(mushroom).enabled()) << c.tag << ": the trigger stays a moment";
    EXPECT_EQ(figure->order, MonsterMushroom::kDyingOrder) << c.tag;
    EXPECT_EQ(figure->maskInteraction, pf::MaskInteraction::None) << c.tag;
    EXPECT_EQ(Body(mushroom).gravityScale(), 2.0f) << c.tag;
    EXPECT_GT(Body(mushroom).velocity().y, 5.0f) << c.tag;

    // The two colliders go at different times: the stand at once, the trigger within this quarter
    // second. With both off, nothing holds the body above the floor.
    StepSeconds(0.25);
    EXPECT_FALSE(Trigger(mushroom).enabled()) << c.tag;
    StepSeconds(2);
    EXPECT_LT(mushroom.transform().position().y, -3.0f) << c.tag << ": it falls through the floor";
    EXPECT_TRUE(mushroom.gameObject().activeSelf()) << c.tag << ": and is left falling";
  }
}

TEST_F(MushroomTest, ABurningMushroomCanBeStoodOnUntilItsBurnEnds) {
  MonsterMushroom& mushroom = StandingMushroom();
  pf::GameObject& crate = world().CreateObject("Crate");
  crate.transform().SetPosition({0, 0.75f});
  crate.AddComponent<pf::Rigidbody2D>();
  crate.AddComponent<pf::BoxCollider2D>().SetSize({0.3f, 0.3f});
  StepSeconds(0.5);
  const float resting = crate.transform().position().y;
  // A crate 0.3 high lying on the floor would have its centre near 0.15, so a centre above 0.5
  // means that the mushroom carries it.
  ASSERT_GT(resting, 0.5f) << "the crate rests on the cap";

  TaggedTrigger("Fire", {0.3f, 0.4f});
  StepFixed(1);
  EXPECT_TRUE(mushroom.IsDie);
  EXPECT_EQ(Anim(mushroom), "burn");
  EXPECT_EQ(Cries(), 1);
  // Switching off the trigger ends contact with hazards, while the stand stays on to keep holding
  // the crate.
  EXPECT_FALSE(Trigger(mushroom).enabled());
  EXPECT_TRUE(Stand(mushroom).enabled());
  EXPECT_EQ(Body(mushroom).velocity().x, 0.0f);

  // The two waits bracket the burn: after 0.8 s the mushroom is still there, and after 1.2 s it is
  // gone.
  StepSeconds(0.8);
  EXPECT_NEAR(crate.transform().position().y, resting, 0.02f);
  EXPECT_TRUE(mushroom.gameObject().activeSelf());
  StepSeconds(0.4);
  EXPECT_FALSE(mushroom.gameObject().activeSelf()) << "gone when the burn completes";
  StepSeconds(0.5);
  EXPECT_LT(crate.transform().position().y, 0.2f) << "and what stood on it falls";
}

TEST_F(MushroomTest, ARockBallOnTopFlattensItAndOneBesideItDoesNothing) {
  struct Case {
    const char* name;
    pf::Vec2 rock;
    bool flattened;
  };
  // The rock's radius is 0.3. On top, its lowest point is at 0.82 - 0.3 = 0.52; beside, its
  // nearest edge is at 0.65 - 0.3 = 0.35 and its centre is well below the cap.
  for (const Case c : {Case{"on top", {0, 0.82f}, true}, Case{"beside", {0.65f, 0.3f}, false}}) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    MonsterMushroom& mushroom = StandingMushroom();
    TaggedTrigger("RockBall", c.rock, 0.3f);
    StepFixed(1);
    EXPECT_EQ(mushroom.IsDie, c.flattened) << c.name;
    EXPECT_EQ(Trigger(mushroom).enabled(), !c.flattened) << c.name;
    EXPECT_EQ(Cries(), c.flattened ? 1 : 0) << c.name;
    if (!c.flattened) continue;
    EXPECT_EQ(Anim(mushroom), "die");
    // Flattening shrinks the stand through its own transform, to a fifth of its size, and does not
    // disable it.
    EXPECT_EQ(Stand(mushroom).transform().localScale(), (pf::Vec2{0.2f, 0.2f}));
    StepSeconds(0.7);
    EXPECT_FALSE(mushroom.gameObject().activeSelf());
  }
}

TEST_F(MushroomTest, ADeadMushroomIgnoresLaterHazardsAndDiesOnce) {
  MonsterMushroom& mushroom = StandingMushroom();
  TaggedTrigger("Fire", {0.3f, 0.4f});
  StepFixed(1);
  ASSERT_EQ(Anim(mushroom), "burn");
  // The trigger is off, so only a direct kill can still reach it: the stand is what a
  // coin box or a stomp would find.
  Trigger(mushroom).SetEnabled(true);
  TaggedTrigger("Lava", {0, 0.05f});
  StepFixed(2);
  mushroom.MonsterDieJump();
  EXPECT_EQ(Anim(mushroom), "burn");
  // A die-jump would have doubled the gravity scale to 2 and switched the stand off, so these
  // values show that the direct call was ignored too.
  EXPECT_EQ(Body(mushroom).gravityScale(), 1.0f);
  EXPECT_TRUE(Stand(mushroom).enabled());
  // The single cry is the fire's. Had the lava been accepted, its own cry and the die-jump's would
  // have made three.
  EXPECT_EQ(Cries(), 1);
  EXPECT_EQ(PooledEffects(), 0u);
}

// --- Hold and release ----------------------------------------------------------------

TEST_F(MushroomTest, AHeldMushroomStaysPutUntilHalfASecondAfterItsLastRelease) {
  Floor();
  MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", {0, 0});
  // The mushroom walks for a moment first, so that the idle animation and the still position below
  // result from the hold.
  StepSeconds(0.3);
  pf::GameObject& carrier = world().CreateObject("Carrier");
  carrier.transform().SetPosition({0, 2});

  mushroom.LockObject();
  // The carrier becomes the parent only after the lock; the release is expected to undo this and
  // leave the mushroom without a parent.
  mushroom.transform().SetParent(&carrier.transform());
  EXPECT_TRUE(mushroom.isLock);
  EXPECT_EQ(Anim(mushroom), "idle");
  EXPECT_EQ(Body(mushroom).bodyType(), pf::RigidbodyType2D::Kinematic);
  EXPECT_FALSE(Trigger(mushroom).enabled());
  EXPECT_FALSE(Stand(mushroom).enabled());
  const pf::Vec2 held = mushroom.transform().position();
  StepSeconds(0.5);
  // Exact equality is fair here: the body is kinematic, its colliders are off and the carrier does
  // not move.
  EXPECT_EQ(mushroom.transform().position(), held);

  mushroom.UnLockObject();
  EXPECT_EQ(mushroom.transform().parent(), nullptr);
  EXPECT_EQ(Body(mushroom).bodyType(), pf::RigidbodyType2D::Dynamic);
  // Body and colliders come back at once on release, but isLock and the idle animation last until
  // the wait ends.
  EXPECT_TRUE(Trigger(mushroom).enabled());
  EXPECT_TRUE(Stand(mushroom).enabled());
  StepSeconds(0.3);
  mushroom.UnLockObject();  // a second release restarts the wait
  StepSeconds(0.4);
  EXPECT_TRUE(mushroom.isLock) << "0.7 s after the first release, 0.4 s after the second";
  EXPECT_EQ(Anim(mushroom), "idle");
  // This brings the time since the second release to 0.4 + 0.15 = 0.55 s, just past the half
  // second.
  StepSeconds(0.15);
  EXPECT_FALSE(mushroom.isLock);
  EXPECT_EQ(Anim(mushroom), "walk");
  StepSeconds(0.5);
  // The absolute value is compared because the walking direction does not matter here.
  EXPECT_NEAR(std::fabs(Body(mushroom).velocity().x), mushroom.SpeedMove, 0.1f) << "walking again";
}

TEST_F(MushroomTest, ADeadMushroomReleasedStaysDead) {
  MonsterMushroom& mushroom = StandingMushroom();
  mushroom.LockObject();
  // Death comes during the hold, so the release that follows finds a mushroom that is already
  // dead.
  mushroom.MonsterDieJump();
  mushroom.UnLockObject();
  // Waiting 0.6 s passes the half second after which a living mushroom would unlock and walk, so a
  // lock that still holds shows that death prevented it.
  StepSeconds(0.6);
  EXPECT_TRUE(mushroom.isLock);
  EXPECT_EQ(Anim(mushroom), "die2");
}

TEST_F(MushroomTest, ABoxingHoldSuspendsThePatrolForThreeSeconds) {
  Floor();
  MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", {0, 0});
  StepSeconds(0.3);
  mushroom.BoxingAttack();
  // Unlike LockObject, this hold leaves the body dynamic, so the mushroom slides to rest by
  // friction and does not freeze on the spot.
  EXPECT_EQ(Body(mushroom).bodyType(), pf::RigidbodyType2D::Dynamic);
  StepSeconds(1.0);
  EXPECT_NEAR(Body(mushroom).velocity().x, 0.0f, 0.01f) << "friction stops it while its step is suspended";
  // The position is recorded only once the slide is over; taken earlier, the leftover motion would
  // break the comparison below.
  const float stopped = mushroom.transform().position().x;
  // The hold is checked on both sides of its end: 1.0 + 1.9 = 2.9 s is still locked, and 0.2 s
  // more, at 3.1 s, is free.
  StepSeconds(1.9);
  EXPECT_TRUE(mushroom.isLock);
  EXPECT_NEAR(mushroom.transform().position().x, stopped, 0.01f);
  StepSeconds(0.2);
  EXPECT_FALSE(mushroom.isLock);
  StepSeconds(0.2);
  // No wall stands in this level to turn it, so the patrol resumes to the right and x must grow.
  EXPECT_GT(mushroom.transform().position().x, stopped + 0.05f);
}

}  // namespace
}  // namespace pinfall
