// What our physics layer costs on top of Box2D: a world of 1 000 dynamic circles raining
// onto 100 static boxes, stepped through the engine (fixed step, transform sync both
// ways, contact pairs and their delivery, the frame's other phases) and, in the same
// run, the same bodies built directly in a b2World and stepped alone. Both worlds start
// alike and take the same steps, interleaved in short runs so that both see the same
// machine; the counter "ratio" is our time over Box2D's (the target is at most 1.15).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace {

constexpr int kCircles = 1000;
constexpr int kBoxes = 100;
constexpr int kSteps = 400;  // from the first drop to a settling heap
constexpr int kRun = 10;     // steps per interleaved run
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.2f;

// Pegs in ten staggered rows, circles in a block above them, a floor of pegs below.
pf::Vec2 BoxAt(int i) {
  const int row = i / 10, col = i % 10;
  return {static_cast<float>(col) * 2.0f - 9.0f + (row % 2 ? 1.0f : 0.0f), static_cast<float>(row) * 1.5f};
}
constexpr pf::Vec2 kBoxSize{1.2f, 0.3f};
pf::Vec2 CircleAt(int i) {
  const int row = i / 40, col = i % 40;
  return {static_cast<float>(col) * 0.5f - 9.75f + (row % 2 ? 0.1f : 0.0f), 18.0f + static_cast<float>(row) * 0.5f};
}

std::unique_ptr<b2World> BuildRaw() {
  auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  b2PolygonShape box;
  box.SetAsBox(0.5f * kBoxSize.x, 0.5f * kBoxSize.y);
  for (int i = 0; i < kBoxes; ++i) {
    b2BodyDef def;
    def.position.Set(BoxAt(i).x, BoxAt(i).y);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 0.4f;
    world->CreateBody(&def)->CreateFixture(&fixture);
  }
  b2CircleShape circle;
  circle.m_radius = kRadius;
  for (int i = 0; i < kCircles; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(CircleAt(i).x, CircleAt(i).y);
    def.angularDamping = 0.05f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 0.4f;
    fixture.density = 1;
    world->CreateBody(&def)->CreateFixture(&fixture);
  }
  return world;
}

std::unique_ptr<pf::Engine> BuildOurs(pf::Transform*& lastDrop) {
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  pf::EngineSettings settings;
  settings.dataDir = std::filesystem::temp_directory_path() / "pinfall-bench";
  settings.fixedFrameTime = kStep;  // one fixed step per frame
  auto engine = std::make_unique<pf::Engine>(settings);
  engine->AddSystem(std::make_unique<pf::PhysicsWorld>(*engine));
  pf::World& world = engine->world();
  // Objects are configured before they wake, as the scene loader does, so each body and
  // shape is made once and in the raw world's order (Box2D's results depend on it).
  for (int i = 0; i < kBoxes; ++i) {
    pf::GameObject& o = world.CreateObject("peg");
    o.SetActive(false);
    o.transform().SetPosition(BoxAt(i));
    o.AddComponent<pf::BoxCollider2D>().SetSize(kBoxSize);
    o.SetActive(true);
  }
  for (int i = 0; i < kCircles; ++i) {
    pf::GameObject& o = world.CreateObject("drop");
    o.SetActive(false);
    o.transform().SetPosition(CircleAt(i));
    o.AddComponent<pf::Rigidbody2D>().SetUseAutoMass(true);  // density × area, like the raw world
    o.AddComponent<pf::CircleCollider2D>().SetRadius(kRadius);
    o.SetActive(true);
    lastDrop = &o.transform();
  }
  return engine;
}

using Clock = std::chrono::steady_clock;

void BM_PhysicsLayerAgainstBox2D(benchmark::State& state) {
  double ours = 0, raw = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pf::Transform* lastDrop = nullptr;
    auto engine = BuildOurs(lastDrop);
    auto rawWorld = BuildRaw();
    engine->Step();  // wakes the objects (their first frame)
    rawWorld->Step(kStep, 8, 3);
    state.ResumeTiming();
    for (int done = 1; done < kSteps; done += kRun) {
      const auto t0 = Clock::now();
      for (int i = 0; i < kRun; ++i) rawWorld->Step(kStep, 8, 3);
      const auto t1 = Clock::now();
      for (int i = 0; i < kRun; ++i) engine->Step();
      const auto t2 = Clock::now();
      raw += std::chrono::duration<double>(t1 - t0).count();
      ours += std::chrono::duration<double>(t2 - t1).count();
    }
    state.PauseTiming();
    // Both must have done the same work: the last circle made (the head of Box2D's body
    // list) is where it is in our world.
    const b2Vec2 rawLast = rawWorld->GetBodyList()->GetPosition();
    if (rawLast.x != lastDrop->position().x || rawLast.y != lastDrop->position().y) {
      state.SkipWithError("the two worlds diverged; the comparison would not be fair");
      break;
    }
    engine.reset();
    rawWorld.reset();
    state.ResumeTiming();
  }
  state.counters["ratio"] = raw > 0 ? ours / raw : 0;
}
BENCHMARK(BM_PhysicsLayerAgainstBox2D)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
