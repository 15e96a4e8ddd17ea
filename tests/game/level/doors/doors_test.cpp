/*
 * Follows the hero through the two things that take control of him: the entrance door he rises
 * from and the coffin that swallows him and returns him as a mummy. In both, IsLock marks the time
 * he is held, and the tests step along the sequence, checking just before and just after each
 * change. The coffin tests walk him in from the right instead of starting the sequence directly,
 * so his movement and the contact with the coffin are covered too.
 */
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/level/doors/coffin_controller.h"
#include "game/level/doors/door_controller.h"
#include "game/level/monsters/monster_turtle_mummy.h"
#include "tests/game/level/boxes/boxes_test_world.h"

namespace pinfall {
namespace {

class DoorsTest : public test::BoxesTestWorld {
 protected:
  static bool Kinematic(HeroController& hero) {
    return hero.gameObject().GetComponent<pf::Rigidbody2D>()->isKinematic();
  }
};

TEST_F(DoorsTest, TheHeroRisesOutOfTheEntranceAndIsFreeOnlyAfterThePipeSound) {
  Floor();
  HeroController& hero = MakeHero({-2, -1.2f});
  auto& door = Place<DoorController>("Doors/Door", {1, 0});
  const float targetY = door.TargetPlayer->position().y;
  Step();  // the door waits one frame for the hero to have started
  EXPECT_TRUE(hero.IsLock);
  EXPECT_TRUE(Kinematic(hero));
  EXPECT_FLOAT_EQ(hero.transform().position().x, 1) << "the door's X, its own Y";

  hero.OnControllMove(true);  // the player is too early: the hero does not walk off
  StepFor(0.7);
  const float y = hero.transform().position().y;
  // Strictly between the start and the target height, so he is seen to glide and not to jump.
  EXPECT_GT(y, -1.2f);
  EXPECT_LT(y, targetY - 0.05f);
  EXPECT_FLOAT_EQ(hero.transform().position().x, 1);
  StepFor(0.25);
  EXPECT_EQ(Sounding("pipe"), 0);
  StepFor(0.1);
  EXPECT_EQ(Sounding("pipe"), 1) << "a second in";
  StepFor(0.6);
  EXPECT_NEAR(hero.transform().position().y, targetY, 1e-3f) << "risen in 1.5 s";
  EXPECT_TRUE(hero.IsLock) << "still held at 1.65 s";
  StepFor(0.2);
  EXPECT_FALSE(hero.IsLock) << "free at 1.8 s";
  EXPECT_FALSE(Kinematic(hero));
  hero.OnControllMove(true);
  StepFor(0.5);
  EXPECT_GT(hero.transform().position().x, 1.5f) << "and walks";
}

TEST_F(DoorsTest, TheCoffinSwallowsTheHeroAndReturnsItFacingRightInTheMummySkinOnce) {
  Floor();
  auto& coffin = Place<CoffinController>("Doors/Coffin", {0, 0});
  HeroController& hero = MakeHero({1.5f, 0}, true);
  Step();
  hero.OnControllMove(false);
  ASSERT_TRUE(test::BoxesTestWorld::Sounding("wood_creak") == 0);
  // The walk may take up to 120 frames; the loop ends as soon as the coffin locks him, and the
  // assertion after it tells an arrival from a timeout.
  for (int i = 0; i < 120 && !hero.IsLock; ++i) Step();
  ASSERT_TRUE(hero.IsLock) << "walked into the coffin";
  EXPECT_EQ(Playing(coffin.skeletonAnimation.Get()), "absorb");
  EXPECT_EQ(test::BoxesTestWorld::Sounding("wood_creak"), 1);
  const float caughtAt = hero.transform().position().x;
  pf::GameObject& figure = hero.skeletonAnimation->gameObject();

  // Counted from the catch, the checks fall at 0.55, 0.65, 2.65 and 3.85 s: still visible, hidden,
  // lid being pushed, out again. The skin changes only after the push has begun.
  StepFor(0.55);
  EXPECT_TRUE(figure.activeSelf());
  EXPECT_NEAR(hero.transform().position().x, caughtAt, 0.05f) << "stopped walking";
  StepFor(0.1);
  EXPECT_FALSE(figure.activeSelf()) << "gone inside at 0.6 s";
  StepFor(2.0);
  EXPECT_EQ(Playing(coffin.skeletonAnimation.Get()), "push");
  EXPECT_FALSE(hero.IsMummies);
  StepFor(1.2);
  EXPECT_TRUE(figure.activeSelf());
  EXPECT_TRUE(hero.IsMummies);
  EXPECT_FALSE(hero.IsLock);
  EXPECT_GT(hero.transform().localScale().x, 0) << "facing right";
  EXPECT_EQ(hero.DirectionHero, Swipe::Right);
  EXPECT_TRUE(coffin.CoffinDone);

  // Walking back in does nothing any more.
  hero.OnControllMove(false);
  // He crosses the coffin's side of the floor both ways. A second swallowing would lock him or
  // hide his figure, and neither may happen.
  StepFor(0.8);
  hero.OnControllMove(true);
  StepFor(0.8);
  EXPECT_FALSE(hero.IsLock);
  EXPECT_TRUE(figure.activeSelf());
}

TEST_F(DoorsTest, AMummyThatReachedTheCoffinWhileTheHeroHidGetsHimAsHeComesOut) {
  Floor();
  Place<CoffinController>("Doors/Coffin", {0, 0});
  HeroController& hero = MakeHero({1.5f, 0}, true);
  Step();
  hero.OnControllMove(false);
  for (int i = 0; i < 120 && !hero.IsLock; ++i) Step();
  ASSERT_TRUE(hero.IsLock) << "walked into the coffin";
  hero.OnStop();
  // It arrives while he hides and stands against him at the mouth.
  Place<MonsterTurtleMummy>("Monsters/MonsterTurtleMummy", {hero.transform().position().x + 0.4f, 0}, true);
  // Two seconds in he is still hidden and the mummy beside him does no harm; after four he is out,
  // since the full sequence is over within 3.85 s.
  StepFor(2.0);
  EXPECT_FALSE(hero.IsDie()) << "safe inside";
  StepFor(2.0);
  EXPECT_TRUE(hero.IsDie()) << "out again, beside the mummy";
}

}  // namespace
}  // namespace pinfall
