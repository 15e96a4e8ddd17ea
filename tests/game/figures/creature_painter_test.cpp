/*
 * Checks creatures at two levels. The motion tests call CreaturePainter::MotionFor with a pose and
 * a look and read the outcome as plain values, without drawing. The fixture tests paint whole
 * pictures and count painted or differing pixels, mostly against loose limits, so that small
 * changes to a shape do not fail them. The last one registers a derived painter and draws it by
 * name like a built-in one.
 */
#include "game/figures/creature_painter.h"

#include "tests/engine/render/figure_test_support.h"

namespace pf {
namespace {

using pinfall::CreatureLook;
using pinfall::CreatureMotion;
using pinfall::CreaturePainter;

// The flags a name should lead to. `burning` has a default, so only the burn row has to give it.
struct MotionCase {
  const char* animation;
  bool dead, legs, mouth, eyesClosed;
  bool burning = false;
};

TEST(RenderCreatureMotionTest, TheAnimationNameDecidesHowTheCreatureMoves) {
  // "Monster_Dead" and "crawl_loop" show that a name need not be a bare lower-case word to be
  // recognised.
  const MotionCase cases[] = {
      {"die", true, false, false, false},        {"Monster_Dead", true, false, false, false},
      {"walk", false, true, false, false},       {"crawl_loop", false, true, false, false},
      {"attack", false, false, true, false},     {"eat", false, false, true, false},
      {"sleep", false, false, false, true},      {"off", false, false, false, true},
      {"burn", false, false, false, true, true},
  };
  CreatureLook walker;
  for (const MotionCase& c : cases) {
    FigurePose pose;
    pose.animation = c.animation;
    pose.time = 0.2f;
    const CreatureMotion m = CreaturePainter::MotionFor(pose, walker);
    EXPECT_EQ(m.dead, c.dead) << c.animation;
    // Only whether the legs swing is checked, so the size of the swing can be tuned freely.
    EXPECT_EQ(m.legSwing > 0, c.legs) << c.animation;
    EXPECT_EQ(m.mouthOpen, c.mouth) << c.animation;
    EXPECT_EQ(m.eyesClosed, c.eyesClosed) << c.animation;
    EXPECT_EQ(m.burning, c.burning) << c.animation;
  }
  CreatureLook flyer;
  flyer.flying = true;
  FigurePose idle;
  // Off zero, because a phase that grows with time may still be 0 at the start.
  idle.time = 0.3f;
  EXPECT_NE(CreaturePainter::MotionFor(idle, flyer).wingPhase, 0.0f) << "flyers beat their wings even when idle";
}

TEST(RenderCreatureMotionTest, AFlyerThatLeavesIsGoneByTheEndAndBackAfterReturning) {
  CreatureLook flyer;
  flyer.flying = true;
  FigurePose pose;
  pose.duration = 0.6f;
  // Without looping, time past the 0.6 s end has to hold the last frame. Wrapped round, 5.0 s
  // would land at 0.2 s and the flyer would be only partly away.
  pose.loop = false;
  pose.animation = "fly_leave";
  pose.time = 0.0f;
  EXPECT_EQ(CreaturePainter::MotionFor(pose, flyer).away, 0.0f);
  pose.time = 5.0f;  // held on its last frame while the swarm stays away
  EXPECT_EQ(CreaturePainter::MotionFor(pose, flyer).away, 1.0f);
  // Runs the other way: fully away at 0 s, back in place at 0.6 s.
  pose.animation = "fly_comeback";
  pose.time = 0.0f;
  EXPECT_EQ(CreaturePainter::MotionFor(pose, flyer).away, 1.0f);
  pose.time = 0.6f;
  EXPECT_EQ(CreaturePainter::MotionFor(pose, flyer).away, 0.0f);
}

class RenderCreaturePainterTest : public test::FigureFixture {};

TEST_F(RenderCreaturePainterTest, ABeeFlownAwayLeavesNothingAtItsPlace) {
  EXPECT_GT(Painted(Picture("bee", "fly_leave", 0.0f)), 200);
  EXPECT_EQ(Painted(Picture("bee", "fly_leave", 0.59f)), 0);
}

TEST_F(RenderCreaturePainterTest, EveryBuiltInCreatureIsDrawnAndLooksDifferentDead) {
  for (const char* name : {"creature", "mushroom", "spider", "turtle", "mummy", "bee", "snail", "squirrel", "dragon",
                           "fish", "woodpecker"}) {
    // Stops at a name without a painter, before any picture of it is judged.
    ASSERT_NE(FindFigurePainter(name), nullptr) << name;
    const PixelBuffer idle = Picture(name, "idle", 0.2f);
    EXPECT_GT(Painted(idle), 800) << name;
    // Both pictures use the same time, so the difference comes from the animation and not from the
    // clock.
    EXPECT_GT(Difference(idle, Picture(name, "die", 0.2f)), 200) << name;
    EXPECT_GT(Difference(idle, Picture(name, "burn", 0.2f)), 200) << name << " burning";
  }
}

TEST_F(RenderCreaturePainterTest, OnlyAHangingSpiderIsDrawnOnItsThread) {
  const PixelBuffer hanging = Picture("spider", "idle", 0.2f);
  for (const char* leftIt : {"fall", "die", "burn"})
    EXPECT_GT(Difference(hanging, Picture("spider", leftIt, 0.2f)), 20) << leftIt;
  // The counterpart to the spider: "fall" must not change one pixel here.
  EXPECT_EQ(Difference(Picture("mushroom", "idle", 0.2f), Picture("mushroom", "fall", 0.2f)), 0)
      << "a creature without a thread falls as it stands";
}

TEST_F(RenderCreaturePainterTest, AColourSkinRecoloursTheBody) {
  // Both samples use one point, which has to stay on the body if the shape is changed.
  const Color plain = Picture("creature", "idle", 0, "").ColorAt(38, 100);
  const Color red = Picture("creature", "idle", 0, "Red").ColorAt(38, 100);
  EXPECT_GT(plain.g, plain.r);
  EXPECT_GT(red.r, red.g + 0.3f);
}

// A derived painter draws its extras inside the body's transform.
class HattedCreature final : public CreaturePainter {
 public:
  HattedCreature() : CreaturePainter(CreatureLook{}) {}

 protected:
  void PaintExtras(FigureCanvas& c, const CreatureMotion&, Color) const override {
    // Given in the body's coordinates; the rectangle has to cover pixel (45, 75), which the test
    // samples.
    c.Rect({-0.2f, 0.25f}, {0.2f, 0.6f}, Color::FromRgb(0x000000));
  }
};

TEST_F(RenderCreaturePainterTest, ADerivedPainterAddsItsPartsThroughPaintExtras) {
  RegisterFigurePainter("TestHattedCreature", std::make_unique<HattedCreature>());
  // Registered in mixed case and asked for in lower case, so the lookup must ignore case.
  const PixelBuffer hatted = Picture("testhattedcreature", "idle");
  EXPECT_TRUE(test::Near(hatted.ColorAt(45, 75), Color::Black()));
  // The same pixel without the hat is not black, so the black above can only come from
  // PaintExtras.
  EXPECT_FALSE(test::Near(Picture("creature", "idle").ColorAt(45, 75), Color::Black()));
}

}  // namespace
}  // namespace pf
