/*
 * Checks single tweens from creation to removal: how they end, where they take their start value,
 * how they loop, which clock they follow, and when their callbacks fire. Tests make tweens through
 * the Tweens functions, step whole frames of 1/60 s, and compare positions with values worked out
 * by hand. Handles are kept to ask whether a tween is still active, and a Recorder logs callbacks
 * in order. Several tests also read the manager's active count or capacity, since a finished tween
 * has to leave the pool and its slot has to be used again.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "tests/engine/tween/tween_test_fixture.h"

namespace {

using pf::Ease;
using pf::LoopType;
using pf::Tween;
using pf::Vec2;
using pf::testing::kFrame;
namespace Tweens = pf::Tweens;

class TweenManagerTest : public pf::testing::TweenTest {};

// A behaviour whose field value tweens drive (the usual owner of a value tween).
class Gauge final : public pf::Behaviour {
 public:
  // Written by setters that capture the Gauge by reference, so a tween must not outlive it.
  float level = 0;
};

// Records callbacks by name, in order.
struct Recorder {
  std::vector<std::string> calls;
  // The callback keeps a pointer to this Recorder but its own copy of the name. The Recorder has
  // to stay alive as long as a tween may still call back.
  std::function<void()> Note(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
  int Count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
};

// --- Kill and complete ---------------------------------------------------------------

TEST_F(TweenManagerTest, KillStopsWhereItStandsWithoutCompleting) {
  pf::Transform& bar = Make("bar");
  Recorder r;
  Tween t = Tweens::MoveX(bar, 10, 1).SetEase(Ease::Linear).OnComplete(r.Note("complete")).OnKill(r.Note("kill"));
  Step(30);
  // Kept so that the later check can ask for exact equality: not one more write after the kill.
  const float halfway = bar.position().x;
  EXPECT_NEAR(halfway, 5.0f, 1e-4f);

  t.Kill();
  EXPECT_FALSE(t.IsActive());
  Step(60);
  EXPECT_EQ(bar.position().x, halfway);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"kill"}));
  EXPECT_EQ(tweens_->ActiveCount(), 0);
}

TEST_F(TweenManagerTest, KillWithCompleteAndCompleteJumpToTheEndAndFireOnComplete) {
  // Both ways of finishing early must look the same: end value written at once, "complete" before
  // "kill", and the tween gone.
  for (const bool viaKill : {true, false}) {
    pf::Transform& bar = Make("bar");
    Recorder r;
    Tween t = Tweens::MoveX(bar, 10, 1).OnComplete(r.Note("complete")).OnKill(r.Note("kill"));
    Step(12);
    if (viaKill) t.Kill(true);
    else t.Complete();
    EXPECT_EQ(bar.position().x, 10.0f) << (viaKill ? "Kill(true)" : "Complete()");
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(r.calls, (std::vector<std::string>{"complete", "kill"}));
    // One more frame shows that the manager does not report the finished tween again.
    Step();
    EXPECT_EQ(r.calls.size(), 2u);
  }
}

TEST_F(TweenManagerTest, KillWithCompleteOfAnEndlessLoopOnlyKillsIt) {
  pf::Transform& bar = Make("bar");
  Recorder r;
  Tween t = Tweens::MoveX(bar, 10, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete(r.Note("complete"));
  Step(30);
  t.Complete();  // ignored: an endless loop has no end
  EXPECT_TRUE(t.IsActive());
  // With no end to jump to, Kill(true) acts as a plain kill: the box stays at 5, halfway through
  // the first loop, and no completion is reported.
  t.Kill(true);
  EXPECT_FALSE(t.IsActive());
  EXPECT_NEAR(bar.position().x, 5.0f, 1e-4f);
  EXPECT_EQ(r.Count("complete"), 0);
}

TEST_F(TweenManagerTest, ATweenKeptAfterCompletingCanBeRestartedFromItsCapturedStart) {
  pf::Transform& bar = Make("bar", {2, 0});
  Recorder r;
  // With auto-kill off, the tween stays active after completing, but no longer plays; that is what
  // makes Restart and Rewind possible.
  Tween t = Tweens::MoveX(bar, 10, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete(r.Note("complete"));
  Step(30);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(bar.position().x, 10.0f);

  // Writes the captured start value, 2, at once, before any frame. Fifteen of the thirty frames
  // later x is 2 + 8 * 0.5 = 6.
  t.Restart();
  EXPECT_EQ(bar.position().x, 2.0f);
  Step(15);
  EXPECT_NEAR(bar.position().x, 6.0f, 1e-4f);
  Step(15);
  EXPECT_EQ(r.Count("complete"), 2);

  // Goes back to the start like Restart, but stays paused there, as the ten idle frames show.
  t.Rewind();
  EXPECT_EQ(bar.position().x, 2.0f);
  Step(10);
  EXPECT_EQ(bar.position().x, 2.0f);
  EXPECT_FALSE(t.IsPlaying());
}

// --- Start values --------------------------------------------------------------------

TEST_F(TweenManagerTest, AReversalMidwayStartsFromWhereTheObjectStands) {
  // The game's habit: a new command kills the running tween, without completing it, and
  // tweens from the current position. Both ways of killing must leave it there.
  for (const bool byTarget : {false, true}) {
    pf::Transform& gate = Make("gate");
    Tween out = Tweens::MoveLocalY(gate, 4, 1).SetEase(Ease::Linear);
    Step(15);
    const float there = gate.localPosition().y;
    ASSERT_NEAR(there, 1.0f, 1e-4f);

    // The count returned is 1, as the gate carries just the one tween.
    if (byTarget) EXPECT_EQ(Tweens::KillTweensOf(gate), 1);
    else out.Kill();
    Tweens::MoveLocalY(gate, 0, 1).SetEase(Ease::Linear);
    Step(1);
    // One frame of a one-second move from 1 to 0 leaves 1 - 1/60, about 0.983. A tween that
    // started from the old end value, 4, would stand near 3.93.
    EXPECT_NEAR(gate.localPosition().y, there * (1 - kFrame), 1e-4f)
        << "the new tween must start where the old stopped";
    Step(29);
    EXPECT_NEAR(gate.localPosition().y, there * 0.5f, 1e-4f);
    Step(30);
    EXPECT_EQ(gate.localPosition().y, 0.0f);
    EXPECT_FALSE(out.IsActive());
  }
}

TEST_F(TweenManagerTest, TheStartValueIsReadWhenTheDelayEndsNotWhenTheTweenIsMade) {
  pf::Transform& box = Make("box");
  Recorder r;
  Tween t = Tweens::MoveX(box, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(r.Note("start"));
  Step(10);
  box.SetPosition({4, 0});  // moved by something else while the tween waits
  // Together with the ten frames above this makes 29, one short of the 30 that a delay of 0.5 s
  // takes, so nothing has been written or reported yet.
  Step(19);
  EXPECT_EQ(box.position().x, 4.0f);
  EXPECT_TRUE(r.calls.empty());
  Step(1);  // the delay ends in this frame
  EXPECT_EQ(r.calls, (std::vector<std::string>{"start"}));
  Step(30);
  EXPECT_NEAR(box.position().x, 7.0f, 1e-3f);  // halfway from 4 to 10
  // Elapsed time leaves the delay out: 60 frames have run, and it stands at 0.5 s.
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-3f);
  Step(30);
  EXPECT_EQ(box.position().x, 10.0f);
}

TEST_F(TweenManagerTest, ATweenWithoutAnEaseFollowsOutQuad) {
  pf::Transform& box = Make("box");
  Tweens::MoveX(box, 1, 1);
  Step(15);
  // At a quarter of the time OutQuad gives 1 - 0.75 * 0.75 = 0.4375, where a linear tween would
  // give 0.25.
  EXPECT_NEAR(box.position().x, pf::EaseValue(Ease::OutQuad, 15 * kFrame), 1e-5f);
  EXPECT_GT(box.position().x, 0.25f + 0.1f);  // well ahead of linear
}

TEST_F(TweenManagerTest, RelativeFromAndSpeedBasedResolveAgainstTheStartValue) {
  pf::Transform& a = Make("a", {1, 1});
  // A relative end value is added to the start: (1, 1) plus (2, -1) is (3, 0).
  Tweens::Move(a, {2, -1}, 0.5f).SetRelative().SetEase(Ease::Linear);
  Step(30);
  EXPECT_EQ(a.position(), (Vec2{3, 0}));

  // From(value) jumps there at once and runs back to where the object stood.
  pf::Transform& b = Make("b", {5, 0});
  Tweens::Scale(b, 1, 0.5f).From(0.0f).SetEase(Ease::Linear);
  EXPECT_EQ(b.localScale(), (Vec2{0, 0}));
  Step(15);
  EXPECT_NEAR(b.localScale().x, 0.5f, 1e-4f);
  Step(15);
  EXPECT_EQ(b.localScale(), (Vec2{1, 1}));

  // From() without a value starts at the given end.
  pf::Transform& c = Make("c", {5, 0});
  Tweens::MoveX(c, 9, 0.5f).From();
  EXPECT_EQ(c.position().x, 9.0f);
  Step(30);
  EXPECT_EQ(c.position().x, 5.0f);

  // 4 units at 2 units per second take 2 seconds.
  pf::Transform& d = Make("d");
  Tween speed = Tweens::MoveX(d, 4, 2).SetSpeedBased().SetEase(Ease::Linear);
  // The duration depends on the distance, and so on the start value, which is read when the tween
  // starts. That is why one frame runs before Duration() is asked for.
  Step();
  EXPECT_FLOAT_EQ(speed.Duration(), 2.0f);
  Step(59);
  EXPECT_NEAR(d.position().x, 2.0f, 1e-3f);
  Step(60);
  EXPECT_EQ(d.position().x, 4.0f);
}

// --- Loops ---------------------------------------------------------------------------

struct LoopCase {
  // Also names the object and labels each failed check, as the table runs in a loop within one
  // test.
  const char* name;
  int loops;
  LoopType type;
  int framesToCheck;  // 1 s per loop at 60 frames
  float valueThen;    // from 0 towards 10, linear
  // Counts loop ends passed, the last one included.
  int stepsThen;      // OnStepComplete so far
  bool completeThen;
};

TEST_F(TweenManagerTest, LoopsRestartYoyoAndIncrementCountingEveryLoop) {
  // Some rows worked out: yoyo at 75 frames is 1.25 s, a quarter of the way back from 10, so 7.5.
  // Incremental at 150 frames has two loops behind it and half of a third: 20 + 5 = 25. Forever at
  // 600 frames has just ended its tenth loop and stands at the start of the next, so 0 rather than
  // 10. Forever yoyo at 630 frames is halfway through its eleventh loop, a forward one, so 5.
  const LoopCase cases[] = {
      {"restart x3", 3, LoopType::Restart, 180, 10, 3, true},
      {"restart x3, mid second loop", 3, LoopType::Restart, 90, 5, 1, false},
      {"yoyo x2 ends at the start", 2, LoopType::Yoyo, 120, 0, 2, true},
      {"yoyo x3 ends at the end", 3, LoopType::Yoyo, 180, 10, 3, true},
      {"yoyo, a quarter into the way back", 2, LoopType::Yoyo, 75, 7.5f, 1, false},
      {"incremental x3 adds up", 3, LoopType::Incremental, 180, 30, 3, true},
      {"incremental, mid third loop", 3, LoopType::Incremental, 150, 25, 2, false},
      {"forever", -1, LoopType::Restart, 600, 0, 10, false},
      {"forever yoyo", -1, LoopType::Yoyo, 630, 5, 10, false},
      {"zero loops play once", 0, LoopType::Restart, 60, 10, 1, true},
  };
  for (const LoopCase& c : cases) {
    pf::Transform& box = Make(c.name);
    Recorder r;
    Tween t = Tweens::MoveX(box, 10, 1)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete(r.Note("step"))
                  .OnComplete(r.Note("complete"));
    Step(c.framesToCheck);
    EXPECT_NEAR(box.position().x, c.valueThen, 1e-3f) << c.name;
    EXPECT_EQ(r.Count("step"), c.stepsThen) << c.name;
    EXPECT_EQ(r.Count("complete"), c.completeThen ? 1 : 0) << c.name;
    EXPECT_EQ(t.IsActive(), !c.completeThen) << c.name;
    // The endless rows are still running here, and their callbacks point at this pass's Recorder,
    // which is about to go out of scope.
    t.Kill();
  }
}

TEST_F(TweenManagerTest, AnEndlessLoopOfNoLengthAdvancesOneLoopPerFrameInsteadOfHanging) {
  Gauge& gauge = world().CreateObject("g").AddComponent<Gauge>();
  Recorder r;
  // The last two numbers are the end value, 3, and a duration of 0. Any frame time would hold
  // endlessly many such loops, so each frame may finish just one.
  Tween t = Tweens::To(
                gauge, [&] { return gauge.level; }, [&](float v) { gauge.level = v; }, 3, 0)
                .SetLoops(-1)
                .OnStepComplete(r.Note("step"));
  Step(3);
  EXPECT_EQ(r.Count("step"), 3);
  EXPECT_EQ(gauge.level, 3.0f);
  EXPECT_TRUE(t.IsActive());
}

// --- Time ----------------------------------------------------------------------------

TEST_F(TweenManagerTest, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesStandStill) {
  pf::Transform& scaled = Make("scaled");
  pf::Transform& unscaled = Make("unscaled");
  Recorder r;
  Tweens::MoveX(scaled, 10, 1).SetEase(Ease::Linear).OnStart(r.Note("scaled start"));
  Tweens::MoveX(unscaled, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
  engine_->time().timeScale = 0;
  Step(30);
  EXPECT_EQ(scaled.position().x, 0.0f);
  EXPECT_NEAR(unscaled.position().x, 5.0f, 1e-4f);
  EXPECT_TRUE(r.calls.empty()) << "a scaled tween does not even start at time scale 0";

  engine_->time().timeScale = 0.5f;
  // 30 frames at half speed are 0.25 s for the scaled tween, which gives 2.5. The unscaled one
  // ignores the scale and reaches its full second.
  Step(30);
  EXPECT_NEAR(scaled.position().x, 2.5f, 1e-4f);
  EXPECT_EQ(unscaled.position().x, 10.0f);
}

TEST_F(TweenManagerTest, PausedTweensHoldTheirPlaceUntilPlayed) {
  pf::Transform& box = Make("box");
  Tween t = Tweens::MoveX(box, 10, 1).SetEase(Ease::Linear);
  Step(30);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Step(30);
  EXPECT_NEAR(box.position().x, 5.0f, 1e-4f);
  // The 30 paused frames add nothing to the elapsed time, so the 30 after Play() finish the move.
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
  t.Play();
  Step(30);
  EXPECT_EQ(box.position().x, 10.0f);
}

// --- Targets and lifetime ------------------------------------------------------------

TEST_F(TweenManagerTest, ATweenWhoseTargetIsDestroyedDiesWithoutAnyCallback) {
  pf::Transform& box = Make("box");
  Gauge& gauge = world().CreateObject("holder").AddComponent<Gauge>();
  Recorder r;
  Tween move =
      Tweens::MoveX(box, 10, 1).OnUpdate(r.Note("update")).OnComplete(r.Note("complete")).OnKill(r.Note("kill"));
  // A value tween owned by a behaviour dies with the behaviour, even though its
  // object lives on: its setter reaches into the behaviour.
  Tween value = Tweens::To(
                    gauge, [&] { return gauge.level; }, [&](float v) { gauge.level = v; }, 1, 1)
                    .OnUpdate(r.Note("value update"))
                    .OnKill(r.Note("value kill"));
  Step(10);
  const int updates = r.Count("update");
  world().Destroy(box.gameObject());
  // Destroys the component alone; the object that held it stays in the world.
  world().Destroy(gauge);
  // Asked before any frame is stepped, so the handle must report the tween dead as soon as the
  // destruction is requested.
  EXPECT_FALSE(move.IsActive()) << "a target that is about to go counts as gone";
  Step(120);
  EXPECT_EQ(r.Count("update"), updates);
  // OnKill stays silent here too: it answers a Kill or a completion, not the loss of the target.
  EXPECT_EQ(r.Count("complete") + r.Count("kill") + r.Count("value kill"), 0);
  EXPECT_FALSE(value.IsActive());
  EXPECT_EQ(tweens_->ActiveCount(), 0);
  move.Kill(true);  // harmless on a dead handle
}

TEST_F(TweenManagerTest, ASceneLoadEndsTheOldScenesTweensAndKeepsThoseOfPersistentObjects) {
  // Supplies an empty scene for whatever name is asked, so the load succeeds and brings in nothing
  // of its own.
  world().SetSceneSource([](const std::string&) { return pf::SceneBuilder([](pf::World&) {}); });
  pf::Transform& level = Make("level thing");
  pf::Transform& keeper = Make("keeper");
  world().DontDestroyOnLoad(keeper.gameObject());
  Recorder r;
  Tween a = Tweens::MoveX(level, 10, 1).OnKill(r.Note("kill"));
  Tween b = Tweens::MoveX(keeper, 10, 1).SetEase(Ease::Linear);
  Step(30);
  ASSERT_TRUE(world().LoadSceneNow("Level 1"));
  EXPECT_FALSE(a.IsActive());
  EXPECT_TRUE(b.IsActive());
  EXPECT_EQ(tweens_->ActiveCount(), 1);
  // The 30 frames before the load and these 30 make the full second, so the load neither restarted
  // nor delayed the surviving tween.
  Step(30);
  EXPECT_EQ(keeper.position().x, 10.0f);
  EXPECT_TRUE(r.calls.empty());
}

TEST_F(TweenManagerTest, KillTweensOfTakesExactlyThatTargetsTweens) {
  pf::Transform& a = Make("a");
  pf::Transform& b = Make("b");
  // Sits on the same game object as a, which is what tests that tweens are matched by the exact
  // target and not by the object.
  Gauge& gauge = a.gameObject().AddComponent<Gauge>();
  Tween ax = Tweens::MoveX(a, 1, 1);
  Tween ar = Tweens::Rotate(a, 90, 1);
  Tween bx = Tweens::MoveX(b, 1, 1);
  Tween value = Tweens::Value(gauge, 0, 1, 1, [](float) {});
  // Moves b's transform but is tied to gauge by SetTarget, so killing gauge's tweens takes it
  // along with the value tween, giving a count of 2.
  Tween linked = Tweens::MoveX(b, 2, 1).SetTarget(gauge);
  EXPECT_TRUE(Tweens::IsTweening(a));
  EXPECT_EQ(Tweens::KillTweensOf(a), 2);
  EXPECT_FALSE(ax.IsActive());
  EXPECT_FALSE(ar.IsActive());
  EXPECT_TRUE(bx.IsActive());
  EXPECT_TRUE(value.IsActive()) << "the transform's tweens are not its game object's or its behaviours'";
  EXPECT_EQ(Tweens::KillTweensOf(gauge), 2);
  EXPECT_FALSE(linked.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_EQ(Tweens::KillTweensOf(a), 0);
}

TEST_F(TweenManagerTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
  pf::Transform& box = Make("box");
  Tween first = Tweens::MoveX(box, 1, 0.1f);
  // A 0.1 s move takes 6 frames, so it has completed and given up its slot.
  Step(10);
  ASSERT_FALSE(first.IsActive());
  Tween second = Tweens::MoveX(box, 5, 1);
  // An ASSERT because the rest proves nothing unless both handles share a slot index. The old
  // handle's Kill and Pause must then leave the second tween playing.
  ASSERT_EQ(second.id().index, first.id().index) << "the finished tween's slot is reused";
  first.Kill();
  first.Pause();
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_FALSE(first.IsActive());
}

TEST_F(TweenManagerTest, ASteadyStreamOfTweensReusesThePoolInsteadOfGrowing) {
  std::vector<pf::Transform*> boxes;
  for (int i = 0; i < 300; ++i) boxes.push_back(&Make("box"));
  for (pf::Transform* b : boxes) Tweens::MoveX(*b, 1, 0.25f);
  Step(20);
  // Taken once 300 tweens have lived at the same time and finished: 0.25 s is 15 frames, and 20
  // were stepped. Each later round needs the same 300 slots, so any growth means that finished
  // ones were not reused.
  const int capacity = tweens_->Capacity();
  for (int round = 0; round < 5; ++round) {
    for (pf::Transform* b : boxes) Tweens::MoveX(*b, 0, 0.25f);
    Step(20);
  }
  EXPECT_EQ(tweens_->Capacity(), capacity);
  EXPECT_EQ(tweens_->ActiveCount(), 0);
}

// --- Callbacks -----------------------------------------------------------------------

TEST_F(TweenManagerTest, CallbacksFireInOrderAroundLoopEnds) {
  pf::Transform& box = Make("box");
  Recorder r;
  // Two loops of two frames each end in the fourth frame; the fifth shows that nothing follows. By
  // frame: start, update; step, update; update; update, step, complete, kill.
  Tweens::MoveX(box, 1, 2 * kFrame)
      .SetLoops(2)
      .OnStart(r.Note("start"))
      .OnUpdate(r.Note("update"))
      .OnStepComplete(r.Note("step"))
      .OnComplete(r.Note("complete"))
      .OnKill(r.Note("kill"));
  Step(5);
  // A loop end passed on the way is told before the frame's update; the last one after it.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "update", "step", "update", "update", "update", "step",
                                               "complete", "kill"}));
}

TEST_F(TweenManagerTest, CallbacksMayKillReplaceOrChainTheirOwnTween) {
  pf::Transform& box = Make("box");
  Recorder r;
  // Kills itself from OnUpdate: nothing else fires afterwards.
  Tween self;
  self = Tweens::MoveX(box, 1, 0.5f).OnUpdate([&] { self.Kill(); }).OnComplete(r.Note("never"));
  Step(40);
  EXPECT_EQ(r.Count("never"), 0);

  // Replaces its own OnUpdate while it runs: the new one serves from then on.
  Tween swap;
  swap = Tweens::MoveX(box, 2, 0.5f).OnUpdate([&] {
    r.calls.push_back("old");
    swap.OnUpdate(r.Note("new"));
  });
  // The first frame calls the old callback, which installs the new one; the second and third
  // frames call that.
  Step(3);
  EXPECT_EQ(r.Count("old"), 1);
  EXPECT_EQ(r.Count("new"), 2);
  swap.Kill();

  // Chains the next move from OnComplete; it starts where the first ended.
  pf::Transform& hero = Make("hero");
  Tweens::MoveY(hero, 3, 0.5f).OnComplete([&] {
    Tweens::MoveX(hero, 2, 0.5f).SetEase(Ease::Linear).OnComplete(r.Note("chained"));
  });
  // The vertical move ends in the last of these frames and starts the sideways one, which has not
  // moved x yet. The 31 frames below give its 30 frames one to spare.
  Step(30);
  EXPECT_EQ(hero.position(), (Vec2{0, 3}));
  Step(31);
  EXPECT_EQ(hero.position(), (Vec2{2, 3}));
  EXPECT_EQ(r.Count("chained"), 1);
}

// --- Values written ------------------------------------------------------------------

TEST_F(TweenManagerTest, SnappingWritesOnlyWholeUnits) {
  pf::Transform& wheel = Make("wheel");
  Gauge& gauge = wheel.gameObject().AddComponent<Gauge>();
  std::vector<float> seen;
  Tweens::Value(gauge, 0, 90, 1, [&](float v) { seen.push_back(v); }).SetSnapping().SetEase(Ease::Linear);
  Tweens::RotateLocal(wheel, 45, 1, pf::RotateMode::AsGiven).SetSnapping().SetEase(Ease::Linear);
  // Snapping rounds to the nearest whole number on each axis, so the end (2.6, -3.3) becomes (3,
  // -3).
  Tweens::Move(wheel, {2.6f, -3.3f}, 1).SetSnapping();
  for (int i = 0; i < 60; ++i) {
    Step();
    // Checked after each frame, as a value between whole units would show only on the way, not at
    // the end.
    EXPECT_EQ(wheel.localRotation(), std::round(wheel.localRotation()));
    EXPECT_EQ(wheel.position().x, std::round(wheel.position().x));
    EXPECT_EQ(wheel.position().y, std::round(wheel.position().y));
  }
  ASSERT_EQ(seen.size(), 60u);
  for (float v : seen) EXPECT_EQ(v, std::round(v));
  // Index 29 is the 30th frame, half of the second, so half of 90.
  EXPECT_EQ(seen[29], 45.0f);
  EXPECT_EQ(seen.back(), 90.0f);
  EXPECT_EQ(wheel.localRotation(), 45.0f);
  EXPECT_EQ(wheel.position(), (Vec2{3, -3}));
}

TEST_F(TweenManagerTest, NumbersThatAreNotNumbersAreLoggedAndNeverWritten) {
  // Made before the tweens, so that it also catches messages logged while they are being set up.
  pf::LogCapture log;
  pf::Transform& a = Make("a", {1, 2});
  pf::Transform& b = Make("b", {1, 2});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Tween nowhere = Tweens::Move(a, {nan, 0}, 1);
  // A duration that is not a number and a negative delay both count as zero, so the tween reaches
  // 5 and completes in the first frame.
  Tween atOnce = Tweens::MoveX(b, 5, nan).SetDelay(-1);
  Step();
  EXPECT_TRUE(log.Contains("end value is not a number"));
  EXPECT_TRUE(log.Contains("duration of nan"));
  EXPECT_TRUE(log.Contains("delay of -1"));
  EXPECT_EQ(b.position(), (Vec2{5, 2}));
  EXPECT_FALSE(atOnce.IsActive());
  // Runs the whole second that the tween towards nan was given; a must not have moved on either
  // axis, although just x had a bad end value.
  Step(60);
  EXPECT_EQ(a.position(), (Vec2{1, 2}));
  EXPECT_FALSE(nowhere.IsActive());
}

}  // namespace
