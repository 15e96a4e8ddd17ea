// TeleportController: where each kind of object leaves by its tag, the scatter around the
// exit, the rock ball's exit velocity, the whole object moving when a child collider
// touches, and what a closed portal or a missing exit does.
#include "game/level/teleports/teleport_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "tests/game/level/teleports/teleport_test_world.h"

namespace pinfall {
namespace {

class TeleportControllerTest : public test::TeleportTestWorld {
 protected:
  static constexpr pf::Vec2 kInside{0, 0.7f};  // on the portal's moving trigger
  static constexpr pf::Vec2 kExit{4, 2};
};

// The same vecBoxWood serves two tags here. With the exit at (4, 2) and the offset (2, 3), a
// BoxWood leaves at (6, 5) at rest, and a RockBall leaves at (6, 5) moving at (2, 3). Monster and
// Bubble ignore the offset and leave at (4, 2).
TEST_F(TeleportControllerTest, EachKindLeavesAtTheExitOrItsOffsetAndARockBallWithTheOffsetAsVelocity) {
  struct Case {
    const char* tag;
    pf::Vec2 at;        // where it leaves, relative to the exit
    pf::Vec2 velocity;  // right after
  };
  const Case cases[] = {
      {"Monster", {0, 0}, {0, 0}},
      {"Bubble", {0, 0}, {0, 0}},
      {"BoxWood", {2, 3}, {0, 0}},
      {"RockBall", {2, 3}, {2, 3}},
  };
  TeleportInOut& portal = Portal({0, 0}, kExit);
  Controller(portal).vecBoxWood = {2, 3, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    pf::GameObject& ball = Ball(c.tag, kInside);
    // StepUntilMoved returns in the very frame of the move. The checks below depend on that, since
    // a rock ball already moving at (2, 3) would soon drift out of the 1e-3 tolerance.
    ASSERT_TRUE(StepUntilMoved(ball));
    EXPECT_NEAR(ball.transform().position().x, kExit.x + c.at.x, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, kExit.y + c.at.y, 1e-3f);
    const pf::Vec2 v = ball.GetComponent<pf::Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
    // The next ball is created at the same kInside, so this one is removed and a frame run first.
    world().Destroy(ball);
    Step();
  }
}

// The scatter is centred on the exit plus vecBoxWood, here (5, 2), with radius 0.5. If boxes fall
// evenly over the disc's area, 36% land within 0.3 of the centre, so twenty boxes all missing that
// inner part has odds of about 0.64^20, roughly 1 in 7500.
TEST_F(TeleportControllerTest, BoxesScatterOverTheWholeDiscAroundTheirExitAndNoFurther) {
  TeleportInOut& portal = Portal({0, 0}, kExit);
  TeleportController& controller = Controller(portal);
  controller.vecBoxWood = {1, 0, 0};
  controller.CircleRandomPossOut = 0.5f;
  const pf::Vec2 centre = kExit + pf::Vec2{1, 0};
  // nearest starts above the 0.5 radius and farthest at zero, so the first box replaces both
  // unless it lands exactly at the centre.
  float nearest = 1, farthest = 0;
  bool left = false, right = false;
  for (int i = 0; i < 20; ++i) {
    pf::GameObject& box = Ball("BoxWood", kInside);
    ASSERT_TRUE(StepUntilMoved(box));
    const pf::Vec2 off = box.transform().position() - centre;
    nearest = std::fmin(nearest, off.Length());
    farthest = std::fmax(farthest, off.Length());
    (off.x < 0 ? left : right) = true;
    world().Destroy(box);
    Step();
  }
  EXPECT_LE(farthest, 0.5f + 1e-4f);
  EXPECT_GT(farthest, 0.3f) << "spread over the disc, not bunched at its centre";
  EXPECT_LT(nearest, 0.3f);
  EXPECT_TRUE(left && right);
}

// A monster touches with its child colliders too; the body they belong to moves, and the
// children keep their places on it.
TEST_F(TeleportControllerTest, AChildColliderTouchingSendsTheWholeBodyItBelongsTo) {
  Portal({0, 0}, kExit);
  pf::GameObject& monster = world().CreateObject("Monster");
  // The body stands 0.5 below kInside and the feet sit 0.5 above the body, which puts the only
  // collider at kInside.
  monster.transform().SetPosition({kInside.x, kInside.y - 0.5f});
  monster.AddComponent<pf::Rigidbody2D>().SetGravityScale(0);
  pf::GameObject& feet = world().CreateObject("Feet");
  // The tag is on the child alone, so the portal has to read it from the collider that touched and
  // then move the body above it.
  feet.SetTag("Monster");
  feet.transform().SetParent(&monster.transform(), false);
  feet.transform().SetLocalPosition({0, 0.5f});
  feet.AddComponent<pf::CircleCollider2D>().SetRadius(0.1f);
  ASSERT_TRUE(StepUntilMoved(monster));
  EXPECT_NEAR(monster.transform().position().x, kExit.x, 1e-3f);
  EXPECT_NEAR(monster.transform().position().y, kExit.y, 1e-3f);
  EXPECT_EQ(feet.transform().localPosition(), (pf::Vec2{0, 0.5f}));
}

TEST_F(TeleportControllerTest, NothingIsSentByAClosedPortalWithoutAMatchingTagOrWithoutAnExit) {
  struct Case {
    const char* name;
    const char* tag;
    bool close;
    bool dropExit;
  };
  for (const Case c : {Case{"untagged", "Ground", false, false}, Case{"closed", "Monster", true, false},
                       Case{"no exit", "Monster", false, true}}) {
    SCOPED_TRACE(c.name);
    pf::LogCapture log;
    TeleportInOut& portal = Portal({0, 0}, kExit);
    // Portal() has already run a frame with an exit set, so closing it or dropping the exit here
    // tests what happens at the touch, not at the start.
    if (c.close) portal.OpenCloseTeleport(false);
    if (c.dropExit) Controller(portal).TelePortOut = {};
    pf::GameObject& ball = Ball(c.tag, kInside);
    // The exit is more than 4 units away, so a threshold of 1 tells a teleport from a small push
    // out of a solid portal.
    EXPECT_FALSE(StepUntilMoved(ball, 1.0f, 10));
    // Left standing, the open portal of the first case would send the Monster balls of the later
    // ones.
    world().Destroy(portal.gameObject());
    world().Destroy(ball);
    Step();
  }
}

TEST_F(TeleportControllerTest, APortalWithoutAnExitSaysWhatItNeeds) {
  pf::LogCapture log;
  // Portal() would assign an exit before its first frame, so the template is instantiated directly
  // and its exit cleared ahead of the Step that logs the message.
  pf::GameObject* root = Instantiate("Teleports/Teleport");
  ASSERT_NE(root, nullptr);
  root->GetComponent<TeleportInOut>()->TeleportControler->GetComponent<TeleportController>()->TelePortOut = {};
  Step();
  EXPECT_TRUE(log.Contains("needs TelePortOut"));
}

}  // namespace
}  // namespace pinfall
