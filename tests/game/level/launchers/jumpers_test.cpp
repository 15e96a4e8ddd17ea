// Bounce pads: listed tags bounce along the pad's tilt (the hero through his launch), the
// two-throw pad throws in world axes and switches between its throws.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/transform.h"
#include "game/hero/hero_controller.h"
#include "game/level/launchers/jumper_lv65.h"
#include "tests/game/level/launchers/launchers_test_world.h"

namespace pinfall {
namespace {

class JumpersTest : public test::LaunchersTestWorld {
 protected:
  // A pad of `kind` at the origin turned `degrees`, listing `listed` (an object id), and
  // a rock ball held still in the air above it until Drop.
  void MakePad(const std::string& kind, float degrees, const std::string& listed) {
    MakeLevel(R"(,{"id":"pad","template":"Launchers/)" + kind + R"(","position":[0,0],"rotation":)" +
                  std::to_string(degrees) + R"(,"override":{")" + kind + R"(":{"AddTagTrigger":[")" + listed + R"("]}}},
      {"id":"hero","template":"Hero","position":[-6,0]},
      {"id":"rock","template":"Pipes/RockLv127","name":"Rock","position":[)" +
                  (degrees == 0 ? std::string("0,1.5") : std::string("-0.48,1.5")) + "]}",
              /*settle=*/0);
  }
};

TEST_F(JumpersTest, APadThrowsAListedBodyAtItsForceAlongItsOwnUpDirection) {
  struct Case {
    float degrees;
    pf::Vec2 expected;
  };
  for (const Case& c : {Case{0, {0, 3}}, Case{90, {-3, 0}}}) {
    SCOPED_TRACE(c.degrees);
    MakePad("JumperDefault", c.degrees, "rock");
    pf::Rigidbody2D& rock = Body("Rock");
    ASSERT_TRUE(StepUntil([&] { return (rock.velocity() - c.expected).Length() < 1e-3f; }, 1.0));
    EXPECT_EQ(Named("JumperDefault").GetComponent<pf::SkeletonAnimation>()->animationName(), "bounce");
  }
}

TEST_F(JumpersTest, AnUnlistedTagFallsOntoThePadWithoutABounce) {
  MakePad("JumperDefault", 0, "hero");
  pf::Rigidbody2D& rock = Body("Rock");
  StepSeconds(1.0);
  EXPECT_NEAR(rock.velocity().y, 0.0f, 0.05f);
  EXPECT_NEAR(rock.transform().position().y, 0.56f, 0.05f) << "resting on the mat";
  EXPECT_NE(Named("JumperDefault").GetComponent<pf::SkeletonAnimation>()->animationName(), "bounce");
}

TEST_F(JumpersTest, TheHeroLandingOnAPadIsLaunchedOnceAndFlies) {
  MakePad("JumperDefault", 0, "hero");
  HeroController& hero = *HeroController::Instance;
  Named("Rock").transform().SetPosition({5, 0.3f});
  hero.transform().SetPosition({0, 1.4f});
  int launches = 0;
  for (int i = 0; i < 60 && launches == 0; ++i) {
    Step();
    if (hero.IsJump) ++launches;
  }
  ASSERT_EQ(launches, 1);
  EXPECT_EQ(hero.HeroState(), HeroState::Off);
  EXPECT_NEAR(hero.heroRigidbody->velocity().x, 0.0f, 1e-3f);
  EXPECT_GT(hero.heroRigidbody->velocity().y, 2.5f);
  // His head and sensor come in after his feet; the pad does not throw him again.
  const pf::TrackEntry bounce = Named("JumperDefault").GetComponent<pf::SkeletonAnimation>()->GetCurrent(0);
  StepSeconds(0.1);
  EXPECT_EQ(Named("JumperDefault").GetComponent<pf::SkeletonAnimation>()->GetCurrent(0), bounce);
}

TEST_F(JumpersTest, TheTwoThrowPadThrowsInWorldAxesWithTheThrowTheSwitchPicked) {
  struct Case {
    const char* picked;
    bool setForce;
    bool call;
    pf::Vec2 expected;
  };
  for (const Case& c : {Case{"force2 from the start", false, false, {5, 1}}, Case{"force1", true, true, {0, 10}},
                        Case{"back to force2", false, true, {5, 1}}}) {
    SCOPED_TRACE(c.picked);
    MakePad("JumperLv65", 90, "rock");
    JumperLv65& pad = *world().FindObjectOfType<JumperLv65>();
    if (c.call) {
      pad.SetForce(!c.setForce);
      pad.SetForce(c.setForce);
    }
    EXPECT_EQ(pad.AddVeclocity, c.expected);
    pf::Rigidbody2D& rock = Body("Rock");
    EXPECT_TRUE(StepUntil([&] { return (rock.velocity() - c.expected).Length() < 1e-3f; }, 1.0));
  }
}

}  // namespace
}  // namespace pinfall
