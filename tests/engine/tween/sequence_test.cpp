/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and then plays,
 * loops, kills or nests them as a unit. Tests build a sequence on an owner object, step whole
 * frames, and compare object positions and callback counts with the timeline worked out by hand.
 * For order and timing, callbacks made by Note() log their name with the sequence's elapsed time,
 * which Names() and ExpectAt() read back. A held tween's end is tied to its sequence: killing the
 * sequence or destroying its owner ends what it holds.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/tween_test_fixture.h"

namespace {

using pf::Ease;
using pf::LoopType;
using pf::Sequence;
using pf::Tween;
using pf::Vec2;
using pf::testing::kFrame;
namespace Tweens = pf::Tweens;

class TweenSequenceTest : public pf::testing::TweenTest {
 protected:
  // What happened and how far into the sequence it was.
  struct Event {
    std::string name;
    // Seconds into the sequence, as its Elapsed() gave them when the callback ran.
    float at;
  };
  // Holds its own copy of the sequence handle and asks it for the time when the callback fires,
  // not when it is made. That lets it be attached while the sequence is still being built.
  std::function<void()> Note(const std::string& name, const Sequence& s) {
    return [this, name, s] { events_.push_back({name, s.Elapsed()}); };
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Event& e : events_) out.push_back(e.name);
    return out;
  }
  // An event is due in the first frame that reaches its time.
  void ExpectAt(const std::string& name, float seconds) const {
    // Looks at the first event of that name and allows one frame of lateness plus rounding. For
    // 0.1 s at 60 frames a second, times from 0.0999 up to about 0.1168 pass. An event that was
    // never logged is a failure too.
    for (const Event& e : events_)
      if (e.name == name) {
        EXPECT_GE(e.at, seconds - 1e-4f) << name;
        EXPECT_LT(e.at, seconds + kFrame + 1e-4f) << name;
        return;
      }
    ADD_FAILURE() << name << " never happened";
  }
  // Tweens use OutQuad unless told otherwise; a linear one makes the position at a given frame
  // plain arithmetic.
  Tween Linear(Tween t) { return t.SetEase(Ease::Linear); }

  std::vector<Event> events_;
};

TEST_F(TweenSequenceTest, AppendJoinInsertIntervalsAndCallbacksLayOutOneTimeline) {
  pf::Transform& a = Make("a");
  pf::Transform& b = Make("b");
  pf::Transform& c = Make("c");
  pf::Transform& d = Make("d");
  Sequence s = Tweens::Sequence(a);
  const auto child = [&](const std::string& name, Tween t) {
    return t.OnStart(Note(name + " start", s)).OnComplete(Note(name + " complete", s));
  };
  s.Append(child("A", Tweens::MoveX(a, 1, 0.5f)))           // 0    .. 0.5
      .Join(child("B", Tweens::MoveX(b, 1, 0.25f)))         // 0    .. 0.25
      .AppendInterval(0.25f)                                // 0.5  .. 0.75
      .AppendCallback(Note("callback", s))                  // 0.75
      .Append(child("C", Tweens::MoveX(c, 1, 0.5f)))        // 0.75 .. 1.25
      .Insert(0.1f, child("D", Tweens::MoveX(d, 1, 0.1f)))  // 0.1  .. 0.2
      .OnComplete(Note("sequence complete", s));
  // The appended pieces alone add up: 0.5 + 0.25 + 0.5. B and D lie within A's stretch and the
  // callback has no length, so they add nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  // 90 frames are 1.5 s, past the end at 1.25 s.
  Step(90);

  EXPECT_EQ(Names(),
            (std::vector<std::string>{"A start", "B start", "D start", "D complete", "B complete", "A complete",
                                      "callback", "C start", "C complete", "sequence complete"}));
  ExpectAt("D start", 0.1f);
  ExpectAt("D complete", 0.2f);
  ExpectAt("B complete", 0.25f);
  ExpectAt("A complete", 0.5f);
  ExpectAt("callback", 0.75f);
  ExpectAt("C start", 0.75f);
  ExpectAt("sequence complete", 1.25f);
  for (pf::Transform* t : {&a, &b, &c, &d}) EXPECT_EQ(t->position().x, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, PrependAndPrependIntervalPushEverythingLater) {
  pf::Transform& a = Make("a");
  pf::Transform& b = Make("b");
  Sequence s = Tweens::Sequence(a);
  // Each prepend shifts what is already there: A moves from 0 to 0.25 with the interval, then to
  // 0.75 when B goes in front. InsertCallback takes an absolute time and shifts nothing, so "at
  // zero" shares time 0 with B and is reported after it.
  s.Append(Tweens::MoveX(a, 1, 0.5f).OnStart(Note("A", s)))
      .PrependInterval(0.25f)
      .Prepend(Tweens::MoveX(b, 1, 0.5f).OnStart(Note("B", s)))
      .InsertCallback(0, Note("at zero", s));
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  Step(80);
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", "at zero", "A"}));
  ExpectAt("B", 0);
  ExpectAt("at zero", 0);
  ExpectAt("A", 0.75f);
}

TEST_F(TweenSequenceTest, EachTweenStartsFromWhereTheOneBeforeLeftTheObject) {
  pf::Transform& hero = Make("hero");
  Sequence s = Tweens::Sequence(hero);
  // All three are made while hero stands at the origin, yet the last must run from (2, 3) back to
  // (0, 0). That works because a held tween reads its start value when its turn comes.
  s.Append(Linear(Tweens::MoveX(hero, 2, 0.5f)))
      .Append(Linear(Tweens::MoveY(hero, 3, 0.5f)))
      .Append(Linear(Tweens::Move(hero, {0, 0}, 0.5f)));
  Step(30);
  EXPECT_NEAR(hero.position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(hero.position().y, 0.0f, 1e-4f);
  // 0.75 s in all: the second tween is halfway, so y is 1.5 while x rests where the first one left
  // it.
  Step(15);
  EXPECT_NEAR(hero.position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(hero.position().y, 1.5f, 1e-3f);
  Step(45);
  EXPECT_EQ(hero.position(), (Vec2{0, 0}));
}

TEST_F(TweenSequenceTest, RestartLoopsReplayTheTimelineWithItsCallbacks) {
  pf::Transform& box = Make("box");
  int atStart = 0, atEnd = 0, steps = 0, completes = 0;
  Sequence s = Tweens::Sequence(box);
  s.InsertCallback(0, [&] { ++atStart; })
      .Append(Linear(Tweens::MoveX(box, 4, 0.5f)))
      .AppendCallback([&] { ++atEnd; })
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  // 0.75 s is 0.25 s into the second 0.5 s loop, so x is 2. The callback at time 0 has fired for
  // both loops, the one at the end just for the first.
  Step(45);  // the middle of the second loop
  EXPECT_NEAR(box.position().x, 2.0f, 1e-3f) << "the second loop starts again from the start value";
  EXPECT_EQ(atStart, 2);
  EXPECT_EQ(atEnd, 1);
  // Reaches 1.75 s, past the 1.5 s that three loops take. Each loop counts a step, the whole
  // sequence one completion.
  Step(60);
  EXPECT_EQ(box.position().x, 4.0f);
  EXPECT_EQ(atStart, 3);
  EXPECT_EQ(atEnd, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  pf::Transform& box = Make("box");
  std::vector<float> atZero;
  Sequence s = Tweens::Sequence(box);
  s.Append(Linear(Tweens::MoveX(box, 4, 0.5f)))
      .Append(Linear(Tweens::MoveY(box, 2, 0.5f)))
      .InsertCallback(0, [&] { atZero.push_back(box.position().x); })
      .SetLoops(2, LoopType::Yoyo);
  Step(60);
  EXPECT_NEAR(box.position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(box.position().y, 2.0f, 1e-4f);
  // Backwards, the timeline stands at 0.75 s here: y has come down from 2 to 1 and x has not begun
  // to return.
  Step(15);  // 1.25 s: back through the second tween first
  EXPECT_NEAR(box.position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(box.position().y, 1.0f, 1e-3f);
  Step(30);  // 1.75 s: the timeline stands at 0.25
  EXPECT_NEAR(box.position().x, 2.0f, 1e-3f);
  EXPECT_EQ(box.position().y, 0.0f);
  // 125 frames in all, just past the 2 s of both loops, so the way back reaches time 0 and crosses
  // the callback there a second time.
  Step(20);
  EXPECT_EQ(box.position(), (Vec2{0, 0}));
  EXPECT_EQ(atZero.size(), 2u) << "crossed at the start and again on the way back";
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, KillingTheSequenceKillsWhatItHoldsWhereItStands) {
  pf::Transform& a = Make("a");
  pf::Transform& b = Make("b");
  int childCompletes = 0, kills = 0, callbacks = 0;
  Tween first = Linear(Tweens::MoveX(a, 1, 0.5f)).OnComplete([&] { ++childCompletes; });
  Tween second = Linear(Tweens::MoveX(b, 1, 0.5f)).OnComplete([&] { ++childCompletes; });
  Sequence s = Tweens::Sequence(a);
  s.Append(first).AppendCallback([&] { ++callbacks; }).Append(second).OnKill([&] { ++kills; });
  // A quarter of a second: a is halfway through its move, and the second tween has not had its
  // turn.
  Step(15);
  // Ends both held tweens, the one not yet started included, and calls the sequence's own OnKill.
  // Nothing completes, so a stays at 0.5, b at 0, and the callback between them never fires.
  s.Kill();
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(kills, 1);
  Step(60);
  EXPECT_NEAR(a.position().x, 0.5f, 1e-4f);
  EXPECT_EQ(b.position().x, 0.0f);
  EXPECT_EQ(childCompletes, 0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(tweens_->ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, KillWithCompletePlaysOutTheRestOfTheTimelineAtOnce) {
  pf::Transform& a = Make("a");
  pf::Transform& b = Make("b");
  int childCompletes = 0, callbacks = 0, completes = 0;
  Sequence s = Tweens::Sequence(a);
  s.Append(Tweens::MoveX(a, 1, 0.5f).OnComplete([&] { ++childCompletes; }))
      .AppendCallback([&] { ++callbacks; })
      .Append(Tweens::MoveX(b, 1, 0.5f).OnComplete([&] { ++childCompletes; }))
      .OnComplete([&] { ++completes; });
  Step(15);
  // No frame is stepped after this: both moves, the callback between them and the completions have
  // to happen inside the call, from 0.25 s to the end.
  s.Kill(true);
  EXPECT_EQ(a.position().x, 1.0f);
  EXPECT_EQ(b.position().x, 1.0f);
  EXPECT_EQ(childCompletes, 2);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, AHeldTweenWhoseTargetIsDestroyedDropsOutAndTheRestPlaysOn) {
  pf::Transform& owner = Make("owner");
  pf::Transform& doomed = Make("doomed");
  pf::Transform& other = Make("other");
  int doomedCalls = 0, completes = 0;
  // Both callbacks share one counter, so any call at all after the target's destruction shows.
  Tween gone = Tweens::MoveX(doomed, 1, 0.5f).OnUpdate([&] { ++doomedCalls; }).OnComplete([&] { ++doomedCalls; });
  Tween killed = Tweens::MoveY(other, 5, 0.5f);
  Sequence s = Tweens::Sequence(owner);
  s.Append(gone).Join(killed).Append(Tweens::MoveX(other, 2, 0.5f)).OnComplete([&] { ++completes; });
  Step(10);
  const int callsBefore = doomedCalls;
  world().Destroy(doomed.gameObject());
  killed.Kill();  // a held tween killed on its own leaves the sequence too
  // Read after the kill; an exact match later proves that the killed tween wrote nothing more,
  // although its target is alive and moved in x by the last tween.
  const float y = other.position().y;
  // 70 frames in all, past the 1 s timeline. The time held for the dropped tweens does not stop
  // the last one from running or the sequence from completing.
  Step(60);
  EXPECT_EQ(doomedCalls, callsBefore);
  EXPECT_EQ(other.position(), (Vec2{2, y}));
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, ASequenceWhoseOwnerIsDestroyedDiesQuietlyWithWhatItHolds) {
  pf::Transform& owner = Make("owner");
  pf::Transform& box = Make("box");
  int calls = 0;
  Tween child = Tweens::MoveX(box, 1, 1).OnComplete([&] { ++calls; });
  Sequence s = Tweens::Sequence(owner);
  // One counter serves the child's and the sequence's callbacks, OnKill included. Unlike an
  // explicit Kill(), the owner's destruction calls none of them, and the child ends even though
  // its own target lives on.
  s.Append(child).AppendCallback([&] { ++calls; }).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  Step(10);
  world().Destroy(owner.gameObject());
  Step(120);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(child.IsActive());
  EXPECT_EQ(tweens_->ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, SequencesNestAndPauseAndRunOnRealTimeAsOne) {
  pf::Transform& box = Make("box");
  Sequence inner = Tweens::Sequence(box);
  inner.Append(Linear(Tweens::MoveX(box, 1, 0.25f))).Append(Linear(Tweens::MoveY(box, 1, 0.25f)));
  Sequence outer = Tweens::Sequence(box);
  // SetUpdate(true) is given to the outer sequence alone, and the inner one follows it: with the
  // time scale at 0 below, both still move. The lengths are 0.25 + 0.5 + 0.5 = 1.25 s.
  outer.AppendInterval(0.25f).Append(inner).Append(Linear(Tweens::Move(box, {0, 0}, 0.5f))).SetUpdate(true);
  EXPECT_FLOAT_EQ(outer.Duration(), 1.25f);
  engine_->time().timeScale = 0;
  Step(30);  // 0.5 s: the inner sequence has just finished its first move
  EXPECT_NEAR(box.position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(box.position().y, 0.0f, 1e-3f);
  outer.Pause();
  Step(30);
  EXPECT_NEAR(box.position().x, 1.0f, 1e-3f);
  outer.Play();
  // The paused frames did not count, so this reaches 0.75 s, the end of the inner sequence, and
  // the next 30 frames reach 1.25 s.
  Step(15);
  EXPECT_EQ(box.position(), (Vec2{1, 1}));
  Step(30);
  EXPECT_EQ(box.position(), (Vec2{0, 0}));
}

}  // namespace
