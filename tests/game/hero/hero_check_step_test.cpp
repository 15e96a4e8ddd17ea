// CheckStep and HeadCollision: the one-shot hero trigger and the head's ignored collider.
#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "game/hero/check_step.h"
#include "game/hero/head_collision.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall::test {
namespace {

class HeroCheckStep : public HeroTestWorld {};

TEST_F(HeroCheckStep, TheHeroFiresTheStepOnceAndSwitchesItOff) {
  // The zone's centre lies 0.5 above the hero's spawn point, so he is already inside it when
  // physics first runs.
  pf::GameObject& zone = TaggedTrigger("Untagged", {0, 5.5f}, 0.5f);
  CheckStep& step = zone.AddComponent<CheckStep>();
  int calls = 0;
  // The listener captures the local counter by reference, so a second firing would show as 2.
  step.EvtNextStep.AddListener([&] { ++calls; });
  MakeHero({0, 5});
  Step();
  StepFixed(2);
  EXPECT_EQ(calls, 1) << "the sensor and the body both entered, the step fires once";
  EXPECT_FALSE(zone.activeSelf());
}

TEST_F(HeroCheckStep, OtherObjectsDoNotFireIt) {
  pf::GameObject& zone = TaggedTrigger("Untagged", {0, 5.5f}, 0.5f);
  CheckStep& step = zone.AddComponent<CheckStep>();
  int calls = 0;
  step.EvtNextStep.AddListener([&] { ++calls; });
  // The ball is created at the zone's centre with a body and collider of its own, so the contact
  // is certain. It is given no hero tag and no hero component, which leaves the step nothing to
  // react to.
  pf::GameObject& ball = world().CreateObject("Ball");
  ball.transform().SetPosition({0, 5.5f});
  ball.AddComponent<pf::Rigidbody2D>();
  ball.AddComponent<pf::CircleCollider2D>().SetRadius(0.2f);
  StepFixed(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(zone.activeSelf());
}

TEST_F(HeroCheckStep, TheHeadNeverTouchesItsIgnoredCollider) {
  HeroController& hero = MakeHero({0, 5});
  Step();
  // Both links are asserted first because the check below dereferences them.
  ASSERT_TRUE(hero._headColis);
  ASSERT_TRUE(hero._headColis->IgnoreCol);
  EXPECT_TRUE(pf::PhysicsWorld::Of(engine()).GetIgnoreCollision(*hero._boxStandHead, *hero._headColis->IgnoreCol));
}

}  // namespace
}  // namespace pinfall::test
