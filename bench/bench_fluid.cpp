// What the fluid layer costs on top of Box2D: a level-like tank (floor, walls, two pins)
// with a pool of 300 lava and a pool of 300 water particles released by two FillShape
// emitters, stepped through the engine (emitters' life bookkeeping, transform sync,
// contact pairs and the per-particle collision event with a listener on each emitter)
// and, in the same run, the same 600 circles built directly in a b2World and stepped
// alone. Both worlds take the same steps, interleaved in short runs so that both see the
// same machine. Counters: "ratio" is our time over Box2D's (the target is at most 1.25),
// "us_per_step" our time per fixed step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <numbers>

#include "engine/core/log.h"
#include "engine/fluid/fluid_emitter.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace {

constexpr int kPerPool = 300;
constexpr int kSteps = 300;
constexpr int kRun = 10;
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.07f;
constexpr float kMass = 0.05f;
constexpr pf::Vec2 kPoolSize{2.85f, 2.15f};  // 20 x 15 particles of 0.14 on the grid
constexpr pf::Vec2 kLavaAt{-1.5f, 3.3f};
constexpr pf::Vec2 kWaterAt{1.5f, 3.3f};

struct Wall {
  pf::Vec2 centre, size;
};
constexpr Wall kWalls[] = {{{0, -0.2f}, {6, 0.4f}},   {{-3.2f, 2.5f}, {0.4f, 6}}, {{3.2f, 2.5f}, {0.4f, 6}},
                           {{-1.5f, 2.0f}, {2.6f, 0.1f}}, {{1.5f, 2.0f}, {2.6f, 0.1f}}};

// The grid FillShape makes: rows bottom-up, every other row nudged by 5 % of a step.
template <typename Fn>
void ForEachGridPoint(pf::Vec2 centre, Fn fn) {
  const float step = 2 * kRadius;
  const int columns = static_cast<int>(kPoolSize.x / step), rows = static_cast<int>(kPoolSize.y / step);
  const float x0 = centre.x - (static_cast<float>(columns) - 1) * step * 0.5f;
  const float y0 = centre.y - (static_cast<float>(rows) - 1) * step * 0.5f;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      fn(pf::Vec2{x0 + static_cast<float>(c) * step + (r % 2 ? step * 0.05f : 0), y0 + static_cast<float>(r) * step});
}

std::unique_ptr<b2World> BuildRaw() {
  auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  for (const Wall& w : kWalls) {
    b2BodyDef def;
    def.position.Set(w.centre.x, w.centre.y);
    b2PolygonShape box;
    box.SetAsBox(0.5f * w.size.x, 0.5f * w.size.y);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 0.4f;
    world->CreateBody(&def)->CreateFixture(&fixture);
  }
  b2CircleShape circle;
  circle.m_radius = kRadius;
  for (const pf::Vec2 at : {kLavaAt, kWaterAt})
    ForEachGridPoint(at, [&](pf::Vec2 p) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.position.Set(p.x, p.y);
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.friction = 0.4f;
      fixture.density = kMass / (std::numbers::pi_v<float> * kRadius * kRadius);
      world->CreateBody(&def)->CreateFixture(&fixture);
    });
  return world;
}

std::unique_ptr<pf::Engine> BuildOurs(int& contacts) {
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  pf::EngineSettings settings;
  settings.dataDir = std::filesystem::temp_directory_path() / "pinfall-bench";
  settings.fixedFrameTime = kStep;  // one fixed step per frame
  auto engine = std::make_unique<pf::Engine>(settings);
  engine->AddSystem(std::make_unique<pf::PhysicsWorld>(*engine));
  pf::World& world = engine->world();
  for (const Wall& w : kWalls) {
    pf::GameObject& o = world.CreateObject("wall");
    o.SetActive(false);
    o.SetTag("Ground");
    o.transform().SetPosition(w.centre);
    o.AddComponent<pf::BoxCollider2D>().SetSize(w.size);
    o.SetActive(true);
  }
  for (const pf::Vec2 at : {kLavaAt, kWaterAt}) {
    pf::GameObject& o = world.CreateObject("pool");
    o.SetTag(at.x < 0 ? "Lava" : "Water");
    o.transform().SetPosition(at);
    auto& e = o.AddComponent<pf::FluidEmitter>();
    e.emissionMode = pf::FluidEmissionMode::FillShape;
    e.capacity = kPerPool;
    e.particleRadius = kRadius;
    e.particleMass = kMass;
    e.fillSize = kPoolSize;
    e.OnParticleCollision.AddListener([&contacts](pf::Collider2D&, pf::Collider2D&) { ++contacts; });
  }
  return engine;
}

using Clock = std::chrono::steady_clock;

void BM_FluidLayerAgainstBox2D(benchmark::State& state) {
  double ours = 0, raw = 0;
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    int contacts = 0;
    auto engine = BuildOurs(contacts);
    auto rawWorld = BuildRaw();
    engine->Step();  // builds the pools and fills them (their first frame)
    rawWorld->Step(kStep, 8, 3);
    const auto* lava = engine->world().FindObjectOfType<pf::FluidEmitter>();
    if (rawWorld->GetBodyCount() != static_cast<int>(std::size(kWalls)) + 2 * kPerPool || !lava ||
        lava->aliveCount() != kPerPool) {
      state.SkipWithError("the two worlds do not hold the same 600 particles");
      break;
    }
    state.ResumeTiming();
    for (int done = 1; done < kSteps; done += kRun) {
      const auto t0 = Clock::now();
      for (int i = 0; i < kRun; ++i) rawWorld->Step(kStep, 8, 3);
      const auto t1 = Clock::now();
      for (int i = 0; i < kRun; ++i) engine->Step();
      const auto t2 = Clock::now();
      raw += std::chrono::duration<double>(t1 - t0).count();
      ours += std::chrono::duration<double>(t2 - t1).count();
      steps += kRun;
    }
    state.PauseTiming();
    if (contacts == 0) {
      state.SkipWithError("no particle contact was reported; the event path was not measured");
      break;
    }
    engine.reset();
    rawWorld.reset();
    state.ResumeTiming();
  }
  state.counters["ratio"] = raw > 0 ? ours / raw : 0;
  state.counters["us_per_step"] = steps > 0 ? ours / steps * 1e6 : 0;
  state.counters["raw_us_per_step"] = steps > 0 ? raw / steps * 1e6 : 0;
}
BENCHMARK(BM_FluidLayerAgainstBox2D)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
