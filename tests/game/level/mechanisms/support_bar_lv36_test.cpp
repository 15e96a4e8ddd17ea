// Support_barLv36: the rope loops follow the bar's movement, and a rock ball hitting the
// bar releases it to physics once.
#include "game/level/mechanisms/support_bar_lv36.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Builds a kinematic bar with two rope loops and a body above it, then checks how the loops answer
// a move of the bar and which body sets the bar falling. Make has to run first, since it fills
// bar_. The body is named Rock in each scene and only its tag changes, so a difference in the
// outcome comes from the tag alone.
class SupportBarLv36Test : public test::GameTestEngine {
 protected:
  void Make(const char* rockTag) {
    ASSERT_TRUE(LoadSceneText("T", std::string(R"({"scene":"T","objects":[
      {"id":"bar","name":"Bar","position":[0,0],"components":[
        {"type":"Rigidbody2D","bodyType":"Kinematic"},{"type":"BoxCollider2D","size":[2,0.2]},
        {"type":"Support_barLv36","RopeLoopY":["loopY"],"RopeLoopCenterX":["loopX"],"RopeXMoveRight":true}]},
      {"id":"loopY","name":"LoopY","position":[1,2],"z":0.5},
      {"id":"loopX","name":"LoopX","position":[-1,2],"z":0.5},
      {"id":"rock","name":"Rock","tag":")") +
                                       rockTag + R"(","position":[0,1.5],"components":[
        {"type":"Rigidbody2D"},{"type":"CircleCollider2D","radius":0.3}]}]})"));
    bar_ = world().FindObjectOfType<Support_barLv36>();
    ASSERT_NE(bar_, nullptr);
  }
  Support_barLv36* bar_ = nullptr;
};

TEST_F(SupportBarLv36Test, TheRopeLoopsFollowTheBarsMovement) {
  Make("Untagged");
  Step();
  bar_->transform().SetLocalPosition({0.5f, 1.0f});
  Step();
  pf::Transform& loopY = world().Find("LoopY")->transform();
  pf::Transform& loopX = world().Find("LoopX")->transform();
  EXPECT_EQ(loopY.localPosition(), (pf::Vec2{0.5f, 1.0f}));  // mirrored: start minus the move
  EXPECT_FLOAT_EQ(loopY.localZ(), 0.5f);
  // The bar rose by 1, which takes this loop from x = -1 to -2; the bar's 0.5 sideways plays no
  // part.
  EXPECT_EQ(loopX.localPosition(), (pf::Vec2{-2.0f, 2.0f}));  // sideways by the rise, Y kept
  EXPECT_FLOAT_EQ(loopX.localZ(), 0.0f);
}

TEST_F(SupportBarLv36Test, ARockBallLandingOnTheBarLetsItFallAndOtherBodiesDoNot) {
  struct Case {
    const char* tag;
    bool falls;
  };
  for (const Case c : {Case{"RockBall", true}, Case{"BoxWood", false}}) {
    SCOPED_TRACE(c.tag);
    Make(c.tag);
    // The rock's lower edge starts at 1.2 and the bar's top is at 0.1, so the second has to cover
    // a fall of 1.1 and then the bar's own drop.
    StepSeconds(1.0);
    pf::Rigidbody2D* body = bar_->gameObject().GetComponent<pf::Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), c.falls ? pf::RigidbodyType2D::Dynamic : pf::RigidbodyType2D::Kinematic);
    if (c.falls) {
      EXPECT_LT(bar_->transform().position().y, -0.5f);
      body->SetBodyType(pf::RigidbodyType2D::Kinematic);  // a later contact must not release it again
      // A kinematic body keeps moving at its velocity, so the speed gained in the fall is cleared
      // to hold the bar still under the rock.
      body->SetVelocity({0, 0});
      world().Find("Rock")->transform().SetPosition(bar_->transform().position() + pf::Vec2{0, 1});
      StepSeconds(1.0);
      EXPECT_EQ(body->bodyType(), pf::RigidbodyType2D::Kinematic);
    }
  }
}

}  // namespace
}  // namespace pinfall
