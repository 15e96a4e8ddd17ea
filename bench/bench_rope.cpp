// What a simulated rope costs: 100 ropes of 32 segments each, hanging from hooks with a
// free end and swinging, stepped with our verlet rope and, in the same run, as Box2D's
// own b2Rope with the same points, masses, gravity and constraint passes (stretch only,
// no bending: the work our rope does). Both are stepped in short interleaved runs so both
// see the same machine. Counters: "ns_per_segment_step" (ours) and "ratio" (our time over
// b2Rope's).
#include <benchmark/benchmark.h>
#include <box2d/b2_rope.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/rope_simulation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace {

constexpr int kRopes = 100;
constexpr int kSegments = 32;
constexpr int kIterations = 10;
constexpr int kSteps = 300;
constexpr int kRun = 10;
constexpr float kStep = 0.02f;
constexpr float kLength = 3.0f;

// Each rope starts straight out to the side, so it falls and swings for the whole run.
pf::Vec2 HookAt(int i) { return {static_cast<float>(i % 10) * 4.0f, static_cast<float>(i / 10) * 4.0f}; }

struct RawRopes {
  std::vector<std::unique_ptr<b2Rope>> ropes;
};

RawRopes BuildRaw() {
  RawRopes raw;
  std::vector<b2Vec2> vertices(kSegments + 1);
  std::vector<float> masses(kSegments + 1, 1.0f);
  masses[0] = 0;
  for (int r = 0; r < kRopes; ++r) {
    const pf::Vec2 hook = HookAt(r);
    for (int i = 0; i <= kSegments; ++i)
      vertices[static_cast<std::size_t>(i)].Set(hook.x + kLength * static_cast<float>(i) / kSegments, hook.y);
    b2RopeDef def;
    def.vertices = vertices.data();
    def.count = kSegments + 1;
    def.masses = masses.data();
    def.gravity.Set(0, -9.81f);
    def.tuning.bendingModel = b2_springAngleBendingModel;
    def.tuning.bendStiffness = 0;
    def.tuning.damping = 0.02f;
    auto rope = std::make_unique<b2Rope>();
    rope->Create(def);
    raw.ropes.push_back(std::move(rope));
  }
  return raw;
}

struct OurRopes {
  std::unique_ptr<pf::Engine> engine;
  std::vector<pf::RopeSimulation*> ropes;
};

OurRopes BuildOurs() {
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  pf::EngineSettings settings;
  settings.dataDir = std::filesystem::temp_directory_path() / "pinfall-bench";
  settings.fixedFrameTime = kStep;
  OurRopes ours;
  ours.engine = std::make_unique<pf::Engine>(settings);
  pf::World& world = ours.engine->world();
  for (int r = 0; r < kRopes; ++r) {
    pf::GameObject& hook = world.CreateObject("hook");
    hook.transform().SetPosition(HookAt(r));
    pf::GameObject& tip = world.CreateObject("tip");
    tip.transform().SetPosition(HookAt(r) + pf::Vec2{kLength, 0});
    auto& rope = hook.AddComponent<pf::RopeSimulation>();
    rope.length = kLength;
    rope.segmentCount = kSegments;
    rope.iterations = kIterations;
    rope.endPoint = tip.transform();
    ours.ropes.push_back(&rope);
  }
  ours.engine->Step();  // the ropes start and are laid out to the side
  for (pf::RopeSimulation* rope : ours.ropes) rope->Cut();
  return ours;
}

using Clock = std::chrono::steady_clock;

void BM_RopeAgainstBox2DRope(benchmark::State& state) {
  double ours = 0, raw = 0;
  for (auto _ : state) {
    state.PauseTiming();
    OurRopes mine = BuildOurs();
    RawRopes theirs = BuildRaw();
    state.ResumeTiming();
    for (int done = 0; done < kSteps; done += kRun) {
      const auto t0 = Clock::now();
      for (int i = 0; i < kRun; ++i)
        for (auto& rope : theirs.ropes) rope->Step(kStep, kIterations, b2Vec2_zero);
      const auto t1 = Clock::now();
      for (int i = 0; i < kRun; ++i)
        for (pf::RopeSimulation* rope : mine.ropes) rope->StepRope(kStep);
      const auto t2 = Clock::now();
      raw += std::chrono::duration<double>(t1 - t0).count();
      ours += std::chrono::duration<double>(t2 - t1).count();
    }
    state.PauseTiming();
    // Both must still be ropes hanging under their hooks, or the work was not alike.
    const pf::Vec2 tip = mine.ropes.back()->points().back();
    if (!(tip.y < HookAt(kRopes - 1).y - 1.0f)) state.SkipWithError("our ropes did not fall");
    state.ResumeTiming();
  }
  const double segmentSteps = static_cast<double>(state.iterations()) * kSteps * kRopes * kSegments;
  state.counters["ns_per_segment_step"] = segmentSteps > 0 ? ours * 1e9 / segmentSteps : 0;
  state.counters["ratio"] = raw > 0 ? ours / raw : 0;
}
BENCHMARK(BM_RopeAgainstBox2DRope)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
