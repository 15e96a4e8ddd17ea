/*
 * Runs tweens on objects in a headless engine and checks the driven values after whole frames of
 * 1/60 s. A test makes its objects, starts tweens, steps the engine and reads the values back,
 * usually halfway and at the end. Halfway values rely on linear easing, so that elapsed time and
 * progress are the same fraction. Midpoints are compared with a tolerance, while most end values
 * must match exactly. The shake tests share one table of cases and a helper that records one
 * offset a frame.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "tests/engine/tween/tween_test_fixture.h"

namespace {

using pf::Color;
using pf::Ease;
using pf::RotateMode;
using pf::Transform;
using pf::Tween;
using pf::Vec2;
using pf::testing::kFrame;
namespace Tweens = pf::Tweens;

class TweensTest : public pf::testing::TweenTest {};

// A stand-in for a sprite or an image: the tweens reach its colour only through the
// getter and setter they are given.
class Tint final : public pf::Behaviour {
 public:
  // The starting white, with all four channels at 1, is part of the expected numbers: halfway to
  // (0, 0, 1, 0) is (0.5, 0.5, 1, 0.5).
  Color color = Color::White();
  float level = 0;
  Vec2 offset;
};

// Failures are reported at the lines in here rather than at the caller, so `what` has to name the
// case or frame being checked.
void ExpectVec(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(TweensTest, EachTransformTweenDrivesTheValueItNamesAndLeavesTheRest) {
  // The three vectors are the state expected after the tween ends, including the values it must
  // not touch. Move to world (0, 0) under the parent at (10, 0) therefore expects local (-10, 0).
  struct Case {
    const char* name;
    std::function<Tween(Transform&)> make;
    Vec2 world, local, scale;
  };
  // The child starts at local (1, 1) under a parent at (10, 0): world (11, 1).
  const Case cases[] = {
      {"Move",
       [](Transform& t) {
         return Tweens::Move(t, {0, 0}, 0.5f);
       },
       {0, 0},
       {-10, 0},
       {1, 1}},
      {"MoveLocal",
       [](Transform& t) {
         return Tweens::MoveLocal(t, {0, 0}, 0.5f);
       },
       {10, 0},
       {0, 0},
       {1, 1}},
      {"MoveX", [](Transform& t) { return Tweens::MoveX(t, 0, 0.5f); }, {0, 1}, {-10, 1}, {1, 1}},
      {"MoveY", [](Transform& t) { return Tweens::MoveY(t, 0, 0.5f); }, {11, 0}, {1, 0}, {1, 1}},
      {"MoveLocalX", [](Transform& t) { return Tweens::MoveLocalX(t, 0, 0.5f); }, {10, 1}, {0, 1}, {1, 1}},
      {"MoveLocalY", [](Transform& t) { return Tweens::MoveLocalY(t, 0, 0.5f); }, {11, 0}, {1, 0}, {1, 1}},
      {"Scale uniform", [](Transform& t) { return Tweens::Scale(t, 2.0f, 0.5f); }, {11, 1}, {1, 1}, {2, 2}},
      {"Scale vector",
       [](Transform& t) {
         return Tweens::Scale(t, Vec2{2, 3}, 0.5f);
       },
       {11, 1},
       {1, 1},
       {2, 3}},
      {"ScaleX", [](Transform& t) { return Tweens::ScaleX(t, 2, 0.5f); }, {11, 1}, {1, 1}, {2, 1}},
      {"ScaleY", [](Transform& t) { return Tweens::ScaleY(t, 2, 0.5f); }, {11, 1}, {1, 1}, {1, 2}},
  };
  // Each tween lasts 0.5 s, which is exactly 30 frames, so only end values are read and the
  // default easing does not matter. Destroying the parent ends the round, and the next case builds
  // a fresh pair.
  for (const Case& c : cases) {
    Transform& parent = Make("parent", {10, 0});
    Transform& child = Make("child", {1, 1}, &parent);
    c.make(child);
    Step(30);
    ExpectVec(child.position(), c.world, std::string(c.name) + " world position");
    ExpectVec(child.localPosition(), c.local, std::string(c.name) + " local position");
    ExpectVec(child.localScale(), c.scale, std::string(c.name) + " scale");
    EXPECT_EQ(child.localRotation(), 0.0f) << c.name;
    world().Destroy(parent.gameObject());
  }
}

TEST_F(TweensTest, RotationsTurnTheShortestWayOrAsGivenAndLandOnTheGivenAngle) {
  struct Case {
    float from, to;
    RotateMode mode;
    float halfway;
  };
  // Halfway angles are not wrapped into 0 to 360. From 350 to 10 the shortest turn is +20, so
  // halfway is 350 + 10 = 360; from 0 to 270 it is -90, so halfway is -45.
  const Case cases[] = {
      {350, 10, RotateMode::Shortest, 360},  // 20 degrees forwards, across 360
      {10, 350, RotateMode::Shortest, 0},    // 20 degrees backwards
      {0, 270, RotateMode::Shortest, -45},   // a quarter turn back, not three forwards
      {0, 360, RotateMode::Shortest, 0},     // already there
      {0, 360, RotateMode::AsGiven, 180},    // a full turn
      {0, -720, RotateMode::AsGiven, -360},  // two turns clockwise
      {350, 10, RotateMode::AsGiven, 180},   // the long way back
  };
  for (const Case& c : cases) {
    Transform& wheel = Make("wheel");
    wheel.SetLocalRotation(c.from);
    Tweens::RotateLocal(wheel, c.to, 1, c.mode).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(wheel.localRotation(), c.halfway, 1e-3f) << c.from << " to " << c.to;
    Step(30);
    // The end must read as the angle that was asked for, not an equivalent one: the shortest way
    // from 0 to 270 runs down towards -90, yet 270 is expected here.
    EXPECT_EQ(wheel.localRotation(), c.to) << c.from << " to " << c.to;
  }

  // World rotation under a turned parent: the local value is what is left over.
  Transform& parent = Make("parent");
  parent.SetLocalRotation(10);
  Transform& arm = Make("arm", {}, &parent);
  Tweens::Rotate(arm, 30, 0.5f);
  Step(30);
  EXPECT_NEAR(arm.rotation(), 30.0f, 1e-4f);
  EXPECT_NEAR(arm.localRotation(), 20.0f, 1e-4f);
}

TEST_F(TweensTest, ColourFloatAndVectorTweensGoThroughTheirGettersAndSetters) {
  Tint& tint = world().CreateObject("sprite").AddComponent<Tint>();
  // These four tweens run side by side on one target for 60 frames, so they also show that tweens
  // of different values do not disturb each other.
  Tweens::ColorTo(
      tint, [&] { return tint.color; }, [&](Color c) { tint.color = c; }, Color(0, 0, 1, 0), 1)
      .SetEase(Ease::Linear);
  Tweens::To(
      tint, [&] { return tint.level; }, [&](float v) { tint.level = v; }, 8, 1)
      .SetEase(Ease::Linear);
  Tweens::To(
      tint, [&] { return tint.offset; }, [&](Vec2 v) { tint.offset = v; }, Vec2{-2, 4}, 1)
      .SetEase(Ease::Linear);
  std::vector<float> values;
  Tweens::Value(tint, 10, 20, 1, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
  Step(30);
  EXPECT_NEAR(tint.color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(tint.color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(tint.color.b, 1.0f, 1e-4f);
  EXPECT_NEAR(tint.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(tint.level, 4.0f, 1e-4f);
  ExpectVec(tint.offset, {-1, 2}, "offset");
  Step(30);
  EXPECT_EQ(tint.color, Color(0, 0, 1, 0));
  EXPECT_EQ(tint.level, 8.0f);
  EXPECT_EQ(tint.offset, (Vec2{-2, 4}));
  // One call a frame and none at the start: the first value is already one frame in, 10 + 10/60,
  // or about 10.17. This is an ASSERT because front() and back() are undefined on an empty vector.
  ASSERT_EQ(values.size(), 60u);
  EXPECT_NEAR(values.front(), 10 + 10 * kFrame, 1e-4f);
  EXPECT_EQ(values.back(), 20.0f);
}

TEST_F(TweensTest, FadeChangesOnlyTheAlphaAndLeavesChannelsOthersChange) {
  Tint& tint = world().CreateObject("eyes").AddComponent<Tint>();
  Tweens::Fade(
      tint, [&] { return tint.color; }, [&](Color c) { tint.color = c; }, 0, 1)
      .SetEase(Ease::Linear);
  Step(15);
  // At a quarter of the way the red channel changes under the running tween. It survives only if
  // each step reads the current colour and replaces just the alpha; writing back a colour kept
  // from the start would restore red to 1.
  tint.color.r = 0.2f;  // someone else recolours the sprite meanwhile
  Step(15);
  EXPECT_EQ(tint.color.r, 0.2f);
  EXPECT_NEAR(tint.color.a, 0.5f, 1e-4f);
  Step(30);
  EXPECT_EQ(tint.color, Color(0.2f, 1, 1, 0));
}

// Where a point `distance` along the path (0,0) -> (3,0) -> (3,4) lies.
Vec2 OnPath(float distance) { return distance <= 3 ? Vec2{distance, 0} : Vec2{3, std::min(distance, 7.0f) - 3}; }

TEST_F(TweensTest, APathRunsThroughItsWaypointsAtConstantSpeed) {
  Transform& box = Make("box");
  Tweens::Path(box, {{3, 0}, {3, 4}}, 1).SetEase(Ease::Linear);
  for (int frame = 1; frame <= 60; ++frame) {
    Step();
    // The path is 3 + 4 = 7 units long and takes 60 frames. Frame 30 is 3.5 units along, past the
    // corner at (3, 0.5). Equal time for each segment would put it at the corner instead.
    ExpectVec(box.position(), OnPath(7 * frame * kFrame), "frame " + std::to_string(frame));
  }
  EXPECT_EQ(box.position(), (Vec2{3, 4}));

  // Local waypoints follow the parent; a speed gives the duration from the length.
  Transform& parent = Make("parent", {10, 0});
  Transform& cart = Make("cart", {}, &parent);
  // With SetSpeedBased the 14 is units per second, not seconds: 7 units at that speed take 0.5 s,
  // so 15 frames are halfway.
  Tween t = Tweens::PathLocal(cart, {{3, 0}, {3, 4}}, 14).SetSpeedBased().SetEase(Ease::Linear);
  Step(15);
  EXPECT_FLOAT_EQ(t.Duration(), 0.5f);
  ExpectVec(cart.localPosition(), OnPath(3.5f), "local path halfway");
  ExpectVec(cart.position(), OnPath(3.5f) + Vec2{10, 0}, "local path halfway, in the world");
  Step(15);
  EXPECT_EQ(cart.localPosition(), (Vec2{3, 4}));
}

TEST_F(TweensTest, APathStartsFromWhereTheTargetStandsWhenItStarts) {
  // The coin box's bump: rest, up, rest, after a short delay.
  Transform& box = Make("box", {1, 1});
  const Vec2 rest{1, 1};
  // The first waypoint is where the box already stands, so the leading segment has no length. The
  // remaining 0.5 up and 0.5 down share the whole 0.2 s, or 12 frames, after a delay of 3 frames.
  const std::vector<Vec2> bump{rest, rest + Vec2{0, 0.5f}, rest};
  Tweens::Path(box, bump, 0.2f).SetDelay(0.05f).SetEase(Ease::Linear);
  Step(3);
  EXPECT_EQ(box.position(), rest);
  float highest = 0;
  for (int i = 0; i < 12; ++i) {
    Step();
    EXPECT_EQ(box.position().x, 1.0f);
    highest = std::max(highest, box.position().y);
  }
  // The peak is 1.5, reached around the middle frame; the slack allows for a frame that does not
  // land right on it.
  EXPECT_GT(highest, 1.4f);
  EXPECT_EQ(box.position(), rest);
}

// One kind of shake, with its value read as a Vec2 so that all kinds share the same checks. A
// rotation fills only x and has a strength of 0 in y, which demands that y stays still.
struct ShakeCase {
  const char* name;
  std::function<Tween(Transform&)> make;
  std::function<Vec2(const Transform&)> read;
  Vec2 strength;
};

const ShakeCase kShakes[] = {
    {"position",
     [](Transform& t) { return Tweens::ShakePosition(t, 1, 0.5f, 10, 90, true).SetEase(Ease::Linear); },
     [](const Transform& t) { return t.localPosition(); },
     {0.5f, 0.5f}},
    {"rotation",
     [](Transform& t) { return Tweens::ShakeRotation(t, 1, 30, 10, 90, true).SetEase(Ease::Linear); },
     [](const Transform& t) {
       return Vec2{t.localRotation(), 0};
     },
     {30, 0}},
    {"scale",
     [](Transform& t) {
       return Tweens::ShakeScale(t, 1, Vec2{0.2f, 0.4f}, 10, 45, true).SetEase(Ease::Linear);
     },
     [](const Transform& t) { return t.localScale(); },
     {0.2f, 0.4f}},
};

class TweenShakeTest : public pf::testing::TweenTest {
 protected:
  // Runs a shake on an object standing at `origin`; returns the offsets it went through.
  std::vector<Vec2> RunShake(const ShakeCase& c, Transform& target, Vec2 origin) {
    // The shakes in the table last 1 s, so the 60 frames below cover one completely and the last
    // offset is the one at its end.
    c.make(target);
    std::vector<Vec2> offsets;
    for (int i = 0; i < 60; ++i) {
      Step();
      offsets.push_back(c.read(target) - origin);
    }
    return offsets;
  }
};

TEST_F(TweenShakeTest, AShakeStaysWithinItsStrengthFadesOutAndEndsExactlyAtTheOrigin) {
  for (const ShakeCase& c : kShakes) {
    Transform& t = Make(c.name, {2, 3});
    t.SetLocalRotation(15);
    t.SetLocalScale({1, 1});
    // Read after the pose is set and before the shake starts, since the offsets and the final
    // exact comparison are measured from it.
    const Vec2 origin = c.read(t);
    const std::vector<Vec2> offsets = RunShake(c, t, origin);
    float largest = 0, lateLargest = 0;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      EXPECT_LE(std::fabs(offsets[i].x), c.strength.x + 1e-4f) << c.name << " frame " << i;
      EXPECT_LE(std::fabs(offsets[i].y), c.strength.y + 1e-4f) << c.name << " frame " << i;
      // The size is a fraction of the strength, which makes units, degrees and scale comparable.
      // The check on y avoids dividing by the rotation's zero strength.
      const float size = std::max(std::fabs(offsets[i].x) / c.strength.x,
                                  c.strength.y > 0 ? std::fabs(offsets[i].y) / c.strength.y : 0.0f);
      largest = std::max(largest, size);
      // Index 48 is the 49th frame, so at least 48/60 of the time has passed and a linear fade
      // leaves at most 0.2 of the strength.
      if (i >= 48) lateLargest = std::max(lateLargest, size);
    }
    // Without this, a shake that never moved would pass all the other checks.
    EXPECT_GT(largest, 0.3f) << c.name << " hardly moved";
    EXPECT_LE(lateLargest, 0.2f + 1e-4f) << c.name << " did not fade out";
    EXPECT_EQ(c.read(t), origin) << c.name;
  }
}

TEST_F(TweenShakeTest, AShakeReplaysTheSameWithTheSameSeedAndDiffersWithAnother) {
  const auto trace = [this](std::uint64_t seed) {
    // A fresh engine restarts the random sequence from the seed and drops the previous run's
    // objects. The traces hold plain offsets, so they stay valid after that.
    StartEngine(seed);
    std::vector<Vec2> all;
    for (const ShakeCase& c : kShakes) {
      Transform& t = Make(c.name);
      const std::vector<Vec2> offsets = RunShake(c, t, c.read(t));
      all.insert(all.end(), offsets.begin(), offsets.end());
    }
    return all;
  };
  const std::vector<Vec2> first = trace(7);
  EXPECT_EQ(trace(7), first);
  // One differing offset among the 180 is enough here, whereas the replay above must match in
  // every one.
  EXPECT_NE(trace(8), first);
}

}  // namespace
