// Springs: the physics spring's pusher and its 0.6 s lock, and the directional springs
// that throw the real hero (and rock balls, monsters, the cart) along Direct.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/level/carriers/cart_lv5.h"
#include "game/level/launchers/directional_spring.h"
#include "game/level/launchers/spring_default.h"
#include "game/level/launchers/spring_lv47.h"
#include "game/level/launchers/spring_lv5.h"
#include "game/level/monsters/monster_base.h"
#include "tests/game/level/launchers/launchers_test_world.h"

namespace pinfall {
namespace {

// A monster that only remembers how it was launched.
class JumpRecorder final : public MonsterBase {
 public:
  // Counts the calls as well as keeping the throw, so a test can tell one launch from none or from
  // several.
  void MonsterJump(pf::Vec2 jump) override {
    ++jumps;
    last = jump;
  }
  void LockObject() override {}
  void UnLockObject() override {}
  int jumps = 0;
  pf::Vec2 last;
};

// The tests use this to work out flights by hand, so it has to match the gravity the bodies really
// fall with.
constexpr float kGravity = 9.81f;
// The pad's top, where a hero standing in a spring has his feet.
constexpr float kPadTop = 0.52f;

// Spring() looks for the base class, so one helper serves each of the directional springs; the
// tests of SpringDefault find theirs by its own type. Hero() and Spring() do not check for null,
// so a level must be made first.
class SpringsTest : public test::LaunchersTestWorld {
 protected:
  // A spring of `spring` at the origin with the hero standing in it (unless `heroAt`
  // says elsewhere), then `extra`.
  void MakeSpring(const std::string& spring, const std::string& extra = "", pf::Vec2 heroAt = {0, kPadTop}) {
    // `extra` follows the hero's entry directly and so must start with a comma. MakeLevel's
    // default half second of settling lets the spring notice who stands in it before a test fires
    // it.
    MakeLevel(R"(,{"id":"spring","template":"Launchers/)" + spring + R"(","position":[0,0]},
      {"id":"hero","template":"Hero","position":[)" +
              std::to_string(heroAt.x) + "," + std::to_string(heroAt.y) + "]}" + extra);
  }
  HeroController& Hero() { return *HeroController::Instance; }
  pf::Rigidbody2D& HeroBody() { return *Hero().heroRigidbody; }
  DirectionalSpring& Spring() { return *world().FindObjectOfType<DirectionalSpring>(); }
  // Steps until the launched hero touches something again; where he is then.
  pf::Vec2 Landing() {
    // Stops after 180 frames, 3 s, so a hero who never lands fails the check below instead of
    // hanging the test. Called before a launch, it returns at once with the place where he stands.
    for (int i = 0; i < 180 && Hero().IsJump; ++i) Step();
    EXPECT_FALSE(Hero().IsJump) << "he came down";
    return Hero().transform().position();
  }
};

TEST_F(SpringsTest, ThePhysicsSpringPushesWithItsBoxAndIgnoresCallsUntilItIsReadyAgain) {
  MakeSpring("SpringDefault");
  SpringDefault& spring = *world().FindObjectOfType<SpringDefault>();
  pf::SkeletonAnimation& figure = *spring.skeletonAnimation;
  EXPECT_FALSE(spring.pusher->enabled()) << "the pusher is off until the spring fires";

  spring.SpringActive();
  EXPECT_TRUE(spring._active);
  EXPECT_TRUE(spring.pusher->enabled());
  EXPECT_EQ(figure.animationName(), "action");
  StepSeconds(0.2);
  EXPECT_GT(Hero().transform().position().y, kPadTop + 0.2f) << "the box pushed up through his feet";

  // Setting idle by hand leaves a marker: a call that is accepted puts action back, while an
  // ignored one leaves idle. The calls come at 0.2 s with the pusher out, at 0.35 s with it in but
  // the spring still locked, and at 0.65 s when the lock is over.
  figure.SetAnimation(0, "idle", false);
  spring.SpringActive();
  EXPECT_EQ(figure.animationName(), "idle") << "a call while it fires does nothing";
  StepSeconds(0.15);
  EXPECT_FALSE(spring.pusher->enabled()) << "the pusher is out for 0.3 s";
  spring.SpringActive();
  EXPECT_EQ(figure.animationName(), "idle") << "still resting";
  StepSeconds(0.3);
  EXPECT_FALSE(spring._active);
  spring.SpringActive();
  EXPECT_EQ(figure.animationName(), "action") << "ready again 0.6 s after it fired";
}

// The pusher rises by its height (0.36) in SpringDefault::kRiseSeconds; what stands on it
// leaves at that speed and flies on by physics alone.
constexpr float kPushSpeed = 0.36f / SpringDefault::kRiseSeconds;

TEST_F(SpringsTest, TheSpringThrowsARockBallUpAtThePushersSpeedAndItComesBackDownOnThePad) {
  // The hero is put at x = 4, clear of the spring, so the ball is alone on the pad.
  MakeSpring("SpringDefault", R"(,{"id":"rock","template":"Pipes/RockLv127","name":"Rock","position":[0,0.75]})",
             {4, 0});
  pf::Rigidbody2D& rock = Body("Rock");
  const pf::Vec2 rest = rock.transform().position();
  ASSERT_NEAR(rest.y, kPadTop + 0.2f, 0.02f) << "the ball sits on the pad";

  world().FindObjectOfType<SpringDefault>()->SpringActive();
  float fastest = 0, peak = rest.y, leftAt = rest.y;
  // The loop ends once the ball has been thrown and starts to fall. Without the test for a speed
  // over 1, a slight downward jitter of the resting ball could end it before the throw. leftAt is
  // the height at top speed, where the free flight is measured from.
  for (int i = 0; i < 120 && !(fastest > 1 && rock.velocity().y < 0); ++i) {
    Step();
    if (rock.velocity().y > fastest) {
      fastest = rock.velocity().y;
      leftAt = rock.transform().position().y;
    }
    peak = std::max(peak, rock.transform().position().y);
  }
  EXPECT_NEAR(fastest, kPushSpeed, kPushSpeed * 0.15f) << "thrown, not lifted";
  // A body leaving at speed v climbs v² / 2g, so 4 units per second would give 16 / 19.62, about
  // 0.82.
  EXPECT_NEAR(peak - leftAt, fastest * fastest / (2 * kGravity), 0.25f) << "a free flight from there";

  // Waiting for a real fall first matters: at the top of the flight the speed is also close to
  // zero, and the second wait would take that for rest.
  ASSERT_TRUE(StepUntil([&] { return rock.velocity().y < -0.5f; }, 2.0));
  ASSERT_TRUE(StepUntil([&] { return std::abs(rock.velocity().y) < 0.05f; }, 3.0));
  EXPECT_NEAR(rock.transform().position().y, rest.y, 0.05f) << "back on the pad, the pusher sunk again";
  EXPECT_NEAR(rock.transform().position().x, rest.x, 0.05f) << "a straight throw comes straight down";
}

TEST_F(SpringsTest, TheSpringLaunchesTheHeroStandingOnItTheWayEveryLauncherDoes) {
  MakeSpring("SpringDefault");
  ASSERT_FALSE(Hero().IsJump);
  world().FindObjectOfType<SpringDefault>()->SpringActive();
  // No frame has run since the call, so the launch has to happen inside SpringActive itself, and
  // gravity has not yet changed the speed checked below.
  EXPECT_TRUE(Hero().IsJump) << "launched through AddForceFriction";
  EXPECT_EQ(Hero().HeroState(), HeroState::Off);
  EXPECT_NEAR(HeroBody().velocity().y, kPushSpeed, 0.01f);
  const pf::Vec2 landing = Landing();
  EXPECT_NEAR(landing.x, 0.0f, 0.2f) << "straight up and down again";
}

// Each spring's hero throw, from the spring template with the real hero in it: he leaves
// at Direct and comes down on the floor where a thrown body comes down.
struct HeroThrow {
  const char* spring;
  pf::Vec2 direct;
  // Whether the spring turns the hero back to 0 degrees as it throws him. SpringLv4 leaves his
  // tilt as it was.
  bool upright;
};

class SpringHeroThrowTest : public SpringsTest, public ::testing::WithParamInterface<HeroThrow> {};

TEST_P(SpringHeroThrowTest, TheHeroFliesAlongDirectAndLandsWhereTheThrowTakesHim) {
  const HeroThrow& c = GetParam();
  MakeSpring(c.spring);
  ASSERT_TRUE(Spring().haveHero);
  EXPECT_EQ(Spring().Direct, c.direct) << "the spring's own default";
  // A tilt given beforehand makes the two kinds of spring differ: he leaves at 0 degrees if set
  // upright and at 20 if not.
  Hero().transform().SetLocalRotation(20);
  const pf::Vec2 start = Hero().transform().position();

  Spring().SpringActive();
  EXPECT_EQ(Hero().HeroState(), HeroState::Off);
  EXPECT_TRUE(Hero().IsJump);
  EXPECT_EQ(HeroBody().velocity(), c.direct);
  EXPECT_NEAR(Hero().transform().localRotation(), c.upright ? 0.0f : 20.0f, 1e-3f);

  // Feet from the pad's top down to the floor: y(t) = dy + vy t - g t^2 / 2 = 0.
  const float dy = start.y;
  // The larger root is the landing. For SpringLv4, with dy about 0.52 and a throw of (-3, 3), t =
  // (3 + √(9 + 10.2)) / 9.81, about 0.75 s, which puts him near x = -2.26.
  const float t = (c.direct.y + std::sqrt(c.direct.y * c.direct.y + 2 * kGravity * dy)) / kGravity;
  const pf::Vec2 landing = Landing();
  EXPECT_NEAR(landing.x, start.x + c.direct.x * t, 0.2f);
  EXPECT_NEAR(landing.y, 0.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Springs, SpringHeroThrowTest,
                         ::testing::Values(HeroThrow{"SpringLv4", {-3, 3}, false},
                                           HeroThrow{"SpringLv17", {4, 8}, true}, HeroThrow{"SpringLv47", {4, 8}, true},
                                           HeroThrow{"SpringLv5", {4, 8}, true}),
                         [](const ::testing::TestParamInfo<HeroThrow>& param) {
                           // The spring's name becomes part of the test's name, and GoogleTest
                           // needs those unique, so a second throw for the same spring would need
                           // a different name here.
                           return std::string(param.param.spring);
                         });

TEST_F(SpringsTest, ASpringKnowsTheHeroIsInItUntilHisLastColliderHasLeft) {
  // The ledge runs from x = 0.35 to 2.05 with its top at 0.52, level with the pad, so the hero
  // walks out of the spring without dropping.
  MakeSpring("SpringLv4", R"(,{"id":"ledge","name":"Ledge","tag":"Ground","layer":"Ground","position":[1.2,0.26],
    "components":[{"type":"BoxCollider2D","size":[1.7,0.52]}]})");
  ASSERT_TRUE(Spring().haveHero);
  Hero().OnControllMove(true);
  bool leftWhileInside = false;
  for (int i = 0; i < 120 && Spring().haveHero; ++i) {
    Step();
    // Half out: his sensor still overlaps the trigger.
    if (Hero().transform().position().x > 0.3f && Hero().transform().position().x < 0.45f)
      leftWhileInside = leftWhileInside || Spring().haveHero;
  }
  EXPECT_TRUE(leftWhileInside);
  EXPECT_FALSE(Spring().haveHero);
  // He has to stand still before his place is noted, or the last of his walk would look like a
  // throw.
  Hero().OnStop();
  StepSeconds(0.3);
  const pf::Vec2 at = Hero().transform().position();
  Spring().SpringActive();
  StepSeconds(0.5);
  EXPECT_NEAR(Hero().transform().position().x, at.x, 0.05f) << "a spring with nothing in it only animates";
  EXPECT_EQ(Spring().skeletonAnimation->animationName(), "action");
}

TEST_F(SpringsTest, RockBallsFlyFromTheSpringsThatThrowThemAndMonstersOnlyFromTheirOwn) {
  struct Case {
    const char* spring;
    bool throwsBall;
    bool throwsMonster;
  };
  for (const Case& c :
       {Case{"SpringLv4", false, false}, Case{"SpringLv17", true, false}, Case{"SpringLv47", true, true}}) {
    SCOPED_TRACE(c.spring);
    MakeSpring(c.spring, R"(,{"id":"rock","template":"Pipes/RockLv127","name":"Rock","position":[-0.1,0.75]},
      {"id":"monster","name":"Monster","tag":"Monster","position":[0.15,0.75],
       "components":[{"type":"Rigidbody2D","bodyType":"Kinematic"},
                     {"type":"CircleCollider2D","isTrigger":true,"radius":0.1}]})",
               {3, 0.02f});
    JumpRecorder& monster = Named("Monster").AddComponent<JumpRecorder>();
    pf::Rigidbody2D& rock = *Named("Rock").GetComponent<pf::Rigidbody2D>();
    // Without gravity and at zero speed the ball hovers inside the spring, so any speed it has
    // after the call was given by the spring.
    rock.SetGravityScale(0);
    rock.SetVelocity({});
    StepSeconds(0.1);
    // The monster came in before its component did; it is noted again as it enters anew.
    Named("Monster").SetActive(false);
    // This frame with the monster switched off separates its leaving from its return, so the
    // spring gets a new entry with the recorder already attached.
    Step();
    Named("Monster").SetActive(true);
    Step();

    Spring().SpringActive();
    // The comparison is exact because no frame runs between the throw and the check; a single step
    // of gravity would already change the ball's speed if it had any.
    EXPECT_EQ(rock.velocity() == Spring().Direct, c.throwsBall);
    EXPECT_EQ(monster.jumps, c.throwsMonster ? 1 : 0);
    if (c.throwsMonster) {
      EXPECT_EQ(monster.last, Spring().Direct);
    }
    EXPECT_FALSE(Hero().IsJump) << "the hero was not in the spring";
  }
}

TEST_F(SpringsTest, TheCartSpringSendsTheCartFlyingAndThrowsTheHeroWhereverHeIs) {
  MakeSpring("SpringLv5",
             R"(,{"id":"cart","template":"Carriers/CartLv5","position":[0,0.6]},
               {"id":"lift","name":"Lift","position":[3,2]})",
             {-3, 0.02f});
  ::pinfall::CartLv5& cart = *world().FindObjectOfType<::pinfall::CartLv5>();
  SpringLv5& spring = *world().FindObjectOfType<SpringLv5>();
  // Keeps the cart hanging in the spring, so that it is still there when the spring fires.
  cart.body->SetGravityScale(0);
  cart.body->SetVelocity({});
  StepSeconds(0.1);
  ASSERT_EQ(spring.CartLv5.Get(), &cart);
  ASSERT_TRUE(Hero().gameObject().activeSelf()) << "the cart handed the hero back at the spring";
  // Something else takes him away before the spring fires.
  Hero().transform().SetParent(&Named("Lift").transform());
  Hero().transform().SetPosition({3, 2});
  Step(3);
  Hero().LockMoveAnimOff();
  ASSERT_FALSE(spring.haveHero);

  spring.SpringActive();
  // The cart and the hero get different throws: (2, 6) for the cart and the spring's own Direct,
  // (4, 8), for him.
  EXPECT_EQ(cart.body->velocity(), (pf::Vec2{2, 6}));
  EXPECT_FALSE(cart.enabled()) << "the cart stops driving itself";
  EXPECT_EQ(Hero().transform().parent(), nullptr);
  EXPECT_FALSE(Hero().IsLock);
  EXPECT_EQ(HeroBody().bodyType(), pf::RigidbodyType2D::Dynamic);
  EXPECT_EQ(HeroBody().velocity(), (pf::Vec2{4, 8}));
  EXPECT_TRUE(Hero().IsJump);
}

TEST_F(SpringsTest, WithoutTheCartTheCartSpringLeavesAHeroOutsideItAlone) {
  // The counterpart of the cart test: the hero is again outside the spring, but with no cart in it
  // he must stay on the floor.
  MakeSpring("SpringLv5", "", {3, 0.02f});
  StepSeconds(0.1);
  Spring().SpringActive();
  EXPECT_FALSE(Hero().IsJump);
  EXPECT_NEAR(HeroBody().velocity().y, 0.0f, 0.05f);
}

}  // namespace
}  // namespace pinfall
