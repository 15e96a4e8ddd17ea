/*
 * Checks that the layer names and the collision matrix of project.json end up as layer pairs that
 * do or don't collide. Parser tests pass JSON straight to ParseCollisionMatrix with a table of
 * names; the game test writes the file to disk and reads the values back from a running engine's
 * PhysicsWorld. PhysicsTestAssets redirects the global assets folder, so it has to stay alive
 * while settings or layer names are looked up.
 */
#include "engine/physics/physics_settings.h"

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_assets.h"

namespace pf {
namespace {

std::array<std::string, 32> Names() {
  std::array<std::string, 32> names{};
  names[0] = "Default";
  names[8] = "Ground";
  names[9] = "Hero";
  names[10] = "Lava";
  return names;
}

TEST(PhysicsSettingsTest, TheCollisionMatrixListsWhatEachLayerMeetsAndIsSymmetric) {
  PhysicsSettings s;
  std::vector<std::string> errors;
  PhysicsSettings::ParseCollisionMatrix(R"({"collisionMatrix": {"Hero": ["Default", "Ground"], "Lava": ["Ground"]}})",
                                        Names(), s, errors);
  EXPECT_TRUE(errors.empty());
  struct Case {
    int a, b;
    bool collide;
  };
  // A pair collides only if neither side's list excludes it. Lava lists only layer 8, so {10, 0}
  // is false although layer 0 has no entry of its own.
  const Case cases[] = {
      {9, 0, true},   {9, 8, true},    {9, 9, false},  // Hero meets only what it lists
      {9, 10, false}, {10, 9, false},                  // either side may exclude
      {10, 8, true},  {10, 10, false}, {10, 0, false},
      {0, 8, true},   {8, 8, true},    {0, 31, true},  // layers without an entry meet everything
  };
  for (const Case& c : cases) EXPECT_EQ(s.LayersCollide(c.a, c.b), c.collide) << c.a << " " << c.b;
}

TEST(PhysicsSettingsTest, ProblemsInTheMatrixAreReportedAndSkipped) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"collisionMatrix": []})", "expected an object"},
      {R"({"collisionMatrix": {"Nowhere": ["Ground"]}})", "no layer is called \"Nowhere\""},
      {R"({"collisionMatrix": {"Hero": "Ground"}})", "expected a list of layer names"},
      {R"({"collisionMatrix": {"Hero": ["Ground", 3]}})", "3 is not a layer name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    PhysicsSettings s;
    std::vector<std::string> errors;
    PhysicsSettings::ParseCollisionMatrix(c.json, Names(), s, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    // For the last case this shows that the whole Hero entry is dropped: had "Ground" been kept
    // from the list, Hero would no longer meet itself.
    EXPECT_TRUE(s.LayersCollide(9, 9));  // a bad entry changes nothing
  }
}

TEST(PhysicsSettingsTest, APhysicsWorldCreatedForTheGameTakesGravityTheStepAndTheMatrixFromProjectJson) {
  // Declared before the engine, so the folder outlives it and the default path returns last.
  test::PhysicsTestAssets assets(test::kTestProject);
  Log::SetStderrLevel(LogLevel::Error);
  EngineSettings settings;
  settings.dataDir = assets.path();
  Engine engine(settings);
  PhysicsWorld& physics = engine.AddSystem(PhysicsWorld::Create(engine));
  EXPECT_EQ(physics.gravity(), (Vec2{0, -5}));
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.01f);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 10));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(9, 8));
  EXPECT_EQ(PhysicsWorld::Find(engine), &physics);
}

TEST(PhysicsLayerMaskTest, MasksAreMadeFromLayerNames) {
  test::PhysicsTestAssets assets(test::kTestProject);
  LogCapture log;
  EXPECT_EQ(LayerMask::GetMask("Ground", "Hero").value, (1u << 8) | (1u << 9));
  EXPECT_EQ(LayerMask::NameToLayer("Lava"), 10);
  EXPECT_EQ(LayerMask::NameToLayer("Clouds"), -1);
  EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  EXPECT_EQ(LayerMask::GetMask("Ground", "Clouds").value, 1u << 8);  // the unknown name is left out...
  EXPECT_TRUE(log.Contains("\"Clouds\""));                           // ...and named in the log
  EXPECT_TRUE(LayerMask::DefaultRaycastLayers().Contains(0));
  EXPECT_FALSE(LayerMask::DefaultRaycastLayers().Contains(2));
  // Layers run from 0 to 31, so even a mask of everything must answer false for 32, where a plain
  // 32-bit shift would be undefined.
  EXPECT_FALSE(LayerMask::Everything().Contains(32));
}

}  // namespace
}  // namespace pf
