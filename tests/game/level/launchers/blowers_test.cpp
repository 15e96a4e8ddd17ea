// Blowers: the one-puff blower's air between its shoot event and the end of its
// animation, the switched fan's wind and blades (and what it blows, bodies or not), and
// the fan that shreds bees and jams on a rock ball.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/hero/hero_controller.h"
#include "game/level/bees/bee.h"
#include "game/level/launchers/blower_lv99.h"
#include "game/level/launchers/fan_lv147_destroy_object.h"
#include "game/level/launchers/fan_lv8.h"
#include "game/level/pipes/bubble_lv7.h"
#include "game/level/rotation/rotation_angle_controller.h"
#include "tests/game/level/launchers/launchers_test_world.h"

namespace pinfall {
namespace {

using BlowersTest = test::LaunchersTestWorld;

// Times from BlowerShoot: at 0.25 s there is no air yet, at 0.35 s the area is on and the puff is
// out, at 0.55 s the rock is moving, at 0.85 s the area is off again. At 1.45 s the puff, released
// at 0.3 s with a life of one second, is back in the pool.
TEST_F(BlowersTest, TheBlowerPuffsFromItsShootEventToTheEndOfItsAnimation) {
  MakeLevel(R"(,{"id":"blower","template":"Launchers/BlowerLv99","position":[0,0]},
    {"id":"rock","template":"Pipes/RockLv127","name":"Rock","position":[1.2,0.2]})");
  BlowerLv99& blower = *world().FindObjectOfType<BlowerLv99>();
  pf::ObjectPool& pool = *engine().GetSystem<pf::ObjectPool>();
  pf::Rigidbody2D& rock = Body("Rock");
  EXPECT_FALSE(blower.blowArea->enabled());

  blower.BlowerShoot();
  StepSeconds(0.25);
  EXPECT_FALSE(blower.blowArea->enabled()) << "the air leaves at the shoot event, 0.3 s in";
  // The puff is taken from the pool at the shoot event and not when the animation starts, so the
  // pool has made nothing so far.
  EXPECT_EQ(pool.instanceCount(), 0u);
  EXPECT_NEAR(rock.velocity().x, 0.0f, 1e-3f);

  StepSeconds(0.1);
  EXPECT_TRUE(blower.blowArea->enabled());
  ASSERT_EQ(pool.instanceCount(), 1u) << "the puff";
  EXPECT_TRUE(blower.audioSource->isPlaying());
  StepSeconds(0.2);
  EXPECT_GT(rock.velocity().x, 0.5f) << "blown away from the blower";

  StepSeconds(0.3);
  EXPECT_FALSE(blower.blowArea->enabled()) << "off when the animation ends, 0.8 s in";
  StepSeconds(0.6);
  EXPECT_EQ(pool.idleCount("Launchers/BlowerPuff"), 1u) << "the puff goes back after a second";
}

class FanLv8Test : public test::LaunchersTestWorld {
 protected:
  // A fan of the template whose face is at y = 0.2 blowing up, starting off, then `extra`.
  void MakeFan(const std::string& extra) {
    // PlayAwake is false so that each test decides when the wind begins. The extra text follows
    // the fan's object directly and therefore has to begin with a comma.
    MakeLevel(R"(,{"id":"fan","template":"Launchers/FanLv8","position":[0,-1.8],
      "override":{"FanLv8":{"PlayAwake":false}}})" +
              extra);
    fan_ = world().FindObjectOfType<FanLv8>();
  }
  FanLv8* fan_ = nullptr;
};

TEST_F(FanLv8Test, TheWindBlowsOnlyWhileTheFanIsOnAndItsBladesTurnThen) {
  MakeFan(R"(,{"id":"rock","template":"Pipes/RockLv127","name":"Rock","position":[0.1,1.2]})");
  pf::Rigidbody2D& rock = Body("Rock");
  // Without gravity, and put back to rest at a known place, the rock can gain speed only from the
  // wind. That makes the zero reading before the switch and the gain after it meaningful.
  rock.SetGravityScale(0);
  rock.transform().SetPosition({0.1f, 1.2f});
  rock.SetVelocity({});
  const float blades = fan_->Fan->localRotation();
  StepSeconds(0.5);
  EXPECT_NEAR(rock.velocity().y, 0.0f, 1e-3f);
  EXPECT_FALSE(fan_->FxFan->activeSelf());
  EXPECT_EQ(fan_->Fan->localRotation(), blades);

  fan_->ChangeFanOnOff(true);
  EXPECT_TRUE(fan_->FxFan->activeSelf());
  EXPECT_TRUE(fan_->audioSource->isPlaying());
  StepSeconds(0.25);
  EXPECT_GT(rock.velocity().y, 0.5f) << "blown up and away";
  // Half a turn in 0.5 s is 360 degrees a second, so 0.25 s gives 90.
  EXPECT_NEAR(fan_->Fan->localRotation(), blades + 90, 5.0f) << "half a turn every 0.5 s";

  fan_->ChangeFanOnOff(false);
  const float stoppedAt = fan_->Fan->localRotation();
  // The rock still has the speed the wind gave it; zeroing it shows that no new push comes after
  // the fan is off.
  rock.SetVelocity({});
  StepSeconds(0.3);
  EXPECT_NEAR(rock.velocity().y, 0.0f, 1e-3f);
  EXPECT_EQ(fan_->Fan->localRotation(), stoppedAt);
  EXPECT_FALSE(fan_->audioSource->isPlaying());
}

TEST_F(FanLv8Test, SwitchingOnTwiceRunsOneBladeTurnFromWhereTheBladesStand) {
  MakeFan("");
  fan_->ChangeFanOnOff(true);
  // A copy of the handle to the first turn, kept so that the test can see the second switch end it
  // after bladeTween has been replaced.
  const pf::Tween first = fan_->bladeTween;
  StepSeconds(0.2);
  const float at = fan_->Fan->localRotation();
  fan_->ChangeFanOnOff(true);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(fan_->bladeTween.IsActive());
  StepSeconds(0.25);
  // Measured from where the blades stood at the second switch: a quarter turn in 0.25 s at the
  // usual pace, without a jump back to the first starting angle.
  EXPECT_NEAR(fan_->Fan->localRotation(), at + 90, 5.0f);
}

TEST_F(FanLv8Test, TheWindLiftsAWalkingHeroAndSetsHimIdleUnlessSomethingHoldsHim) {
  MakeFan(R"(,{"id":"hero","template":"Hero","position":[-1.5,0]})");
  HeroController& hero = *HeroController::Instance;
  fan_->ChangeFanOnOff(true);
  hero.OnControllMove(true);
  // The hero walks in from x = -1.5, and his change to Idle marks the moment the wind takes him,
  // so his height is read from then on.
  ASSERT_TRUE(StepUntil([&] { return hero.HeroState() == HeroState::Idle; }, 2.0));
  const float entered = hero.transform().position().y;
  StepSeconds(0.6);
  EXPECT_GT(hero.transform().position().y, entered + 0.2f) << "the wind lifts him";

  hero.OnControllMove(false);
  hero.IsLock = true;
  const HeroState held = hero.HeroState();
  // Without this the next check would prove nothing, since an already idle hero would look the
  // same before and after.
  ASSERT_NE(held, HeroState::Idle);
  // The trigger is called directly with the hero's collider, so the result does not depend on him
  // entering the wind a second time.
  fan_->OnTriggerBegin(*hero.gameObject().GetComponentInChildren<pf::Collider2D>());
  EXPECT_EQ(hero.HeroState(), held) << "a held hero stays as he is";
}

// The bee is placed straight in the wind above the fan and must gain more than 0.3 units of height
// within half a second.
TEST_F(FanLv8Test, ABeeKnockedIntoTheWindDriftsWithIt) {
  MakeFan(R"(,{"id":"bee","template":"Bees/BeeLv233","name":"Bee","position":[0,1.0]})");
  const pf::Vec2 start = Named("Bee").transform().position();
  fan_->ChangeFanOnOff(true);
  StepSeconds(0.5);
  EXPECT_GT(Named("Bee").transform().position().y, start.y + 0.3f);
}

// Things that fly themselves — a waiting bubble on a kinematic body, the body-less bees of
// a hive — take the same wind as bodies do: up and away while the fan is on, not at all
// while it is off.
struct WindCase {
  const char* what;
  const char* object;
  bool on;
};

class FanLv8SelfMoversTest : public FanLv8Test, public ::testing::WithParamInterface<WindCase> {};

TEST_P(FanLv8SelfMoversTest, AFanThatIsOnBlowsThemUpAndOneThatIsOffLeavesThemBe) {
  const WindCase& c = GetParam();
  MakeFan(c.object);
  std::vector<pf::Transform*> movers;
  // Gathers the movers by component because a hive yields bees that have no names in the scene
  // text. Their starting points go into a second list in the same order, so index i means the same
  // mover in both.
  world().ForEachObject([&](pf::GameObject& o) {
    if (o.GetComponent<Bee>() || o.GetComponent<BubbleLv7>()) movers.push_back(&o.transform());
    return true;
  });
  // An empty list would let the loop below pass without checking a thing.
  ASSERT_FALSE(movers.empty());
  std::vector<pf::Vec2> start;
  for (const pf::Transform* t : movers) start.push_back(t->position());

  fan_->ChangeFanOnOff(c.on);
  StepSeconds(0.5);
  for (std::size_t i = 0; i < movers.size(); ++i) {
    const pf::Vec2 at = movers[i]->position();
    // While the fan is off the mover may shift by less than 0.0001 in any direction, so a drift
    // sideways or downwards fails too.
    if (c.on) EXPECT_GT(at.y, start[i].y + 0.3f) << c.what << " " << i << " rides the wind";
    else EXPECT_LT(pf::Vec2::Distance(at, start[i]), 1e-4f) << c.what << " " << i << " stays where it was";
  }
}

// Each object appears once with the fan on and once with it off, at the same place, so the switch
// is the only difference within a pair.
INSTANTIATE_TEST_SUITE_P(
    Wind, FanLv8SelfMoversTest,
    ::testing::Values(WindCase{"bubble", R"(,{"id":"bubble","template":"Pipes/BubbleLv7","position":[0.1,1.0]})", true},
                      WindCase{"bubble", R"(,{"id":"bubble","template":"Pipes/BubbleLv7","position":[0.1,1.0]})",
                               false},
                      WindCase{"bee", R"(,{"id":"hive","template":"Bees/BeeGroup","position":[0.025,0.9]})", true},
                      WindCase{"bee", R"(,{"id":"hive","template":"Bees/BeeGroup","position":[0.025,0.9]})", false}));

class FanLv147Test : public test::LaunchersTestWorld {
 protected:
  void MakeFan(const std::string& extra) {
    // Upside down, its face at y = 3 blowing down.
    MakeLevel(R"(,{"id":"fan","template":"Launchers/FanLv147DestroyObject","name":"Fan","position":[0,5],
      "rotation":180})" +
                  extra,
              0.1);
    fan_ = world().FindObjectOfType<FanLv147DestroyObject>();
  }
  FanLv147DestroyObject* fan_ = nullptr;
};

// Both bees start three units to the side, out of the fan's reach, and are moved under its face
// together. They share a template and differ in the tag the scene gives the first one, so the tag
// decides which is destroyed.
TEST_F(FanLv147Test, ItRunsFromTheStartAndDestroysTheBeesThatFlyIn) {
  MakeFan(R"(,{"id":"bee","template":"Bees/BeeLv233","name":"Bee","tag":"Bee","position":[3,2]},
    {"id":"other","template":"Bees/BeeLv233","name":"Other","position":[-3,2]})");
  RotationAngleController& blades = *fan_->_rotationFan;
  const float angle = blades.TargetAngle->localRotation();
  StepSeconds(0.2);
  EXPECT_NE(blades.TargetAngle->localRotation(), angle) << "the blades spin by themselves";
  EXPECT_TRUE(fan_->_fxFan->activeSelf());
  EXPECT_TRUE(fan_->_pointEffector2D->enabled());

  // A pf::Ref tests false once its object is destroyed; a plain pointer would be left dangling at
  // the check below.
  pf::Ref<pf::GameObject> bee = &Named("Bee");
  bee->transform().SetPosition({0, 2.2f});
  Named("Other").transform().SetPosition({0.2f, 2.2f});
  StepSeconds(0.1);
  EXPECT_FALSE(bee) << "a bee in the fan is destroyed";
  EXPECT_TRUE(Named("Other").activeSelf()) << "a body without the bee tag is only blown";
}

// The first rock starts inside the fan at y = 3.6, above the face at 3, and jams it. The second
// comes from y = 5, and must be caught even though the fan has already stopped.
TEST_F(FanLv147Test, ARockBallJamsTheFanForGoodAndAnotherIsCaughtTheSameWay) {
  MakeFan(R"(,{"id":"rock","template":"Pipes/RockLv127","name":"Rock","position":[0,3.6]},
    {"id":"rock2","template":"Pipes/RockLv127","name":"Rock2","position":[0.45,5]})");
  pf::Rigidbody2D& rock = Body("Rock");
  ASSERT_TRUE(StepUntil([&] { return fan_->jammed(); }, 1.0));
  EXPECT_FALSE(fan_->_pointEffector2D->enabled());
  EXPECT_FALSE(fan_->_fxFan->activeSelf());
  EXPECT_FALSE(fan_->audioSource->isPlaying());
  EXPECT_EQ(rock.transform().parent(), &fan_->transform());
  // Being kinematic and a child of the fan with no velocity, the rock no longer falls and is
  // carried by the fan's transform.
  EXPECT_EQ(rock.bodyType(), pf::RigidbodyType2D::Kinematic);
  EXPECT_EQ(rock.velocity(), (pf::Vec2{}));
  const pf::Vec2 stuckAt = rock.transform().position();
  const float blades = fan_->_rotationFan->TargetAngle->localRotation();
  // Compared again after 0.3 s with the wind off: neither the rock nor the blades may have moved
  // at all.
  StepSeconds(0.3);
  EXPECT_EQ(rock.transform().position(), stuckAt);
  EXPECT_EQ(fan_->_rotationFan->TargetAngle->localRotation(), blades) << "the blades stay stopped";

  pf::Rigidbody2D& second = Body("Rock2");
  ASSERT_TRUE(StepUntil([&] { return second.bodyType() == pf::RigidbodyType2D::Kinematic; }, 1.5));
  EXPECT_EQ(second.transform().parent(), &fan_->transform());
}

}  // namespace
}  // namespace pinfall
