// The three claws from their templates, with the real hero, mushroom and wooden boxes:
// lowering and probing timed by their speeds, what they touch grabbed and carried, held
// things let go of from rest where the claw stands, empty jaws snapping, and commands
// refused while a move runs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/level/boxes/wooden_boxes.h"
#include "game/level/claws/ro_moc_lv15.h"
#include "game/level/claws/ro_moc_lv54.h"
#include "game/level/claws/ro_moc_lv84.h"
#include "game/level/monsters/monster_mushroom.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall {
namespace {

// Runs three kinds of claw through their public commands and checks their flags, tweens and jaw
// angles, and the parent of whatever they hold. Claw places a template and returns its component;
// a test then gives a command, steps the world until a flag changes or a time has passed, and
// looks at the result. Commands depend on the state left by earlier ones: a running move or a held
// object changes what the next call does, so the order of calls within a test is part of what it
// checks.
class ClawsTest : public test::MonsterTestWorld {
 protected:
  /// The claw template with its rail at `rail`; its component on the carriage.
  template <typename T>
  T& Claw(std::string_view path, pf::Vec2 rail) {
    // The root is put on its rail before the Step that follows, so the claw's component is stepped
    // with the rail already in place.
    pf::GameObject* root = Instantiate(path);
    EXPECT_NE(root, nullptr) << path;
    root->transform().SetPosition(rail);
    Step();
    T* claw = root->GetComponentInChildren<T>();
    EXPECT_NE(claw, nullptr) << path;
    return *claw;
  }
  pf::GameObject& Box(std::string_view path, pf::Vec2 position) {
    pf::GameObject* box = Instantiate(path);
    EXPECT_NE(box, nullptr);
    box->transform().SetPosition(position);
    return *box;
  }
  // For RoMocLv15 and RoMocLv84, -kJawAngle is open and +kJawAngle is shut; an angle of 0 is the
  // rope claw's pose after letting go.
  static float Jaw(const pf::Ref<pf::Transform>& jaw) { return jaw->localRotation(); }
  template <typename Done>
  bool StepUntil(Done done, double seconds) {
    // Time is counted in fixed steps of 0.02 s, so 1.0 s allows at most 50. The condition is
    // tested before each step and once more at the end, so one met by the last step still counts;
    // it runs repeatedly and should only read state.
    const int steps = static_cast<int>(seconds / 0.02);
    for (int i = 0; i < steps && !done(); ++i) StepFixed(1);
    return done();
  }
};

TEST_F(ClawsTest, LoweringTakesTheSameTimeDownAndUpAndCarriesTheHeroItMeets) {
  Floor();
  RoMocLv15& claw = Claw<RoMocLv15>("Claws/RoMocLv15", {0, 4.6f});
  HeroController& hero = MakeHero({0, 0});
  StepSeconds(0.3);
  pf::Transform& rope = *claw.RopeLope;
  // The expected 0.9 s below is 0.3 s for each of these 3 units.
  ASSERT_FLOAT_EQ(rope.localPosition().y - claw.PossY2, 3.0f);

  claw.MovePoos(true);
  EXPECT_NEAR(claw.moveTweener.Duration(), 0.9f, 1e-5f);
  EXPECT_FLOAT_EQ(Jaw(claw.Hook_1), -RoMocLv15::kJawAngle) << "open on the way down";
  ASSERT_TRUE(StepUntil([&] { return claw.haveHero; }, 1.0)) << "the grip met the hero";
  EXPECT_TRUE(claw.isLock);
  EXPECT_FLOAT_EQ(Jaw(claw.Hook_1), RoMocLv15::kJawAngle);
  EXPECT_TRUE(hero.IsLock);
  EXPECT_EQ(hero.transform().parent(), claw.TargetHero.Get());

  // Down and up take at most 0.9 + 0.9 = 1.8 s, so 2 s leaves the rope back at PossY1 wherever on
  // the way the hero was met.
  StepSeconds(2.0);
  EXPECT_FALSE(claw.isRunRomocY);
  EXPECT_NEAR(rope.localPosition().y, claw.PossY1, 1e-4f);
  EXPECT_GT(hero.transform().position().y, 2.5f) << "carried up";
  claw.MovePoos(true);
  EXPECT_FALSE(claw.isRunRomocY) << "a claw that holds something stays up";

  // The hero is detached and unlocked within the call itself, before any step; the claw's own
  // isLock is looked at only after 0.6 s.
  claw.RoMocUnlock();
  EXPECT_EQ(hero.transform().parent(), nullptr);
  EXPECT_FALSE(hero.IsLock);
  EXPECT_FLOAT_EQ(Jaw(claw.Hook_1), 0.0f);
  StepSeconds(0.6);
  EXPECT_FALSE(claw.isLock);
  EXPECT_LT(hero.transform().position().y, 2.0f) << "he falls";
}

TEST_F(ClawsTest, AProbeThatFindsNothingStopsAtItsDeepestDropAndComesBackEmpty) {
  RoMocLv15& claw = Claw<RoMocLv15>("Claws/RoMocLv15", {0, 4});
  pf::Transform& rope = *claw.RopeLope;
  const float start = rope.localPosition().y;
  claw.MoveYCheckRaycast(true);
  // Both commands arrive while the probe runs. The sideways one is checked at once; the lowering
  // one must not disturb the drop measured below.
  claw.MovePoos(true);
  claw.MovePoosXBool(true);
  EXPECT_FALSE(claw.isRunRomocX) << "nothing else runs meanwhile";
  ASSERT_TRUE(StepUntil([&] { return !claw.moveYCheckRaycast; }, 6.0));
  EXPECT_NEAR(start - rope.localPosition().y, claw.DistanceMax, 0.1f);
  // The tween read here is the one for the way back, timed by the distance dropped.
  EXPECT_NEAR(claw.moveTweener.Duration(), claw.DistanceMax * claw.timeMove, 0.05f);
  StepSeconds(4.6);
  EXPECT_FALSE(claw.isRunRomocY);
  EXPECT_NEAR(rope.localPosition().y, start, 1e-4f);
  EXPECT_FALSE(claw.isLock);
  EXPECT_TRUE(claw.TargetHero->children().empty());
}

TEST_F(ClawsTest, AProbeStopsOnTheGroundAndTheEmptyJawsSnapTwice) {
  Floor();
  RoMocLv15& claw = Claw<RoMocLv15>("Claws/RoMocLv15", {0, 4});
  claw.MoveYCheckRaycast(true);
  ASSERT_TRUE(StepUntil([&] { return !claw.moveYCheckRaycast; }, 3.0));
  EXPECT_LT(claw.HookBase->position().y - RoMocLv15::kProbeDrop, 0.6f) << "it reached the floor";
  EXPECT_GT(claw.HookBase->position().y, 0.0f);

  claw.RoMocUnlock();
  // Only changes of pose are recorded, so the list does not depend on how many frames a pose
  // lasts. The first sample comes before any step: the jaws are already open when the call
  // returns.
  std::vector<float> poses{Jaw(claw.Hook_1)};
  for (int i = 0; i < 20; ++i) {
    Step();
    if (Jaw(claw.Hook_1) != poses.back()) poses.push_back(Jaw(claw.Hook_1));
  }
  const float open = -RoMocLv15::kJawAngle;
  EXPECT_EQ(poses, (std::vector<float>{open, 0, open, 0}));
}

TEST_F(ClawsTest, TheSliderPlacesTheCarriageBetweenItsStops) {
  RoMocLv15& claw = Claw<RoMocLv15>("Claws/RoMocLv15", {0, 4});
  // The fraction is clamped and then runs from PossX1 to PossX2, so 2 acts as 1 and -1 as 0. The
  // midpoint comes last on purpose: the timed move below starts from there.
  for (auto [t, x] : {std::pair{2.0f, claw.PossX2}, {-1.0f, claw.PossX1}, {0.5f, (claw.PossX1 + claw.PossX2) / 2}}) {
    claw.MovePoosXFloat(t);
    EXPECT_FLOAT_EQ(claw.transform().localPosition().x, x) << t;
    EXPECT_FLOAT_EQ(claw.startPoss.x, x);
  }
  claw.MovePoosXBool(true);
  // Read before any step, so the carriage's x is still the start of the move and the time covers
  // just the way left.
  EXPECT_NEAR(claw.moveTweenerX.Duration(),
              claw.timeMoveX * std::fabs(claw.PossX1 - claw.transform().localPosition().x), 1e-5f);
  StepSeconds(1.6);
  EXPECT_FALSE(claw.isRunRomocX);
  EXPECT_FLOAT_EQ(claw.transform().localPosition().x, claw.PossX1);
}

TEST_F(ClawsTest, ARopeClawGrabbingATaggedBoxCarriesItAndTheBoxFallsFromRestWhereDropped) {
  Floor();
  RoMocLv15& claw = Claw<RoMocLv15>("Claws/RoMocLv15", {0, 4.6f});
  // AddTagTrigger lists objects whose tags are wanted, not tag strings, so a bare marker object
  // has to carry the tag.
  pf::GameObject& marker = world().CreateObject("BoxTag");
  marker.SetTag("BoxWood");
  claw.AddTagTrigger.push_back(&marker);
  pf::GameObject& box = Box("Boxes/WoodBoxLv84", {0, 0.45f});
  StepSeconds(0.3);
  claw.MovePoos(true);
  StepSeconds(2.0);
  ASSERT_EQ(claw.lockedObject.Get(), &box);
  EXPECT_EQ(box.transform().parent(), claw.TargetHero.Get());
  EXPECT_GT(box.transform().position().y, 2.0f) << "carried up";

  claw.MovePoosXBool(false);
  StepSeconds(1.6);
  const pf::Vec2 dropped = box.transform().position();
  EXPECT_NEAR(dropped.x, claw.PossX2, 0.05f) << "carried along the rail";
  claw.RoMocUnlock();
  EXPECT_EQ(box.transform().parent(), nullptr);
  // Release leaves the box no speed from the rail, which is why it must land within 0.05 of the x
  // where it was dropped.
  EXPECT_NEAR(box.GetComponent<pf::Rigidbody2D>()->velocity().Length(), 0, 1e-4f);
  StepSeconds(1.5);
  EXPECT_NEAR(box.transform().position().x, dropped.x, 0.05f) << "straight down";
  EXPECT_NEAR(box.transform().position().y, 0.45f, 0.05f) << "onto the floor";

  // The claw is up at PossX2 and the box is on the floor; closing the jaws must not attach what
  // was held before.
  claw.RoMocLock();
  EXPECT_NE(box.transform().parent(), claw.TargetHero.Get()) << "a box out of reach is not pulled back";
}

TEST_F(ClawsTest, AProbingClawTakesAMushroomOnTheWayDownAndDropsItOnTheNextCommand) {
  Floor();
  RoMocLv84& claw = Claw<RoMocLv84>("Claws/RoMocLv84", {0, 4.6f});
  MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", {0, 0});
  // A mushroom that stands still stays under the claw until the probe gets there.
  mushroom.SpeedMove = 0;
  StepSeconds(0.2);
  claw.MoveYCheckRaycast(true);
  ASSERT_TRUE(StepUntil([&] { return claw.isLock; }, 2.0));
  EXPECT_TRUE(claw.haveTrigger);
  EXPECT_TRUE(claw.moveYCheckRaycast) << "grabbing does not stop the probe";
  EXPECT_FLOAT_EQ(Jaw(claw.Hook2_1), RoMocLv84::kJawAngle);
  // The probe goes on to its end with the mushroom held and then rises, so this wait covers both;
  // the height above 2 confirms that the claw did come up.
  ASSERT_TRUE(StepUntil([&] { return !claw.isRunRomocY; }, 6.0));
  EXPECT_EQ(mushroom.transform().parent(), claw.TargetHero.Get());
  const float held = mushroom.transform().position().y;
  EXPECT_GT(held, 2.0f);

  // The same call that starts a probe on an empty claw lets go on a loaded one, and the claw's
  // isLock clears at once. The mushroom's own isLock is separate and lasts longer: still set after
  // 0.3 s, cleared by 1.8 s.
  claw.MoveYCheckRaycast(true);
  EXPECT_FALSE(claw.isLock);
  EXPECT_FALSE(claw.moveYCheckRaycast) << "the command dropped it instead of probing";
  EXPECT_EQ(mushroom.transform().parent(), nullptr);
  StepSeconds(0.3);
  EXPECT_TRUE(mushroom.isLock) << "still stunned";
  StepSeconds(1.5);
  EXPECT_FALSE(mushroom.isLock) << "walks on after its delay";
  EXPECT_LT(mushroom.transform().position().y, 0.3f);
}

TEST_F(ClawsTest, TheProbingClawSwaysToAStopAndItsRepeatDetectorRemembersTheLastNewValue) {
  RoMocLv84& claw = Claw<RoMocLv84>("Claws/RoMocLv84", {0, 4});
  claw.MovePoosXBool(true);
  EXPECT_FLOAT_EQ(claw.HookBase->localRotation(), -RoMocLv84::kSwayAngle);
  StepSeconds(0.7);
  EXPECT_NEAR(claw.HookBase->localRotation(), 0.0f, 1e-4f);

  const bool calls[] = {true, true, false, false};
  const bool answers[] = {false, true, false, true};
  // The first true is new although MovePoosXBool(true) ran before, so that move does not feed the
  // detector. The second true is a repeat, false is new again, and the last false repeats it.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(claw.CheckClickContinuity(calls[i]), answers[i]) << "call " << i;

  claw.RoMocUnlock();
  std::vector<float> poses{Jaw(claw.Hook2_1)};
  for (int i = 0; i < 20; ++i) {
    Step();
    if (Jaw(claw.Hook2_1) != poses.back()) poses.push_back(Jaw(claw.Hook2_1));
  }
  const float closed = RoMocLv84::kJawAngle;
  // Unlike the rope claw, which ends at 0, this one ends its two snaps shut.
  EXPECT_EQ(poses, (std::vector<float>{-closed, closed, -closed, closed}));
}

TEST_F(ClawsTest, TheFetchingClawBringsABoxBackAndDeliversItWhereItLetsGo) {
  Floor();
  RoMocLv54& claw = Claw<RoMocLv54>("Claws/RoMocLv54", {0, 2});
  claw.MovePoosXLock();
  // Given while the fetching trip runs, so it is dropped and not queued: the height is still
  // PossY1 after the trip.
  claw.MovePoosYBool(false);
  StepSeconds(0.7);
  EXPECT_FALSE(claw.isRunRomoc);
  EXPECT_FALSE(claw.isLock) << "nothing was in reach";
  EXPECT_FLOAT_EQ(Jaw(claw.Hook2_1), claw.AngleBase) << "it closed on nothing";
  EXPECT_FLOAT_EQ(claw.transform().localPosition().x, claw.PossX1);
  EXPECT_FLOAT_EQ(claw.transform().localPosition().y, claw.PossY1) << "the lowering was refused meanwhile";

  // A box waiting on a shelf at the far stop, in the jaws' reach.
  Ground({1.5f, 0.45f}, {0.9f, 0.1f});
  // The shelf's top is at 0.45 + 0.05 = 0.5, and the box rests with its centre 0.45 above that, at
  // 0.95.
  pf::GameObject& box = Box("Boxes/BoxWoodLv83", {1.5f, 0.95f});
  StepSeconds(0.5);
  claw.MovePoosXLock();
  StepSeconds(0.7);
  ASSERT_TRUE(claw.isLock);
  // This claw holds the box directly under its own transform, where the other two use TargetHero.
  EXPECT_EQ(box.transform().parent(), &claw.transform());
  EXPECT_NEAR(box.transform().position().x, -1.5f, 0.05f) << "fetched to the near stop";

  claw.MovePoosXUnLock();
  StepSeconds(0.3);
  // Taken 0.3 s into the delivery. If x is the same 0.4 s later, the box had already stopped
  // moving with the claw, and the final height shows that it was released over the shelf.
  const pf::Vec2 dropped = box.transform().position();
  StepSeconds(0.4);
  EXPECT_EQ(box.transform().parent(), nullptr);
  EXPECT_NEAR(box.transform().position().x, dropped.x, 0.05f) << "dropped where the claw let go";
  StepSeconds(1.0);
  EXPECT_NEAR(box.transform().position().y, 0.95f, 0.05f) << "back on its shelf";
}

}  // namespace
}  // namespace pinfall
