// What a particle-step of fluid costs: a level-like tank (floor, walls, two shelves)
// holding a pool of lava and a pool of water, n particles in all, released by two
// FillShape emitters and stepped through the engine (physics world, fluid solver, shape
// collisions and the collision event with a listener on each emitter); and, in the same
// run, the same n circles of the same radius built directly in a b2World on the same
// walls and stepped alone. Both take the same steps, interleaved in short runs so that
// both see the same machine.
// Counters: "particles"; "us_per_particle_step", ours; "raw_us_per_particle_step",
// Box2D's; "ratio", ours over Box2D's (target at most 0.35 at 600). BM_FluidScaling
// steps 600 and 9 600 particles of ours interleaved and reports "scaling", the cost per
// particle-step at 9 600 over the cost at 600 (target at most 1.3). BM_FluidBlobDrawing
// draws 2 400 settled particles into 540 x 960 pixels: "ms_per_frame" (target under 1).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/log.h"
#include "engine/fluid/fluid_emitter.h"
#include "engine/fluid/fluid_renderer.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.05f;
constexpr float kMass = 0.05f;
constexpr int kRun = 5;

struct Wall {
  pf::Vec2 centre, size;
};

// The tank for n particles: two square pools on shelves over a floor, walls around.
struct Tank {
  int perPool = 0;
  pf::Vec2 poolSize;
  pf::Vec2 pools[2];
  std::vector<Wall> walls;

  explicit Tank(int particles) : perPool(particles / 2) {
    const float step = 2 * kRadius;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perPool))));
    const float width = static_cast<float>(side) * step + 0.001f;
    const float height = static_cast<float>((perPool + side - 1) / side) * step + 0.001f;
    poolSize = {width, height};
    const float half = width + 0.3f;  // each pool takes one half of the tank
    const float shelf = height * 0.6f + 0.3f;
    pools[0] = {-half / 2, shelf + height / 2 + 0.06f};
    pools[1] = {half / 2, shelf + height / 2 + 0.06f};
    const float top = shelf + height * 2 + 1;
    walls = {{{0, -0.2f}, {2 * half + 0.8f, 0.4f}},
             {{-half - 0.2f, top / 2}, {0.4f, top}},
             {{half + 0.2f, top / 2}, {0.4f, top}},
             {{-half / 2, shelf}, {width * 0.8f, 0.1f}},
             {{half / 2, shelf}, {width * 0.8f, 0.1f}}};
  }

  // The grid FillShape makes: rows bottom-up, every other row nudged by 5 % of a step.
  template <typename Fn>
  void ForEachParticle(pf::Vec2 centre, Fn fn) const {
    const float step = 2 * kRadius;
    const int columns = static_cast<int>(std::floor(poolSize.x / step));
    const int rows = static_cast<int>(std::floor(poolSize.y / step));
    const float x0 = centre.x - (static_cast<float>(columns) - 1) * step * 0.5f;
    const float y0 = centre.y - (static_cast<float>(rows) - 1) * step * 0.5f;
    int made = 0;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns && made < perPool; ++c, ++made)
        fn(pf::Vec2{x0 + static_cast<float>(c) * step + (r % 2 ? step * 0.05f : 0), y0 + static_cast<float>(r) * step});
  }
};

std::unique_ptr<b2World> BuildRaw(const Tank& tank) {
  auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  for (const Wall& w : tank.walls) {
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
  for (const pf::Vec2 at : tank.pools)
    tank.ForEachParticle(at, [&](pf::Vec2 p) {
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

std::unique_ptr<pf::Engine> BuildOurs(const Tank& tank, int& contacts, bool drawn = false) {
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  pf::EngineSettings settings;
  settings.dataDir = std::filesystem::temp_directory_path() / "pinfall-bench";
  settings.fixedFrameTime = kStep;  // one fixed step per frame
  settings.headless = true;
  auto engine = std::make_unique<pf::Engine>(settings);
  engine->AddSystem(std::make_unique<pf::PhysicsWorld>(*engine));
  pf::World& world = engine->world();
  for (const Wall& w : tank.walls) {
    pf::GameObject& o = world.CreateObject("wall");
    o.SetTag("Ground");
    o.transform().SetPosition(w.centre);
    o.AddComponent<pf::BoxCollider2D>().SetSize(w.size);
  }
  for (int k = 0; k < 2; ++k) {
    pf::GameObject& o = world.CreateObject("pool");
    o.SetTag(k == 0 ? "Lava" : "Water");
    o.SetLayer(k == 0 ? 10 : 4);
    o.transform().SetPosition(tank.pools[k]);
    auto& e = o.AddComponent<pf::FluidEmitter>();
    e.emissionMode = pf::FluidEmissionMode::FillShape;
    e.capacity = tank.perPool;
    e.particleRadius = kRadius;
    e.particleMass = kMass;
    e.fillSize = tank.poolSize;
    e.OnParticleCollision.AddListener([&contacts](pf::Collider2D&, pf::Collider2D&) { ++contacts; });
    if (drawn) o.AddComponent<pf::FluidRenderer>().look = k == 0 ? pf::FluidLook::Lava : pf::FluidLook::Water;
  }
  return engine;
}

int AliveIn(pf::Engine& engine) {
  int alive = 0;
  for (const auto& o : engine.world().activeScene().objects())
    if (const auto* e = o->GetComponent<pf::FluidEmitter>()) alive += e->aliveCount();
  return alive;
}

using Clock = std::chrono::steady_clock;

// Raw Box2D slows sharply with the count, so the larger tanks take fewer steps.
int StepsFor(int particles) { return particles <= 600 ? 200 : particles <= 2400 ? 40 : 20; }

void BM_FluidAgainstBox2DCircles(benchmark::State& state) {
  const int particles = static_cast<int>(state.range(0));
  const Tank tank(particles);
  const int steps = StepsFor(particles);
  double ours = 0, raw = 0;
  long long particleSteps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    int contacts = 0;
    auto engine = BuildOurs(tank, contacts);
    auto rawWorld = BuildRaw(tank);
    engine->Step();  // builds the pools and fills them (their first frame)
    rawWorld->Step(kStep, 8, 3);
    if (rawWorld->GetBodyCount() != static_cast<int>(tank.walls.size()) + particles || AliveIn(*engine) != particles) {
      state.SkipWithError("the two worlds do not hold the same particles");
      break;
    }
    for (int done = 0; done < steps; done += kRun) {
      const auto t0 = Clock::now();
      for (int i = 0; i < kRun; ++i) rawWorld->Step(kStep, 8, 3);
      const auto t1 = Clock::now();
      for (int i = 0; i < kRun; ++i) engine->Step();
      const auto t2 = Clock::now();
      raw += std::chrono::duration<double>(t1 - t0).count();
      ours += std::chrono::duration<double>(t2 - t1).count();
      particleSteps += static_cast<long long>(kRun) * particles;
    }
    if (contacts == 0) {
      state.SkipWithError("no particle contact was reported; the event path was not measured");
      break;
    }
    engine.reset();
    rawWorld.reset();
    state.ResumeTiming();
  }
  const double per = particleSteps > 0 ? 1e6 / static_cast<double>(particleSteps) : 0;
  state.counters["particles"] = particles;
  state.counters["us_per_particle_step"] = ours * per;
  state.counters["raw_us_per_particle_step"] = raw * per;
  state.counters["ratio"] = raw > 0 ? ours / raw : 0;
}
BENCHMARK(BM_FluidAgainstBox2DCircles)->Arg(600)->Arg(2400)->Arg(9600)->Iterations(1)->Unit(benchmark::kMillisecond);

// Seconds per particle-step of ours over `steps` steps of a tank of `particles`.
double OursPerParticleStep(int particles, int steps) {
  const Tank tank(particles);
  int contacts = 0;
  auto engine = BuildOurs(tank, contacts);
  engine->Step();
  const auto t0 = Clock::now();
  for (int i = 0; i < steps; ++i) engine->Step();
  return std::chrono::duration<double>(Clock::now() - t0).count() / (static_cast<double>(steps) * particles);
}

void BM_FluidScaling(benchmark::State& state) {
  // Only one engine may exist at a time, so the two sizes take turns.
  double small = 0, large = 0;
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round) {
      small += OursPerParticleStep(600, 150);
      large += OursPerParticleStep(9600, 150);
    }
  }
  state.counters["particles"] = 9600;
  state.counters["us_per_particle_step"] = large / 3 * 1e6;
  state.counters["us_per_particle_step_at_600"] = small / 3 * 1e6;
  state.counters["scaling"] = small > 0 ? large / small : 0;
}
BENCHMARK(BM_FluidScaling)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FluidBlobDrawing(benchmark::State& state) {
  const Tank tank(2400);
  int contacts = 0;
  auto engine = BuildOurs(tank, contacts, true);
  const std::filesystem::path assets = PINFALL_SOURCE_ASSETS;
  pf::RenderSettings rs;
  rs.artDir = assets / "art";
  rs.fontDir = assets / "fonts";
  rs.width = 540;
  rs.height = 960;
  rs.cacheLayers = false;  // the same frame every time: the cache would keep it undrawn
  auto& render = engine->AddSystem(std::make_unique<pf::RenderSystem>(*engine, rs));
  pf::GameObject& camera = engine->world().CreateObject("camera");
  camera.transform().SetPosition({0, 3});
  camera.AddComponent<pf::Camera>();
  for (int i = 0; i < 100; ++i) engine->Step();  // let the pools fall and spread
  render.Render();                               // warm: buffers grown
  double total = 0, collect = 0;
  int frames = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    render.Collect();
    const auto t1 = Clock::now();
    render.Execute();
    const auto t2 = Clock::now();
    collect += std::chrono::duration<double>(t1 - t0).count();
    total += std::chrono::duration<double>(t2 - t0).count();
    ++frames;
  }
  const auto fills = static_cast<double>(render.stats().fills);
  // The same frame without the fluid: what clearing and presenting cost alone.
  for (const auto& o : engine->world().activeScene().objects())
    if (auto* r = o->GetComponent<pf::FluidRenderer>()) r->SetEnabled(false);
  const auto e0 = Clock::now();
  for (int i = 0; i < 20; ++i) {
    render.Collect();
    render.Execute();
  }
  const double empty = std::chrono::duration<double>(Clock::now() - e0).count() / 20;
  state.counters["particles"] = AliveIn(*engine);
  state.counters["ms_per_frame"] = frames > 0 ? total / frames * 1e3 : 0;
  state.counters["empty_frame_ms"] = empty * 1e3;
  state.counters["list_share"] = total > 0 ? collect / total : 0;
  state.counters["fills"] = fills;
}
BENCHMARK(BM_FluidBlobDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
