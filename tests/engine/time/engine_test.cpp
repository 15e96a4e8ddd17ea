/*
 * Checks the engine's frame loop: the order of its phases, fixed steps under a changing time
 * scale, repeating timers, and the seeded random numbers. For the phase order, probe behaviours
 * and a probe system write a word per call into one shared journal, reached through a global
 * pointer that the fixture sets before each test and clears after the engine is gone. Tests move
 * time by whole frames of 1/60 s, so the expected counts are exact.
 */
#include "engine/time/engine.h"

#include <string>
#include <vector>

#include "engine/routine/routine_scheduler.h"
#include "engine/time/timer_scheduler.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

// Not owned: it points at the running fixture's journal_, and is null between tests.
std::vector<std::string>* gJournal = nullptr;

class PhaseProbe : public Behaviour {
 public:
  void OnStart() override {
    gJournal->push_back("start");
    StartRoutine(Loop());
  }
  void OnFixedUpdate() override { gJournal->push_back("fixed"); }
  void OnUpdate() override { gJournal->push_back("update"); }
  void OnLateUpdate() override { gJournal->push_back("late"); }
  // Waits before its first entry, so "routine" is written from the frame after the start onwards
  // and never in the frame that starts it.
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      gJournal->push_back("routine");
    }
  }
};

class SystemProbe : public EngineSystem {
 public:
  void FixedStep(float) override { gJournal->push_back("physics"); }
  void ProcessInput() override { gJournal->push_back("input"); }
  void Animate(float, float) override { gJournal->push_back("tweens"); }
  void Render() override { gJournal->push_back("render"); }
};

class EngineTest : public test::TestEngine {
 protected:
  void SetUp() override { gJournal = &journal_; }
  void TearDown() override {
    // The engine is destroyed while gJournal still points at a live journal, so a probe called
    // during its destruction would have somewhere to write.
    engine_.reset();
    gJournal = nullptr;
  }
  std::vector<std::string> journal_;
};

TEST_F(EngineTest, OneFrameRunsThePhasesInTheDocumentedOrder) {
  engine().AddSystem(std::make_unique<SystemProbe>());
  GameObject& o = world().CreateObject("probe");
  o.AddComponent<PhaseProbe>();
  o.AddComponent<PhaseProbe>().Invoke([] { gJournal->push_back("timer"); }, 0.0f);
  Step();  // 1/60 s: no fixed step yet
  // Drops the first frame's entries, among them the two starts and the zero-delay timer, so that
  // the list below describes one ordinary frame.
  journal_.clear();
  engine().RequestRender();
  Step();  // 2/60 s: one fixed step is due
  // Two PhaseProbes double each behaviour entry, while the system's entries come once. Both probes
  // finish a phase before the next one begins, as in "fixed", "fixed", "physics".
  EXPECT_EQ(journal_, (std::vector<std::string>{"fixed", "fixed", "physics", "input", "update", "update", "routine",
                                                "routine", "tweens", "late", "late", "render"}));
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  engine().StepFrames(60);
  // 60 frames make 1 s, which holds 50 fixed steps of 0.02 s. Later, 60 frames at half speed add
  // 0.5 s, so 25 more steps give 75.
  EXPECT_EQ(engine().time().fixedStepCount, 50);
  engine().time().timeScale = 0;
  engine().StepFrames(60);
  EXPECT_EQ(engine().time().fixedStepCount, 50);
  EXPECT_NEAR(engine().time().time, 1.0, 1e-9);
  EXPECT_NEAR(engine().time().unscaledTime, 2.0, 1e-9);
  engine().time().timeScale = 0.5f;
  engine().StepFrames(60);
  EXPECT_EQ(engine().time().fixedStepCount, 75);
}

class Ticker : public Behaviour {};

TEST_F(EngineTest, RepeatingTimersFireOnScheduleUntilCancelledOrTheirOwnerGoes) {
  Ticker& t = world().CreateObject("t").AddComponent<Ticker>();
  int calls = 0;
  // First call at 0.5 s, then every 0.25 s: one call by 0.5 s, and those at 0.75 s and 1.0 s bring
  // it to three.
  TimerHandle h = t.InvokeRepeating([&] { ++calls; }, 0.5f, 0.25f);
  engine().StepSeconds(0.5);
  EXPECT_EQ(calls, 1);
  engine().StepSeconds(0.5);
  EXPECT_EQ(calls, 3);
  t.CancelInvoke(h);
  engine().StepSeconds(1);
  EXPECT_EQ(calls, 3);

  t.InvokeRepeating([&] { ++calls; }, 0, 0.1f);
  world().Destroy(t.gameObject());
  engine().StepSeconds(1);
  // Destroying the owner leaves room for at most one more call on top of the three, where a living
  // timer would have made about ten in that second.
  EXPECT_LE(calls, 4);
  EXPECT_EQ(engine().timers().pendingCount(), 0u);
}

TEST_F(EngineTest, TwoRunsWithTheSameSeedDrawTheSameNumbers) {
  // Each call builds its own generator, so equal lists mean that the seed alone decides the
  // numbers, for floats and integers alike.
  auto draws = [](std::uint64_t seed) {
    Random r(seed);
    std::vector<float> out;
    for (int i = 0; i < 5; ++i) out.push_back(r.Range(-1.0f, 1.0f));
    out.push_back(static_cast<float>(r.Range(0, 7)));
    return out;
  };
  EXPECT_EQ(draws(42), draws(42));
  EXPECT_NE(draws(42), draws(43));
  Random r(9);
  for (int i = 0; i < 1000; ++i) {
    // The upper bound of the integer range is excluded: 3, 4 and 5 may come, 6 may not.
    const int v = r.Range(3, 6);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 6);
  }
}

}  // namespace
}  // namespace pf
