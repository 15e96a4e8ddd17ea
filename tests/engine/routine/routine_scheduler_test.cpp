/*
 * Checks when the scheduler starts, resumes and ends coroutine routines owned by a Behaviour.
 * Runner's routines write a mark with the frame number into its journal at each point they reach;
 * the tests start them through StartRoutine, advance frames with Step and compare the journal.
 * Time runs at 60 frames a second here, so frame numbers convert directly to seconds. Where a
 * routine must be gone, runningCount() shows that the scheduler has dropped it too.
 */
#include "engine/routine/routine_scheduler.h"

#include <string>
#include <vector>

#include "tests/support/test_engine.h"

namespace pf {
namespace {

// Routines under test write what they reach, with the frame number, into a journal.
class Runner : public Behaviour {
 public:
  std::vector<std::string> journal;

  // Entries read "what@frame", such as "b@1"; Count relies on the "@" as separator.
  void Mark(const std::string& what) { journal.push_back(what + "@" + std::to_string(engine().time().frameCount)); }

  // The waits run one after the other: the real one starts counting only once the scaled one has
  // ended.
  Routine Waits(float scaled, float real) {
    Mark("begin");
    co_await Wait(scaled);
    Mark("scaled");
    co_await WaitRealtime(real);
    Mark("real");
  }
  Routine Frames() {
    Mark("a");
    co_await NextFrame();
    Mark("b");
    co_await NextFrame();
    Mark("c");
  }
  Routine Inner() {
    Mark("inner-begin");
    co_await NextFrame();
    Mark("inner-end");
  }
  Routine Outer() {
    Mark("outer-begin");
    co_await Inner();
    Mark("outer-end");
  }
  // Has no end of its own, so it goes on until something stops it. It marks before it waits, so
  // starting it already adds one tick.
  Routine Forever() {
    for (;;) {
      Mark("tick");
      co_await NextFrame();
    }
  }
  Routine StopsItself() {
    Mark("before");
    // This is called from inside the running body, which carries on to the next co_await and is
    // not resumed from there.
    StopAllRoutines();
    co_await NextFrame();
    Mark("never");
  }
  bool flag = false;
  Routine UntilFlag() {
    co_await WaitUntil([this] { return flag; });
    Mark("flag");
  }
  Routine FixedSteps() {
    co_await NextFixedStep();
    Mark("fixed");
  }
  int Count(const std::string& prefix) const {
    // rfind with position 0 matches only at the start of the entry, and the added "@" keeps
    // "inner" from counting "inner-begin".
    return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                          [&](const std::string& e) { return e.rfind(prefix + "@", 0) == 0; }));
  }
};

class RoutineTest : public test::TestEngine {
 protected:
  // Creates the object on first use and then returns the same component, so one journal lasts for
  // the whole test.
  Runner& runner() {
    if (!runner_) runner_ = &world().CreateObject("runner").AddComponent<Runner>();
    return *runner_;
  }
  Runner* runner_ = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitAndResumesOneFrameAtATime) {
  runner().StartRoutine(runner().Frames());
  EXPECT_EQ(runner().journal, (std::vector<std::string>{"a@0"}));
  // Two steps finish the routine; the third shows that nothing more is written.
  Step(3);
  EXPECT_EQ(runner().journal, (std::vector<std::string>{"a@0", "b@1", "c@2"}));
  EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroWhileRealWaitRuns) {
  runner().StartRoutine(runner().Waits(0.5f, 0.5f));
  Step(30);  // exactly 0.5 s
  EXPECT_EQ(runner().journal.back(), "scaled@30");
  engine().time().timeScale = 0;
  // The real wait began at frame 30, so 30 frames later it ends at 60, although scaled time stood
  // still throughout.
  Step(30);
  EXPECT_EQ(runner().journal.back(), "real@60");

  runner().journal.clear();
  runner().StartRoutine(runner().Waits(0.5f, 0.5f));
  Step(120);
  EXPECT_EQ(runner().journal, (std::vector<std::string>{"begin@60"}));  // frozen
  engine().time().timeScale = 2;
  // Frames 61 to 180 added no scaled time. From 180, 15 frames at double scale make 15/60 * 2 =
  // 0.5 s, hence frame 195.
  Step(15);  // 0.25 s real is 0.5 s scaled
  EXPECT_EQ(runner().journal.back(), "scaled@195");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEndFirst) {
  runner().StartRoutine(runner().Outer());
  Step(2);
  // Inner starts in Outer's own frame, and Outer goes on in the frame where Inner ends, so
  // awaiting a routine costs no extra frame.
  EXPECT_EQ(runner().journal,
            (std::vector<std::string>{"outer-begin@0", "inner-begin@0", "inner-end@1", "outer-end@1"}));
}

TEST_F(RoutineTest, StopRoutineEndsOneAndStopAllEndsEvery) {
  RoutineHandle first = runner().StartRoutine(runner().Forever());
  runner().StartRoutine(runner().Forever());
  Step();
  // Two ticks from the starts and two from the step; after one routine is stopped, the next step
  // adds only one.
  EXPECT_EQ(runner().Count("tick"), 4);
  runner().StopRoutine(first);
  runner().StopRoutine(first);  // a stale handle does nothing
  Step();
  EXPECT_EQ(runner().Count("tick"), 5);
  runner().StopAllRoutines();
  Step(3);
  EXPECT_EQ(runner().Count("tick"), 5);
  EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatStopsItselfDoesNotResume) {
  runner().StartRoutine(runner().StopsItself());
  Step(3);
  EXPECT_EQ(runner().journal, (std::vector<std::string>{"before@0"}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheirBehaviourIsDisabledDeactivatedOrDestroyed) {
  runner().StartRoutine(runner().Forever());
  runner().SetEnabled(false);
  // Enabling again does not revive the routine, so the count stays at the one tick from its start.
  runner().SetEnabled(true);
  Step(2);
  EXPECT_EQ(runner().Count("tick"), 1);

  runner().StartRoutine(runner().Forever());
  runner().gameObject().SetActive(false);
  // Read without a Step in between: deactivation drops the routine at once.
  EXPECT_EQ(engine().routines().runningCount(), 0u);
  runner().gameObject().SetActive(true);

  runner().StartRoutine(runner().Forever());
  world().Destroy(runner().gameObject());
  Step();
  EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveBehaviourIsRefusedWithALogLine) {
  LogCapture log;
  runner().SetEnabled(false);
  EXPECT_FALSE(runner().StartRoutine(runner().Forever()));
  EXPECT_TRUE(log.Contains("cannot start a routine"));
  // Forever() was called to make the argument, yet left no tick: its body first runs inside
  // StartRoutine, which refused it.
  EXPECT_TRUE(runner().journal.empty());
}

TEST_F(RoutineTest, PredicateAndFixedStepWaits) {
  runner().StartRoutine(runner().UntilFlag());
  Step(5);
  EXPECT_EQ(runner().Count("flag"), 0);
  // Set after frame 5, so the predicate first sees it in frame 6.
  runner().flag = true;
  Step();
  EXPECT_EQ(runner().journal.back(), "flag@6");

  engine().time().timeScale = 0;
  runner().StartRoutine(runner().FixedSteps());
  Step(10);
  EXPECT_EQ(runner().Count("fixed"), 0);  // no fixed steps while frozen
  engine().time().timeScale = 1;
  Step(2);
  // The routine waits for one fixed step and ends, so further steps cannot raise the count above
  // 1.
  EXPECT_EQ(runner().Count("fixed"), 1);
}

}  // namespace
}  // namespace pf
