/*
 * Checks the boxes by placing their templates in a live test world, setting them off through their
 * public calls, stepping game time, and reading back positions, body states and playing sounds.
 * Trap boxes slide and carry the hero, a chained box hangs until its chain breaks, wooden boxes
 * are held and let go, and a clock flips two groups of pins. Sounds are counted by clip name
 * across the whole world, so a leftover object could spoil a later count. Where a table of cases
 * builds fresh objects, each pass therefore destroys them and steps once before the next.
 */
#include <cmath>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/rope_simulation.h"
#include "game/level/boxes/box_chain_lv35.h"
#include "game/level/boxes/box_control_trap_lv30.h"
#include "game/level/boxes/group_box_lv234.h"
#include "game/level/boxes/wooden_boxes.h"
#include "game/level/mechanisms/bar_in_out.h"
#include "game/level/traps/stone_arrow_lv35.h"
#include "tests/game/level/boxes/boxes_test_world.h"

namespace pinfall {
namespace {

class BoxesTest : public test::BoxesTestWorld {};

// Both axes end at PossOut and leave the other coordinate alone; they differ in the sound. Halfway
// through, the X slide has one pin_slide playing and the Y slide has none.
TEST_F(BoxesTest, ATrapBoxSlidesWithItsSoundAlongXButStartsSilentAlongY) {
  struct Case {
    bool alongY;
    int soundingMidway;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    auto& box = Place<Box_control_TrapLv30>("Boxes/BoxControlTrapLv30", {0, 2});
    // The checks fall on either side of this half second: the first at 0.25, midway, and the
    // second at about 0.6, after the box has arrived.
    box.MoveTime = 0.5f;
    const pf::Vec2 start = box.transform().localPosition();
    if (c.alongY) box.ChangInOutBool_TransY(false);
    else box.ChangInOutBool(false);
    StepFor(0.25);
    EXPECT_EQ(Sounding("pin_slide"), c.soundingMidway) << "along Y: " << c.alongY;
    StepFor(0.35);
    const pf::Vec2 end = box.transform().localPosition();
    EXPECT_NEAR(c.alongY ? end.y : end.x, 2, 1e-4f) << "at PossOut on its axis";
    EXPECT_NEAR(c.alongY ? end.x : end.y, c.alongY ? start.x : start.y, 1e-4f) << "the other axis kept";
    EXPECT_EQ(Sounding("pin_slide"), 0) << "the sound stops at the end";
    world().Destroy(box.gameObject());
    Step();
  }
}

// The box must hold the place it had reached, neither finishing its slide nor going back. Played
// on, it would have arrived at 2, because the waits add up to 1.35 seconds against a MoveTime of
// 1.
TEST_F(BoxesTest, TheHerosDeathStopsATrapBoxWhereItStands) {
  Floor();
  HeroController& hero = MakeHero({-3, 0});
  auto& box = Place<Box_control_TrapLv30>("Boxes/BoxControlTrapLv30", {0, 2});
  box.MoveTime = 1;
  box.ChangInOutBool(false);
  StepFor(0.3);
  hero.KillByTrap();
  StepFor(0.05);
  // Read shortly after the death rather than at once, which gives the box a few frames to react
  // before its resting place is recorded.
  const float stopped = box.transform().position().x;
  StepFor(1);
  EXPECT_GT(stopped, 0.4f);
  EXPECT_LT(stopped, 1.2f);
  EXPECT_FLOAT_EQ(box.transform().position().x, stopped);
  EXPECT_EQ(Sounding("pin_slide"), 0);
}

// Riding means that the hero's transform becomes a child of the box's. Either side can refuse: the
// box through NonTriggerHero, the hero through IsLock.
TEST_F(BoxesTest, AHeroSteppingOntoATrapBoxRidesItUnlessTheBoxOrTheHeroSaysNo) {
  struct Case {
    bool nonTriggerHero, heroLocked, rides;
  };
  for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    auto& box = Place<Box_control_TrapLv30>("Boxes/BoxControlTrapLv30", {0, 0.45f});
    box.NonTriggerHero = c.nonTriggerHero;
    HeroController& hero = MakeHero({0, 1.2f});
    Step();
    // The lock goes on after the hero's first frame but before the half second in which he comes
    // down on the box, so it is in force when the box would take him.
    hero.IsLock = c.heroLocked;
    StepFor(0.5);
    EXPECT_EQ(hero.transform().parent() == &box.transform(), c.rides)
        << "NonTriggerHero " << c.nonTriggerHero << ", locked " << c.heroLocked;
    if (c.rides) {
      box.ChangInOutBool(false);
      StepFor(0.4);
      // Nothing moves the hero himself here. He gets to the box's PossOut of 2 only because a
      // child follows its parent.
      EXPECT_NEAR(hero.transform().position().x, 2, 0.05f) << "carried along";
    }
    world().Destroy(hero.gameObject());
    world().Destroy(box.gameObject());
    Step();
  }
}

// Follows one box through both states. While chained it is kinematic and the rope has an end to
// hold; BreakChain detaches the box, hands it to gravity and releases the rope's end in the same
// call, which is why these are checked before any further step.
TEST_F(BoxesTest, AChainedBoxHangsStillUntilTheChainBreaksThenFallsAndTheChainSwingsFree) {
  auto& chain = Place<BoxChainLv35>("Boxes/BoxChainLv35", {0, 3});
  pf::Rigidbody2D* box = chain.BoxControl.Get();
  ASSERT_NE(box, nullptr);
  StepFor(1);
  EXPECT_TRUE(box->isKinematic());
  // The box hangs 2.05 below the anchor at 3. The rope's last point is at 1.4, the hook, which is
  // 0.45 above the box's centre.
  EXPECT_NEAR(box->transform().position().y, 0.95f, 1e-4f);
  pf::RopeSimulation* rope = chain.RopeBridge.Get();
  ASSERT_NE(rope, nullptr);
  EXPECT_NEAR(rope->points().back().y, 1.4f, 1e-4f) << "the chain ends on the box's hook";

  chain.BreakChain(2);
  EXPECT_EQ(box->transform().parent(), nullptr);
  EXPECT_FALSE(box->isKinematic());
  EXPECT_FALSE(rope->HasEnd());
  EXPECT_EQ(Sounding("chain_snap"), 1);
  StepFor(0.5);
  // The box must be below -0.05, more than a full unit under where it hung.
  EXPECT_LT(box->transform().position().y, 0.95f - 1.0f) << "falling";
  StepFor(2);
  // With its end released, the rope needs time to stop swinging, hence the two extra seconds. At
  // rest its tip is straight under the anchor at x 0, lower by the rope's current length.
  const pf::Vec2 tip = rope->points().back();
  EXPECT_NEAR(tip.x, 0, 0.05f);
  EXPECT_NEAR(tip.y, 3 - rope->currentLength(), 0.05f) << "hanging straight from the anchor";
}

// Breaks the chain through the arrow instead of a direct call. The arrow starts at x 1.5 and y
// 2.3, level with a chain that hangs at x 0 between 3 and 1.4, so its flight crosses the links.
TEST_F(BoxesTest, TheChainCuttingArrowDropsTheChainedBox) {
  auto& chain = Place<BoxChainLv35>("Boxes/BoxChainLv35", {0, 3});
  pf::GameObject& holder = world().CreateObject("Holder");
  holder.transform().SetPosition({1.5f, 2.3f});
  pf::GameObject* arrowObject = Instantiate("Traps/StoneArrowLv35", &holder.transform());
  ASSERT_NE(arrowObject, nullptr);
  // Zeroed after parenting, so the arrow sits exactly on the holder whatever position its template
  // gives.
  arrowObject->transform().SetLocalPosition({});
  auto* arrow = arrowObject->GetComponent<Stone_arrowLv35>();
  arrow->BoxChainLv35 = &chain.gameObject();
  Step();
  arrow->AddForce();
  StepFor(0.6);
  EXPECT_TRUE(chain.IsBroken());
  EXPECT_LT(chain.BoxControl->transform().position().y, 0.5f) << "the box has dropped";
}

// Both kinds are driven through LockedObject, their common base. They differ in one respect while
// carried: the Lv83 box switches its collider off, and the Lv84 box keeps it on.
TEST_F(BoxesTest, WoodenBoxesFreezeWhileCarriedAndDropWhenLetGo) {
  struct Case {
    const char* path;
    bool colliderWhileCarried;
  };
  for (const Case c : {Case{"Boxes/BoxWoodLv83", false}, Case{"Boxes/WoodBoxLv84", true}}) {
    auto& box = Place<LockedObject>(c.path, {0, 3});
    pf::GameObject& carrier = world().CreateObject("Carrier");
    auto* body = box.gameObject().GetComponent<pf::Rigidbody2D>();
    auto* collider = box.gameObject().GetComponent<pf::BoxCollider2D>();
    // The box falls freely for this time, so LockObject has a real velocity to clear and the zero
    // check below means something.
    StepFor(0.2);
    box.LockObject();
    // The test attaches the box to the carrier itself, after locking. UnLockObject has to undo
    // this parenting as well as the freeze.
    box.transform().SetParent(&carrier.transform());
    EXPECT_TRUE(body->isKinematic()) << c.path;
    EXPECT_EQ(body->velocity(), (pf::Vec2{})) << c.path;
    EXPECT_EQ(collider->enabled(), c.colliderWhileCarried) << c.path;
    // Only the Lv84 box has the isLock flag; for the other kind the cast gives null and the check
    // is skipped.
    if (auto* lv84 = dynamic_cast<WoodBoxLv84*>(&box)) {
      EXPECT_TRUE(lv84->isLock);
    }
    const float held = box.transform().position().y;
    StepFor(0.5);
    EXPECT_FLOAT_EQ(box.transform().position().y, held) << c.path;

    box.UnLockObject();
    EXPECT_EQ(box.transform().parent(), nullptr) << c.path;
    EXPECT_FALSE(body->isKinematic()) << c.path;
    EXPECT_TRUE(collider->enabled()) << c.path;
    if (auto* lv84 = dynamic_cast<WoodBoxLv84*>(&box)) {
      EXPECT_FALSE(lv84->isLock);
    }
    StepFor(0.3);
    EXPECT_LT(box.transform().position().y, held - 0.2f) << c.path;
    world().Destroy(box.gameObject());
    world().Destroy(carrier);
    Step();
  }
}

// One box high in the air is given four velocities in turn. Creeping at 0.05 is silent, and so is
// moving sideways at 2 while rising at 3, but moving at -2 while sinking at 1 scrapes. The last
// case follows a silent one, so it also shows that the paused sound resumes.
TEST_F(BoxesTest, ABoxScrapesOnlyWhileItSlidesSideways) {
  struct Case {
    pf::Vec2 velocity;
    bool scraping;
  };
  auto& box = Place<LockedObject>("Boxes/WoodBoxLv84", {0, 20});
  auto* body = box.gameObject().GetComponent<pf::Rigidbody2D>();
  auto* sound = box.gameObject().GetComponent<pf::AudioSource>();
  for (const Case c : {Case{{2, 0}, true}, Case{{0.05f, 0}, false}, Case{{2, 3}, false}, Case{{-2, -1}, true}}) {
    body->SetVelocity(c.velocity);
    Step();
    EXPECT_EQ(sound->isPaused(), !c.scraping) << c.velocity.x << ", " << c.velocity.y;
  }
}

// The first group reads false from the start and flips at 5 and 10 seconds; the second starts true
// and flips at 2, 7 and 12. Each tick is read 0.1 seconds after a flip is due, which leaves room
// for whole frames.
TEST_F(BoxesTest, TheTwoGroupsFlipInTurnsEveryFiveSecondsTheSecondTwoSecondsBehind) {
  auto& clock = Place<GroupBoxLv234>("Boxes/GroupBoxLv234", {0, 0});
  struct Tick {
    double at;
    bool t1, t2;
  };
  const Tick ticks[] = {{0.1, false, true}, {2.1, false, false}, {5.1, true, false},
                        {7.1, true, true},  {10.1, false, true}, {12.1, false, false}};
  const double start = engine().time().time;
  for (const Tick& t : ticks) {
    // Waits for the time left until an absolute moment, not a fixed gap. StepFor can overrun by
    // part of a frame, and this keeps the overruns from adding up over twelve seconds.
    StepFor(start + t.at - engine().time().time);
    EXPECT_EQ(clock.t1, t.t1) << "at " << t.at;
    EXPECT_EQ(clock.t2, t.t2) << "at " << t.at;
  }
  // The first group's pin went out with its false and back in with its true.
  const pf::Transform* bar1 = clock.BarInOut1->Bar.Get();
  ASSERT_NE(bar1, nullptr);
  // The first group last turned false at 10 and turns again at 15, so at 12.6 its pin has had 2.6
  // seconds to go out and is not yet called back.
  StepFor(start + 12.6 - engine().time().time);
  EXPECT_NEAR(bar1->localPosition().x, clock.BarInOut1->PossOut, 1e-4f);
}

}  // namespace
}  // namespace pinfall
