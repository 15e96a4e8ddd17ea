/*
 * Checks how ropes are divided into segments, bent round corners, given sprites and hung as
 * physics bodies, and how a bridge and a rope loop answer calls from outside. The rope cases build
 * an inactive object, set the fields, then activate it, since the laying reads those fields on
 * waking. The resulting segments are then measured through their transforms. The bridge and loop
 * cases place a template instead and call its methods directly, with the world stepped between
 * calls wherever movement takes time.
 */
#include <cmath>
#include <string>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/spline_shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/ropes/rope.h"
#include "game/level/ropes/rope_bridge_lv84.h"
#include "game/level/ropes/rope_loop.h"
#include "tests/game/level/boxes/boxes_test_world.h"

namespace pinfall {
namespace {

class RopesTest : public test::BoxesTestWorld {
 protected:
  // A rope of 0.3-long segments (the shipped rope sprites) laid when it wakes.
  Rope& LayRope(std::vector<pf::Vec2> nodes, LineOverflowMode mode, bool physics = false) {
    pf::GameObject& o = world().CreateObject("TestRope");
    o.SetActive(false);  // so that the rope is laid with these values
    auto& rope = o.AddComponent<Rope>();
    rope.SegmentsPrefabs = {"rope_segment_a", "rope_segment_b"};
    rope.nodes = std::move(nodes);
    rope.OverflowMode = mode;
    rope.EnablePhysics = physics;
    // A physics rope is pinned at both ends here; a plain one has neither end hung.
    rope.HangFirstSegment = rope.HangLastSegment = physics;
    o.SetActive(true);
    Step();
    return rope;
  }
};

TEST_F(RopesTest, TheBridgeStepsThroughItsPositionsInTurnSlowingAsItArrives) {
  auto& bridge = Place<RopeBridgeLv84>("Ropes/RopeBridgeLv84", {0, 1});
  bridge.Poss = {0, 1.5f, -1.5f};
  bridge.Speed = 4;
  // The bridge starts at index 0, so the first call goes to the second entry. The third call wraps
  // round to 0 and the fourth shows that the cycle goes on.
  for (const float expected : {1.5f, -1.5f, 0.0f, 1.5f}) {
    bridge.MoveToPoss();
    EXPECT_EQ(Sounding("wood_creak"), 1);
    Step(2);
    const float first = std::fabs(bridge.transform().position().x - expected);
    Step(30);
    const float later = std::fabs(bridge.transform().position().x - expected);
    Step(10);
    const float step = later - std::fabs(bridge.transform().position().x - expected);
    // The 30 frames between the first two readings, divided by three, give the average travel per
    // 10 frames. An even pace would make both sides equal, so only a slowing bridge passes.
    EXPECT_LT(step, (first - later) / 3) << "slower near the end";
    StepFor(6);
    EXPECT_NEAR(bridge.transform().position().x, expected, 1e-4f);
    EXPECT_FLOAT_EQ(bridge.transform().position().y, 1);
  }
}

TEST_F(RopesTest, ANewCallTakesOverTheMoveFromWhereTheBridgeStands) {
  auto& bridge = Place<RopeBridgeLv84>("Ropes/RopeBridgeLv84", {0, 0});
  bridge.Poss = {0, 2, 4};
  bridge.MoveToPoss();
  StepFor(0.3);
  const float partWay = bridge.transform().position().x;
  // These bounds prove that the bridge is still between 0 and 2, so the second call really
  // interrupts a move.
  EXPECT_GT(partWay, 0.1f);
  EXPECT_LT(partWay, 1.9f);
  bridge.MoveToPoss();
  StepFor(20);
  // Ending at 4 rather than 2 shows that the first move no longer pulls on the bridge.
  EXPECT_NEAR(bridge.transform().position().x, 4, 1e-4f);
  EXPECT_EQ(bridge.index, 2);
}

TEST_F(RopesTest, TheLineIsSharedOutAmongWholeSegmentsAsTheOverflowModeSays) {
  struct Case {
    float length;
    LineOverflowMode mode;
    // At length 3.1, Shrink takes an eleventh segment and squeezes all of them, while Extend keeps
    // ten and stretches them. At 0.1 not even one whole segment fits, yet one is still laid.
    std::size_t segments;
  };
  // 0.3-long segments: 3.1 is 10.33 of them.
  const Case cases[] = {{3.0f, LineOverflowMode::Round, 10},  {3.1f, LineOverflowMode::Round, 10},
                        {3.1f, LineOverflowMode::Shrink, 11}, {3.1f, LineOverflowMode::Extend, 10},
                        {3.2f, LineOverflowMode::Round, 11},  {0.1f, LineOverflowMode::Extend, 1}};
  for (const Case& c : cases) {
    Rope& rope = LayRope({{0, 0}, {c.length, 0}}, c.mode);
    ASSERT_EQ(rope.segments().size(), c.segments) << c.length;
    const pf::Transform& first = rope.segments().front()->transform();
    const pf::Transform& last = rope.segments().back()->transform();
    // Each segment gets an equal share of the line and is positioned by its middle. For 3.1 in 11
    // segments that is about 0.282 each, with the first centre near 0.141 and a scale near 0.94.
    const float each = c.length / static_cast<float>(c.segments);
    EXPECT_NEAR(first.localPosition().x, each / 2, 1e-4f) << c.length;
    EXPECT_NEAR(last.localPosition().x, c.length - each / 2, 1e-4f) << c.length;
    EXPECT_NEAR(first.localScale().x * 0.3f, each, 1e-4f) << "resized to fit exactly";
    world().Destroy(rope.gameObject());
    Step();
  }
}

TEST_F(RopesTest, SegmentsAlternateTheirSpritesAndRoundASharpCornerWithinTheBendLimit) {
  Rope& rope = LayRope({{0, 0}, {1.5f, 0}, {1.5f, -1.5f}}, LineOverflowMode::Round);
  ASSERT_EQ(rope.segments().size(), 10u);
  // The line sets off along +x, so starting from 0 also checks the first segment against the bend
  // limit.
  float previous = 0;
  for (std::size_t i = 0; i < rope.segments().size(); ++i) {
    const pf::GameObject& segment = *rope.segments()[i];
    EXPECT_EQ(segment.GetComponent<pf::SpriteRenderer>()->sprite, i % 2 ? "rope_segment_b" : "rope_segment_a");
    const float angle = segment.transform().localRotation();
    EXPECT_LE(std::fabs(angle - previous), 45.0f + 1e-3f) << i;
    previous = angle;
  }
  // The limit alone would pass a rope that never turned. With 45 degrees at most per joint, the
  // 90-degree corner needs at least two joints.
  EXPECT_NEAR(rope.segments().back()->transform().localRotation(), -90, 1e-3f) << "the way down is reached";
}

TEST_F(RopesTest, ARandomRopeDrawsEverySpriteAndTheSameWayEachTime) {
  auto draw = [&] {
    pf::GameObject& o = world().CreateObject("RandomRope");
    o.SetActive(false);
    auto& rope = o.AddComponent<Rope>();
    rope.SegmentsPrefabs = {"rope_segment_a", "rope_segment_b", "vine_segment"};
    rope.SegmentsMode = SegmentSelectionMode::Random;
    rope.nodes = {{0, 0}, {6, 0}};
    rope.EnablePhysics = false;
    o.SetActive(true);
    std::string sprites;
    // Two letters stand for each segment, "ra", "rb" or "vt", so 20 segments on a line of 6 give
    // 40 characters. No last letter is also a first letter, so a search cannot match across two
    // neighbours.
    for (const pf::Ref<pf::GameObject>& segment : rope.segments())
      sprites += segment->GetComponent<pf::SpriteRenderer>()->sprite.substr(0, 1) +
                 segment->GetComponent<pf::SpriteRenderer>()->sprite.back();
    world().Destroy(o);
    Step();
    return sprites;
  };
  const std::string first = draw();
  EXPECT_EQ(first.size(), 40u);
  for (const char* piece : {"ra", "rb", "vt"}) EXPECT_NE(first.find(piece), std::string::npos) << piece;
  // A fresh rope must repeat the whole sequence, so the random choice may not depend on how many
  // ropes were laid before.
  EXPECT_EQ(draw(), first);
}

TEST_F(RopesTest, ARopeOfBodiesHangsBetweenItsEndsAndCatchesABallDroppedOnIt) {
  Rope& rope = LayRope({{-1.5f, 0}, {1.5f, 0}}, LineOverflowMode::Round, true);
  pf::GameObject& ball = world().CreateObject("Ball");
  ball.transform().SetPosition({0, 1.5f});
  ball.AddComponent<pf::Rigidbody2D>();
  ball.AddComponent<pf::CircleCollider2D>().SetRadius(0.2f);
  StepFor(3);
  // The two bounds work together: a ball that missed or broke through would be far below -1.5
  // after three seconds, and a rigid rope would keep its centre above 0.
  EXPECT_GT(ball.transform().position().y, -1.5f) << "held up by the rope";
  EXPECT_LT(ball.transform().position().y, 0.0f) << "which gives under it";
  // The left tip of a 0.3-long segment lies 0.15 from its middle. Taken to world space, it must
  // still be at the first node despite the ball's weight.
  const pf::Vec2 firstEnd = rope.segments().front()->transform().TransformPoint({-0.15f, 0});
  EXPECT_NEAR(firstEnd.x, -1.5f, 0.05f);
  EXPECT_NEAR(firstEnd.y, 0.0f, 0.05f);
}

TEST_F(RopesTest, TheRopeLoopsPatternFollowsTheLeverAndTheSwitch) {
  auto& loop = Place<Rope_loop>("Ropes/RopeLoop", {0, 0});
  auto* spline = loop.gameObject().GetComponent<pf::SplineShapeRenderer>();
  loop.ChangeRopeLoopFloat(0.35f);
  EXPECT_EQ(spline->materialOffset, (pf::Vec2{0, 0.35f}));
  // Both calls write the same offset, so the switch replaces the lever's 0.35 with 1 or 0 instead
  // of adding to it.
  loop.ChangeRopeLoopBool(true);
  EXPECT_EQ(spline->materialOffset, (pf::Vec2{0, 1}));
  loop.ChangeRopeLoopBool(false);
  EXPECT_EQ(spline->materialOffset, (pf::Vec2{0, 0}));
}

}  // namespace
}  // namespace pinfall
