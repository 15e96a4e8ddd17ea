/*
 * Checks three breakables by placing their templates, triggering them and watching what happens to
 * the objects around them. Crumbling ground must first hold a box and then drop it, a block must
 * throw the hero when a rock ball lands, and a fire must go out once only. Timing matters
 * throughout: bodies are given time to settle before the trigger, so that later movement can be
 * put down to it.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/level/breakables/ground_break_default.h"
#include "game/level/breakables/tri_block_lv29.h"
#include "game/level/breakables/wood_tap_lv12.h"
#include "tests/game/level/boxes/boxes_test_world.h"

namespace pinfall {
namespace {

class BreakablesTest : public test::BoxesTestWorld {
 protected:
  // Builds a ball in code with a body to fall, a collider to land and the RockBall tag. The world
  // owns it, so a test that runs several cases must destroy it between them.
  pf::GameObject& RockBall(pf::Vec2 at) {
    pf::GameObject& o = world().CreateObject("RockBall");
    o.SetTag("RockBall");
    o.transform().SetPosition(at);
    o.AddComponent<pf::Rigidbody2D>();
    o.AddComponent<pf::CircleCollider2D>().SetRadius(0.2f);
    return o;
  }
};

// Breaking has two stages: the effect and the crack sound start at once, while the ground goes on
// carrying the box until 0.3 seconds have passed.
TEST_F(BreakablesTest, BrokenGroundCrumblesAfterItsEffectAndWhatStoodOnItFalls) {
  auto& breaker = Place<GroundBreakDefault>("Breakables/GroundBreakDefault", {0, 0});
  pf::GameObject& box = *Instantiate("Boxes/WoodBoxLv84");
  box.transform().SetPosition({0, 0.8f});
  StepFor(1);
  const float standing = box.transform().position().y;
  EXPECT_NEAR(standing, 0.75f, 0.03f) << "resting on the ground";
  pf::GameObject* fx = breaker.FxGroundBreack.Get();
  ASSERT_NE(fx, nullptr);
  EXPECT_FALSE(fx->activeSelf());

  breaker.GroundBreakDone();
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(Sounding("ground_crack"), 1);
  // The two waits bracket the 0.3 second delay: 0.25 is just before it, and the further 0.1 makes
  // 0.35, just after.
  StepFor(0.25);
  EXPECT_TRUE(breaker.GroundBreack->activeSelf()) << "still there at 0.25 s";
  EXPECT_NEAR(box.transform().position().y, standing, 0.01f);
  StepFor(0.1);
  EXPECT_FALSE(breaker.GroundBreack->activeSelf()) << "gone at 0.3 s";
  StepFor(0.5);
  EXPECT_LT(box.transform().position().y, standing - 0.5f) << "the box falls";
}

// The same ball falls on the block in both cases. At x -0.5 the hero stands on the block and
// haveHero is set; at -4 he is on the floor beside it and must stay down.
TEST_F(BreakablesTest, ARockBallLandingOnTheBlockThrowsTheHeroOnlyWhenHeStandsOnIt) {
  struct Case {
    float heroX;
    bool thrown;
  };
  for (const Case c : {Case{-0.5f, true}, Case{-4.0f, false}}) {
    Floor();
    auto& block = Place<TriBlockLv29>("Breakables/TriBlockLv29", {0, 0});
    block.AdForceHero = {3, 6};
    HeroController& hero = MakeHero({c.heroX, 0.7f});
    StepFor(0.5);
    EXPECT_EQ(block.haveHero, c.thrown) << c.heroX;
    const float before = hero.transform().position().y;
    pf::GameObject& rock = RockBall({0.6f, 1.6f});
    float highest = before;
    // The highest point over fifty frames is kept because the throw is brief; one reading at the
    // end could find him already back down.
    for (int i = 0; i < 50; ++i) {
      Step();
      highest = std::max(highest, hero.transform().position().y);
    }
    EXPECT_EQ(highest > before + 0.5f, c.thrown) << c.heroX;
    for (pf::GameObject* o : {&hero.gameObject(), &block.gameObject(), &rock}) world().Destroy(*o);
    Step();
  }
}

// WoodTapDone is called twice. The first call hides the fire, stops its crackle and puts smoke
// where it burned; the second must change nothing.
TEST_F(BreakablesTest, PuttingOutTheFireSilencesItHidesItAndLeavesOnePuffOfSmoke) {
  auto& tap = Place<WoodTapLv12>("Breakables/WoodTapLv12", {1, 0});
  pf::GameObject* fire = tap.FireFx.Get();
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(Sounding("fire_crackle"), 1);
  tap.WoodTapDone();
  EXPECT_FALSE(fire->activeSelf());
  EXPECT_EQ(Sounding("fire_crackle"), 0);
  pf::GameObject* smoke = world().Find("FxSmokeLava");
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->transform().position(), fire->transform().position());
  tap.WoodTapDone();
  Step();
  int puffs = 0;
  // Find returns a single object and could not reveal a second puff, so every object's name is
  // compared and the matches are added up.
  world().ForEachObject([&](pf::GameObject& o) {
    puffs += o.name() == "FxSmokeLava";
    return true;
  });
  EXPECT_EQ(puffs, 1) << "a fire that is out makes no more smoke";
}

}  // namespace
}  // namespace pinfall
