// What running tweens add to a frame: 10 000 objects whose positions are tweened, against
// the same 10 000 objects standing still. Reported per tween, and as the ratio of the
// two frames measured in the same run, so the figures compare across machines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kObjects = 10000;

std::unique_ptr<pf::Engine> MakeEngine() {
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  pf::EngineSettings settings;
  settings.dataDir = std::filesystem::temp_directory_path() / "pinfall-bench";
  auto engine = std::make_unique<pf::Engine>(settings);
  engine->AddSystem(std::make_unique<pf::TweenManager>(*engine));
  return engine;
}

std::vector<pf::Transform*> MakeObjects(pf::Engine& engine) {
  std::vector<pf::Transform*> out;
  out.reserve(kObjects);
  for (int i = 0; i < kObjects; ++i) {
    pf::GameObject& o = engine.world().CreateObject("box");
    o.transform().SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100)});
    out.push_back(&o.transform());
  }
  return out;
}

// Seconds per frame over `frames` frames.
double TimeFrames(pf::Engine& engine, int frames) {
  const auto start = std::chrono::steady_clock::now();
  engine.StepFrames(frames);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_FrameWithoutTweens(benchmark::State& state) {
  auto engine = MakeEngine();
  MakeObjects(*engine);
  engine->Step();
  for (auto _ : state) engine->Step();
  state.counters["objects"] = kObjects;
}
BENCHMARK(BM_FrameWithoutTweens);

// Every object moves back and forth forever (default ease), so all 10 000 tweens stay
// alive and move every frame. The frame without tweens is measured in the same run, on
// the same objects, once the tweens are killed.
void BM_FramePerTween(benchmark::State& state) {
  auto engine = MakeEngine();
  std::vector<pf::Transform*> objects = MakeObjects(*engine);
  for (pf::Transform* t : objects)
    pf::Tweens::Move(*t, t->position() + pf::Vec2{0.5f, 1.0f}, 1.3f).SetLoops(-1, pf::LoopType::Yoyo);
  engine->Step();

  double withTweens = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine->Step();
    withTweens += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const auto iterations = static_cast<double>(state.iterations());
  withTweens /= iterations;

  // After the timed loop: not part of Google Benchmark's own figure.
  pf::TweenManager::Of(*engine).KillAll();
  engine->Step();
  const double withoutTweens = TimeFrames(*engine, 2000);

  state.counters["per_tween"] =
      benchmark::Counter(iterations * kObjects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["extra_ns_per_tween"] = (withTweens - withoutTweens) / kObjects * 1e9;
  state.counters["ratio_to_frame_without_tweens"] = withTweens / withoutTweens;
}
BENCHMARK(BM_FramePerTween);

// The game's habit at scale: every frame, a tenth of the objects get a new command that
// kills their running tween and starts another from where they stand. Shows the pool
// reuse (no growth, no allocation but the callbacks') next to the steady frame.
void BM_FrameRestartingATenthOfTheTweens(benchmark::State& state) {
  auto engine = MakeEngine();
  std::vector<pf::Transform*> objects = MakeObjects(*engine);
  std::vector<pf::Tween> handles;
  handles.reserve(objects.size());
  for (pf::Transform* t : objects) handles.push_back(pf::Tweens::MoveX(*t, t->position().x + 1, 1.0f));
  engine->Step();
  std::size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < kObjects / 10; ++i, next = (next + 1) % objects.size()) {
      handles[next].Kill();
      pf::Transform& t = *objects[next];
      handles[next] = pf::Tweens::MoveX(t, t.position().x + 1, 1.0f).SetEase(pf::Ease::Linear);
    }
    engine->Step();
  }
  state.counters["pool_slots"] = pf::TweenManager::Of(*engine).Capacity();
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameRestartingATenthOfTheTweens);

}  // namespace
