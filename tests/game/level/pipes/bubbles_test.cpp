// Bubbles with the real hero and monsters: catching, rising, popping on spikes or fire,
// who shuts whom out, and the makers that arm or blow them.
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/level/monsters/monster_mushroom.h"
#include "game/level/pipes/bubble_lv7.h"
#include "game/level/pipes/bubble_makers.h"
#include "game/level/pipes/spawned_bubble.h"
#include "tests/game/level/pipes/pipes_test_world.h"

namespace pinfall {
namespace {

// Each test puts a bubble near a hero, a monster or a cargo probe, lets fixed steps report the
// overlap, and then checks who is locked and whose child it has become. Most rides end at a
// trigger tagged as spikes or fire. BubbleLv7 survives its pop, returns to its start and has to be
// armed again, while the spawned bubbles are destroyed, so tests follow those through a Ref. A
// passenger has to be detached before such a bubble goes, or it would be destroyed as its child.
class Bubbles : public test::PipesTestWorld {
 protected:
  int Count(std::string_view name) {
    int n = 0;
    // The base type finds both spawned kinds and the name tells them apart. A bubble already
    // marked for destruction is skipped, so one that has just popped is not counted.
    for (const auto* b : world().FindObjectsOfType<SpawnedBubble>())
      if (b->gameObject().name() == name && !b->gameObject().IsPendingDestroy()) ++n;
    return n;
  }
};

// The parameter is the tag of the trigger overhead, so the same ride is run once for each thing
// that pops the bubble.
class ReusableBubblePops : public Bubbles, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReusableBubblePops, CarriesTheHeroUpThenPopsAndReFormsAtItsStart) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  BubbleLv7& bubble = *PlaceTemplate("Pipes/BubbleLv7", {0, 0.9f}).GetComponent<BubbleLv7>();
  TaggedTrigger(GetParam(), {0, 4.0f}, 0.3f);
  // Copied before the bubble is armed, because its position changes with the ride and is later
  // compared with this one.
  const pf::Vec2 start = bubble.transform().position();
  StepSeconds(0.3);
  EXPECT_FALSE(hero.IsLock) << "an unarmed bubble catches nothing";

  bubble.ActiveCatch();
  // Arming only allows a catch. The overlap with the hero still has to be noticed by physics,
  // which is what the two fixed steps are for.
  StepFixed(2);
  ASSERT_EQ(bubble.heroController.Get(), &hero);
  EXPECT_TRUE(hero.IsLock);
  EXPECT_EQ(hero.HeroState(), HeroState::Off);
  EXPECT_EQ(hero.transform().parent(), &bubble.transform());
  EXPECT_NEAR(hero.transform().localPosition().y, -0.65f, 1e-4f);
  EXPECT_TRUE(bubble.IsUp);
  EXPECT_TRUE(bubble.BoxStand->activeSelf());

  // The end of the rise is the sign of the pop here, since this bubble object lives on and a Ref
  // to it would never become empty.
  ASSERT_TRUE(StepUntil([&] { return !bubble.IsUp; }, 5.0)) << "it pops on " << GetParam();
  EXPECT_FALSE(bubble.heroController);
  EXPECT_FALSE(hero.IsLock);
  EXPECT_EQ(hero.transform().parent(), nullptr);
  // The trigger is at 4.0, so a hero above 2 was carried most of the way and was not sent back to
  // the start together with the bubble.
  EXPECT_GT(hero.transform().position().y, 2.0f) << "let go up where it popped";
  EXPECT_NEAR(bubble.transform().position().x, start.x, 1e-4f);
  EXPECT_NEAR(bubble.transform().position().y, start.y, 1e-4f);
  EXPECT_FALSE(bubble.CatchTrigger->enabled()) << "it waits to be armed again";
  EXPECT_FALSE(bubble.BoxStand->activeSelf());

  // The time covers both the hero's fall and the bubble's growth. The hero drops back through the
  // bubble's place on the way, so the final lock check also shows that an unarmed bubble does not
  // catch again.
  StepSeconds(2.5);
  EXPECT_NEAR(hero.transform().position().y, 0.0f, 0.05f) << "the hero falls back to the floor";
  EXPECT_NEAR(bubble.transform().localScale().x, 1.0f, 1e-4f) << "the bubble has grown back";
  EXPECT_FALSE(hero.IsLock);
}

INSTANTIATE_TEST_SUITE_P(SpikesAndFire, ReusableBubblePops, ::testing::Values("SharpLv7", "Fire"));

TEST_F(Bubbles, TheMakerArmsTheBubbleWhenTheHeroWalksIn) {
  Floor();
  // The maker's area at 0.6 lies between the hero at -0.5 and the bubble at 1.5, so a hero walking
  // right arms the bubble before reaching it.
  pf::GameObject& bubbleObject = PlaceTemplate("Pipes/BubbleLv7", {1.5f, 0.9f});
  pf::GameObject& area = TaggedTrigger("Untagged", {0.6f, 0.5f}, 0.3f);
  area.AddComponent<BubbleMakerLv7>().bubble = bubbleObject.GetComponent<BubbleLv7>();
  HeroController& hero = MakeHero({-0.5f, 0});
  Step();
  hero.OnControllMove(true);
  ASSERT_TRUE(StepUntil([&] { return hero.IsLock; }, 4.0)) << "walked through the maker into the bubble";
  EXPECT_EQ(hero.transform().parent(), &bubbleObject.transform());
}

TEST_F(Bubbles, AMushroomIsFrozenInTheBubbleAndWalksAgainAfterThePop) {
  Floor();
  MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", {0, 0});
  // The mushroom has to stay under the bubble until the overlap is noticed, so it is kept from
  // walking off.
  mushroom.SpeedMove = 0;
  TaggedTrigger("SharpLv7", {0, 3.5f}, 0.3f);
  pf::GameObject& bubbleObject = PlaceTemplate("Pipes/BubbleLv68", {0, 0.9f});
  BubbleLv68& bubble = *bubbleObject.GetComponent<BubbleLv68>();
  StepFixed(2);
  ASSERT_EQ(bubble.lockedObject.Get(), &mushroom);
  EXPECT_TRUE(mushroom.isLock);
  EXPECT_EQ(mushroom.transform().parent(), &bubble.transform());
  EXPECT_NEAR(mushroom.transform().position().y, bubble.PossHero->position().y, 1e-3f) << "held at PossHero";

  // The Ref becomes empty once the object is destroyed. After that, the plain references to the
  // bubble must not be used, and the checks below touch only the mushroom.
  const pf::Ref<pf::GameObject> ref = &bubbleObject;
  ASSERT_TRUE(StepUntil([&] { return !ref; }, 5.0)) << "popped and destroyed";
  EXPECT_EQ(mushroom.transform().parent(), nullptr);
  // The mushroom is given time to land before its lock is read, so this test does not demand that
  // it is unlocked at the instant of the pop.
  StepSeconds(2.0);
  EXPECT_FALSE(mushroom.isLock);
  EXPECT_FALSE(mushroom.IsDie);
  EXPECT_NEAR(mushroom.transform().position().y, 0.0f, 0.1f) << "it fell back to the floor";
}

TEST_F(Bubbles, ASpawnedBubbleLetsTheHeroGoWithItsStandBackOnSpikes) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  TaggedTrigger("SharpLv7", {0, 3.5f}, 0.3f);
  for (const char* path : {"Pipes/BubbleLv68", "Pipes/BubbleLv156"}) {
    SCOPED_TRACE(path);
    // The same hero rides both bubbles. The wait brings it down from the previous pop, as the next
    // bubble is placed for a hero standing on the floor.
    StepSeconds(2.0);
    ASSERT_FALSE(hero.IsLock);
    // The hero's current x is used, so a small drift during the first ride cannot make the second
    // bubble miss.
    pf::GameObject& bubbleObject = PlaceTemplate(path, {hero.transform().position().x, 0.9f});
    StepFixed(2);
    ASSERT_EQ(hero.transform().parent(), &bubbleObject.transform());
    EXPECT_FALSE(hero.BoxStand->activeSelf()) << "nothing stands on a hero in a bubble";
    const pf::Ref<pf::GameObject> ref = &bubbleObject;
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 5.0));
    EXPECT_EQ(hero.transform().parent(), nullptr) << "not destroyed with its bubble";
    EXPECT_TRUE(hero.BoxStand->activeSelf());
    EXPECT_FALSE(hero.IsLock);
    EXPECT_FALSE(hero.IsDie());
  }
}

TEST_F(Bubbles, ACarriedHeroShutsObjectsOutAndACarriedObjectShutsTheHeroOut) {
  Floor();
  {
    HeroController& hero = MakeHero({0, 0});
    BubbleLv68& bubble = *PlaceTemplate("Pipes/BubbleLv68", {0, 0.9f}).GetComponent<BubbleLv68>();
    StepFixed(2);
    ASSERT_EQ(bubble.heroController.Get(), &hero);
    // The probe appears right on the bubble's centre, so having no lock means it was refused, not
    // that it was out of reach.
    test::CargoProbe& box = Cargo("BoxWood", bubble.transform().position());
    StepFixed(2);
    EXPECT_EQ(box.locks, 0);
    EXPECT_FALSE(bubble.lockedObject);
  }
  {
    // The second half plays at x 3, away from the first bubble, which still exists in the same
    // world.
    test::CargoProbe& rock = Cargo("RockBall", {3, 0.2f});
    BubbleLv68& bubble = *PlaceTemplate("Pipes/BubbleLv68", {3, 0.4f}).GetComponent<BubbleLv68>();
    StepFixed(2);
    ASSERT_EQ(bubble.lockedObject.Get(), &rock);
    HeroController* hero = HeroController::Instance.Get();
    // The hero is still a child of the first bubble and would go on moving with it, so it is
    // detached before being placed in the second.
    hero->transform().SetParent(nullptr);
    hero->transform().SetPosition(bubble.transform().position() + pf::Vec2{0, -0.5f});
    StepFixed(2);
    EXPECT_FALSE(bubble.heroController);
    EXPECT_NE(hero->transform().parent(), &bubble.transform());
  }
}

TEST_F(Bubbles, ABoxCarriedWhenARockBallComesRidesOnFrozenAndBothAreLetGoOnThePop) {
  test::CargoProbe& box = Cargo("BoxWood", {0, 0});
  // There is no floor in this test, so without this the box would fall away before the bubble
  // could take it.
  box.gameObject().GetComponent<pf::Rigidbody2D>()->SetGravityScale(0);
  pf::GameObject& bubbleObject = PlaceTemplate("Pipes/BubbleLv68", {0, 0.2f});
  BubbleLv68& bubble = *bubbleObject.GetComponent<BubbleLv68>();
  StepFixed(2);
  ASSERT_EQ(bubble.lockedObject.Get(), &box);
  test::CargoProbe& rock = Cargo("RockBall", bubble.transform().position() + pf::Vec2{0.3f, 0.3f});
  StepFixed(2);
  // The bubble's single reference now names the rock, so the box can no longer be found through
  // it. The checks that follow make sure the box is still carried and is released as well.
  EXPECT_EQ(bubble.lockedObject.Get(), &rock);
  EXPECT_EQ(box.transform().parent(), &bubble.transform()) << "the box stays a child";
  EXPECT_EQ(box.unlocks, 0) << "still frozen";
  EXPECT_EQ(box.locks, 1);

  TaggedTrigger("SharpLv7", bubble.transform().position() + pf::Vec2{0, 0.2f}, 0.3f);
  StepFixed(2);
  EXPECT_EQ(rock.unlocks, 1);
  EXPECT_EQ(box.unlocks, 1) << "not lost with the bubble";
  // Read after a whole frame, when the popped bubble's destruction would have taken along a box
  // that was still its child.
  Step();
  EXPECT_EQ(box.transform().parent(), nullptr);
  EXPECT_FALSE(box.gameObject().IsPendingDestroy());
}

TEST_F(Bubbles, TheMakersBlowOneBubblePerBodyAndLv156OnePerStay) {
  Floor();
  struct Case {
    const char* maker;
    int afterSecondEntry;
  };
  HeroController& hero = MakeHero({-3, 0});
  pf::GameObject& area68 = TaggedTrigger("Untagged", {0, 0.5f}, 0.4f);
  auto& maker68 = area68.AddComponent<BubbleMakerLv68>();
  maker68.Bubble = "Pipes/BubbleLv68";
  // New bubbles start at height 5, far above the hero and the rock. They catch nobody there, and
  // with nothing to pop them each count below is a running total.
  maker68.PossBubbleStart = {0, 5};
  pf::GameObject& area156 = TaggedTrigger("Untagged", {6, 0.5f}, 0.4f);
  auto& maker156 = area156.AddComponent<BubbleMakerLv156>();
  maker156.Bubble = "Pipes/BubbleLv156";
  maker156.PossBubbleStart = {6, 5};
  Step();

  hero.transform().SetPosition({0, 0});
  StepFixed(2);
  EXPECT_EQ(Count("BubbleLv68"), 1) << "one hero, several colliders, one bubble";
  hero.transform().SetPosition({6, 0});
  StepFixed(2);
  EXPECT_EQ(Count("BubbleLv156"), 1);
  EXPECT_TRUE(maker156.IsTriggerHero);
  hero.transform().SetPosition({-3, 0});
  StepFixed(2);
  // Leaving clears the flag, and this is what lets the next entry blow another bubble. A flag that
  // stayed set would keep the count at 1.
  EXPECT_FALSE(maker156.IsTriggerHero);
  hero.transform().SetPosition({6, 0});
  StepFixed(2);
  EXPECT_EQ(Count("BubbleLv156"), 2) << "a new stay, a new bubble";

  hero.LockMoveAnimIdle();
  hero.transform().SetPosition({0, 0});
  StepFixed(2);
  EXPECT_EQ(Count("BubbleLv68"), 1) << "a locked hero asks for none";
  // A different body gets its own bubble even though the hero has had one, so the total becomes 2.
  // Without gravity the rock stays inside the area while the steps run.
  Cargo("RockBall", {0.1f, 0.6f}).gameObject().GetComponent<pf::Rigidbody2D>()->SetGravityScale(0);
  StepFixed(2);
  EXPECT_EQ(Count("BubbleLv68"), 2);
}

}  // namespace
}  // namespace pinfall
