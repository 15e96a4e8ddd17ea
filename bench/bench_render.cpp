// Drawing cost of a busy level: 2 000 sprites of the starter art spread over a portrait
// view, drawn headless into 540 x 960 pixels. Reported per sprite, for building the draw
// list alone and for building and rasterizing it, with the share the list building takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace {

constexpr int kSprites = 2000;

// Builds the scene both benchmarks draw. The engine owns the render system, so render is valid
// only as long as engine is.
struct Scene {
  std::unique_ptr<pf::Engine> engine;
  pf::RenderSystem* render = nullptr;

  Scene() {
    pf::Log::SetStderrLevel(pf::LogLevel::Error);
    pf::EngineSettings es;
    es.dataDir = std::filesystem::temp_directory_path() / "pinfall-bench-render";
    engine = std::make_unique<pf::Engine>(es);
    const std::filesystem::path assets = PINFALL_SOURCE_ASSETS;
    pf::RenderSettings rs;
    rs.artDir = assets / "art";
    rs.fontDir = assets / "fonts";
    render = &engine->AddSystem(std::make_unique<pf::RenderSystem>(*engine, rs));
    engine->world().CreateObject("camera").AddComponent<pf::Camera>();
    const char* names[] = {"coin", "box_wood", "rock_ball", "lava_dot", "water_dot", "stone", "gem", "spikes"};
    // The fixed seed gives both benchmarks the same layout, so their figures describe the same
    // picture.
    pf::Random random(7);
    for (int i = 0; i < kSprites; ++i) {
      pf::GameObject& o = engine->world().CreateObject("sprite");
      o.transform().SetPosition({random.Range(-3.4f, 3.4f), random.Range(-6.2f, 6.2f)});
      o.transform().SetLocalRotation(random.Range(0.0f, 360.0f));
      o.transform().SetLocalScale({0.6f, 0.6f});
      auto& r = o.AddComponent<pf::SpriteRenderer>();
      // Eight names against five orders share no factor, so all 40 pairings occur, 50 sprites
      // each. Sprite 9, for example, gets names[1] with order 4.
      r.sprite = names[i % 8];
      r.order = i % 5;
    }
    render->Render();  // warm: names resolved, buffers grown
  }
};

void BM_RenderBuildDrawList2000Sprites(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.render->Collect();
    // The sorted order is requested inside the loop, so whatever sorting that call does is timed
    // as part of building the list.
    benchmark::DoNotOptimize(scene.render->drawList().SortedOrder().data());
  }
  // The invariant rate multiplies 2000 by the iteration count and the inversion turns it into
  // seconds per sprite: an iteration of 1 ms reads as 500 ns.
  state.counters["per_sprite"] =
      benchmark::Counter(kSprites, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderBuildDrawList2000Sprites)->Unit(benchmark::kMicrosecond);

void BM_RenderBuildAndDraw2000Sprites(benchmark::State& state) {
  Scene scene;
  // total runs from t0 to t2 and so includes collect; list_share is a part of the whole, for
  // example 2 ms of 8 ms gives 0.25.
  double collect = 0, total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    scene.render->Collect();
    const auto t1 = std::chrono::steady_clock::now();
    scene.render->Execute();
    const auto t2 = std::chrono::steady_clock::now();
    collect += std::chrono::duration<double>(t1 - t0).count();
    total += std::chrono::duration<double>(t2 - t0).count();
  }
  state.counters["per_sprite"] =
      benchmark::Counter(kSprites, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["list_share"] = total > 0 ? collect / total : 0;
  // Read once after the loop, not summed over the iterations.
  state.counters["fills"] = static_cast<double>(scene.render->stats().fills);
}
BENCHMARK(BM_RenderBuildAndDraw2000Sprites)->Unit(benchmark::kMillisecond);

}  // namespace
