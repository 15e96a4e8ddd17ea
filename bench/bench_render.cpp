// Drawing cost of a busy level: 2 000 sprites of the starter art spread over a portrait
// view, drawn headless into 540 x 960 pixels. Reported per sprite, for building the draw
// list alone and for building and rasterizing it, with the share the list building takes.
// Then the heaviest shipped level as it plays, through the full rasterizer and the layer
// cache.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/level_start.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/replay_player.h"
#include "engine/input/replay_script.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/runtime_setup.h"

namespace {

constexpr int kSprites = 2000;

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
    rs.cacheLayers = false;  // the same list every time: this measures the rasterizer itself
    render = &engine->AddSystem(std::make_unique<pf::RenderSystem>(*engine, rs));
    engine->world().CreateObject("camera").AddComponent<pf::Camera>();
    const char* names[] = {"coin", "box_wood", "rock_ball", "lava_dot", "water_dot", "stone", "gem", "spikes"};
    pf::Random random(7);
    for (int i = 0; i < kSprites; ++i) {
      pf::GameObject& o = engine->world().CreateObject("sprite");
      o.transform().SetPosition({random.Range(-3.4f, 3.4f), random.Range(-6.2f, 6.2f)});
      o.transform().SetLocalRotation(random.Range(0.0f, 360.0f));
      o.transform().SetLocalScale({0.6f, 0.6f});
      auto& r = o.AddComponent<pf::SpriteRenderer>();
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

// A shipped level played from its start by its own solution, each frame drawn twice from
// the same draw list: through the layer cache, and in full through the rasterizer (into
// a picture of its own, so the cache never sees it). Each case reports its own
// milliseconds per frame and the ratio of the full path over the cached one, both
// measured in the same loop on the same frames, so the ratio holds across machines.
namespace {

// The shipped level that costs the most to draw in full (mean per frame, measured with
// `--stats --draw-every-frame` and the cache off).
constexpr int kHeaviestLevel = 6;
// Frames of play before the level starts over (its solution is done well before).
constexpr int kPlayFrames = 420;

struct LevelScene {
  std::unique_ptr<pf::Engine> engine;
  pf::RenderSystem* render = nullptr;

  LevelScene(int width, int height) {
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
    const std::filesystem::path assets = PINFALL_SOURCE_ASSETS;
    pf::Paths::SetAssetsDir(assets);
    pf::EngineSettings es;
    es.headless = true;
    es.durableSaves = false;
    es.dataDir = std::filesystem::temp_directory_path() / "pinfall-bench-level";
    std::filesystem::remove_all(es.dataDir);
    pf::Paths::SetDataDir(es.dataDir);
    engine = std::make_unique<pf::Engine>(es);
    pf::RenderSettings rs;
    rs.width = width;
    rs.height = height;
    pinfall::InstallRuntime(*engine, rs);
    render = engine->GetSystem<pf::RenderSystem>();
    engine->world().LoadSceneNow("LoadingGame");
    pinfall::ChooseStartLevel(kHeaviestLevel);
    const std::string scene = pinfall::GameConfig::LevelSceneName(kHeaviestLevel);
    for (int i = 0; i < 60 * 20 && engine->world().activeScene().name() != scene; ++i) engine->Step();
    pf::ReplayLoadResult moves = pf::LoadReplay(assets / "solutions" / (scene + ".jsonl"));
    if (pf::Input* input = pf::Input::Find(*engine); input && moves.ok)
      input->SetReplay(std::make_unique<pf::ReplayPlayer>(std::move(moves.script)));
  }
};

void BM_RenderLevelFrame(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  const int width = static_cast<int>(state.range(1));
  const int height = width * 16 / 9;
  std::unique_ptr<LevelScene> level;
  pf::PixelBuffer reference;
  int frame = kPlayFrames;
  double fullSeconds = 0, cachedSeconds = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    if (frame == kPlayFrames) {
      state.PauseTiming();
      level.reset();
      level = std::make_unique<LevelScene>(width, height);
      frame = 0;
      state.ResumeTiming();
    }
    level->engine->Step();
    const auto t0 = Clock::now();
    level->render->Collect();
    const auto t1 = Clock::now();
    level->render->Execute();
    const auto t2 = Clock::now();
    level->render->ExecuteFullInto(reference);
    const auto t3 = Clock::now();
    const double collect = std::chrono::duration<double>(t1 - t0).count();
    const double a = collect + std::chrono::duration<double>(t3 - t2).count();
    const double b = collect + std::chrono::duration<double>(t2 - t1).count();
    fullSeconds += a;
    cachedSeconds += b;
    state.SetIterationTime(cached ? b : a);
    ++frame;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["width"] = width;
  state.counters["height"] = height;
  state.counters["ms_per_frame"] = (cached ? cachedSeconds : fullSeconds) / frames * 1e3;
  state.counters["ratio"] = cachedSeconds > 0 ? fullSeconds / cachedSeconds : 0;
}
BENCHMARK(BM_RenderLevelFrame)
    ->ArgNames({"cached", "width"})
    ->ArgsProduct({{0, 1}, {540, 1080}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
