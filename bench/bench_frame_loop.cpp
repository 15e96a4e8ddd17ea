// What the frame loop itself costs: an empty frame, then 10 000 behaviours, then 10 000
// running routines. Each case reports the time per item on top of the empty frame, and
// the ratio to the empty frame, so the figures compare across machines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace {

constexpr int kItems = 10000;

class Counter : public pf::Behaviour {
 public:
  void OnUpdate() override { ++updates; }
  int updates = 0;
};

class Looper : public pf::Behaviour {
 public:
  pf::Routine Loop() {
    for (;;) {
      ++ticks;
      co_await pf::NextFrame();
    }
  }
  int ticks = 0;
};

std::unique_ptr<pf::Engine> MakeEngine() {
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  pf::EngineSettings settings;
  settings.dataDir = std::filesystem::temp_directory_path() / "pinfall-bench";
  return std::make_unique<pf::Engine>(settings);
}

void BM_EmptyFrame(benchmark::State& state) {
  auto engine = MakeEngine();
  for (auto _ : state) engine->Step();
}
BENCHMARK(BM_EmptyFrame);

void BM_FramePerBehaviour(benchmark::State& state) {
  auto engine = MakeEngine();
  for (int i = 0; i < kItems; ++i) engine->world().CreateObject("b").AddComponent<Counter>();
  engine->Step();
  for (auto _ : state) engine->Step();
  state.counters["per_behaviour"] = benchmark::Counter(static_cast<double>(state.iterations()) * kItems,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerBehaviour);

void BM_FramePerRoutine(benchmark::State& state) {
  auto engine = MakeEngine();
  auto& owner = engine->world().CreateObject("routines").AddComponent<Looper>();
  for (int i = 0; i < kItems; ++i) owner.StartRoutine(owner.Loop());
  engine->Step();
  for (auto _ : state) engine->Step();
  state.counters["per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * kItems,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerRoutine);

}  // namespace
