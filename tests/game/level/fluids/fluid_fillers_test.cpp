// The level fillers bound to an emitter's collision event in a scene file: wetting
// "GroundWaterSound" ground, ending particles on ground and stone, counting lava.
#include "game/level/fluids/fluid_fillers.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fluid/fluid_emitter.h"
#include "engine/fluid/fluid_particle.h"
#include "engine/fluid/fluid_system.h"
#include "tests/support/game_test_engine.h"

namespace pinfall::test {
namespace {

// Each test loads a small scene through Load, which must run first because it fills emitter_ and
// floor_. Particles are then released by hand, and the result is read from the number left alive
// and from the floor's tag.
class FluidFillersTest : public GameTestEngine {
 protected:
  // One emitter of `fluidTag` above a floor of `groundTag`, its handler bound in the scene.
  void Load(const std::string& fluidTag, const std::string& groundTag, const std::string& handler) {
    // The Lv33 filler is given no StoneLave reference; the other handlers get the stone object.
    const std::string stoneField = handler == "WaterFillerLv33" ? "" : R"(, "StoneLave": "stone")";
    // With a burst count of 0 the emitter releases nothing until a test calls Emit. Its capacity
    // of 4 bounds the live particles, so tests that emit more need earlier ones to end.
    const std::string text = R"({"scene": "Fill T", "objects": [
      {"id": "stone", "name": "stone", "tag": "StoneLava", "components": []},
      {"id": "filler", "components": [{"type": ")" +
                             handler + "\"" + stoneField + R"(}]},
      {"id": "floor", "name": "floor", "tag": ")" +
                             groundTag + R"(", "position": [0, 0],
       "components": [{"type": "BoxCollider2D", "size": [4, 0.2]}]},
      {"id": "fluid", "tag": ")" +
                             fluidTag + R"(", "position": [0, 0.3],
       "components": [{"type": "FluidEmitter", "emissionMode": "Burst", "burstCount": 0, "capacity": 4,
                       "particleRadius": 0.05,
                       "OnParticleCollision": [{"target": "filler", "call": "OnCollisionLavaGround"}]}]}]})";
    ASSERT_TRUE(LoadSceneText("Fill T", text));
    Step(1);
    emitter_ = world().FindObjectOfType<pf::FluidEmitter>();
    // The floor is found by its first tag and kept as a pointer, because a filler may change that
    // tag later.
    floor_ = world().FindWithTag(groundTag);
  }
  pf::FluidEmitter* emitter_ = nullptr;
  pf::GameObject* floor_ = nullptr;
};

// The first drop turns the floor's tag from GroundWaterSound into Water. The second then lands on
// ground of another kind and has to survive as well, which makes two alive.
TEST_F(FluidFillersTest, Level57WaterRetagsWetGroundAndSurvivesAndTheNextParticleIsNotEndedByTheGroundRule) {
  Load("Water", "GroundWaterSound", "WaterFillerLv57");
  emitter_->Emit(1);
  StepSeconds(0.5);
  EXPECT_EQ(floor_->tag(), "Water");
  EXPECT_EQ(emitter_->aliveCount(), 1);
  emitter_->Emit(1);
  StepSeconds(0.5);
  EXPECT_EQ(emitter_->aliveCount(), 2);
}

TEST_F(FluidFillersTest, Level57LavaRetagsWetGroundAndDisappearsOnStone) {
  Load("Lava", "GroundWaterSound", "Lava2D_FillerLv57");
  emitter_->Emit(1);
  StepSeconds(0.5);
  EXPECT_EQ(floor_->tag(), "Water");
  EXPECT_EQ(emitter_->aliveCount(), 1);
  floor_->SetTag("StoneLava");
  // Clears the particle left from the first half, so a count of 0 at the end speaks for the new
  // one alone.
  emitter_->SwitchOffAll();
  emitter_->Emit(1);
  StepSeconds(0.5);
  EXPECT_EQ(emitter_->aliveCount(), 0);
}

// Which particles each handler ends on which ground, and whether the ground is wetted.
struct GroundCase {
  const char* handler;
  const char* fluid;
  const char* ground;
  // True expects no particle alive half a second after the single emission, false expects that one
  // still there.
  bool particleEnds;
  // The same as ground unless the filler wets it, in which case it is Water.
  const char* groundAfter;
};

class FluidFillerGroundTest : public FluidFillersTest, public ::testing::WithParamInterface<GroundCase> {};

// Half a second is ample for the fall: the emitter is at 0.3 and the floor's top at 0.1.
TEST_P(FluidFillerGroundTest, AParticleOnGroundEndsOrStaysAsItsLevelSays) {
  const GroundCase& c = GetParam();
  Load(c.fluid, c.ground, c.handler);
  emitter_->Emit(1);
  StepSeconds(0.5);
  EXPECT_EQ(emitter_->aliveCount(), c.particleEnds ? 0 : 1);
  EXPECT_EQ(floor_->tag(), c.groundAfter);
}

// The same ground can give different results: RockLava leaves water alone under the Lv57 filler
// but ends it under Lv63, and plain Ground ends water but not lava.
INSTANTIATE_TEST_SUITE_P(Levels, FluidFillerGroundTest,
                         ::testing::Values(GroundCase{"WaterFillerLv57", "Water", "Ground", true, "Ground"},
                                           GroundCase{"WaterFillerLv57", "Water", "StoneLava", true, "StoneLava"},
                                           GroundCase{"WaterFillerLv57", "Water", "RockLava", false, "RockLava"},
                                           GroundCase{"WaterFillerLv63", "Water", "RockLava", true, "RockLava"},
                                           GroundCase{"WaterFillerLv33", "Water", "GroundWaterSound", false, "Water"},
                                           GroundCase{"WaterFillerLv33", "Water", "Ground", true, "Ground"},
                                           GroundCase{"Lava2D_FillerLv57", "Lava", "Ground", false, "Ground"}));

TEST_F(FluidFillersTest, Level63WaterOnWetGroundSwitchesItsEmitterToTheParticleSystemModeAndLivesOneSecond) {
  Load("Water", "GroundWaterSound", "WaterFillerLv63");
  // Switched off so that the change of mode brings no particles of the emitter's own; the counts
  // below then concern only the one released by hand.
  emitter_->emitting = false;
  emitter_->Emit(1);
  StepSeconds(0.3);
  EXPECT_EQ(emitter_->emissionMode, pf::FluidEmissionMode::ParticleSystem);
  ASSERT_EQ(emitter_->aliveCount(), 1);
  // Index 0 is the only live particle, as the assertion before it makes sure.
  EXPECT_LE(emitter_->system()->lifeTime(0), 1.0f);
  StepSeconds(1.0);
  EXPECT_EQ(emitter_->aliveCount(), 0);
}

// Particles go out one at a time with 0.3 s for each to land, so each contact is counted before
// the next begins. After 39 the stone must still be hidden, which pins the limit to exactly 40.
TEST_F(FluidFillersTest, TheFortiethLavaContactShowsTheWaterFillersStone) {
  Load("Water", "Lava", "WaterFillerLv57");
  auto* filler = world().FindObjectOfType<WaterFillerLv57>();
  pf::GameObject* stone = nullptr;
  // The stone is inactive at this point, so the scene's whole object list is searched by name.
  for (const auto& o : world().activeScene().objects())
    if (o->name() == "stone") stone = o.get();
  ASSERT_NE(stone, nullptr);
  EXPECT_FALSE(stone->activeSelf());
  for (int i = 0; i < 39; ++i) {
    emitter_->Emit(1);
    StepSeconds(0.3);
  }
  EXPECT_EQ(filler->_count, 39);
  EXPECT_FALSE(stone->activeSelf());
  emitter_->Emit(1);
  StepSeconds(0.3);
  EXPECT_TRUE(stone->activeSelf());
  EXPECT_EQ(emitter_->aliveCount(), 0);
}

}  // namespace
}  // namespace pinfall::test
