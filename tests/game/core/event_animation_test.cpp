/*
 * Checks that one call switches off an effect object together with its children, and that the same
 * call can be found by its text name and run through the type registry. Each test gets its own
 * engine on a temporary data folder.
 */
#include "game/core/event_animation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "tests/support/test_engine.h"

namespace fs = std::filesystem;

namespace {

// Sits on the child object, so its count shows that switching off the parent reaches components
// further down, and does so once.
class Watcher final : public pf::Behaviour {
 public:
  void OnDisable() override { ++disables; }
  int disables = 0;
};

class EventAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::EngineSettings settings;
    settings.dataDir = dir_.path();
    engine_ = std::make_unique<pf::Engine>(settings);
  }
  void TearDown() override { engine_.reset(); }
  // Declared before the engine so that the folder outlives it: members are destroyed in reverse
  // order, and TearDown has already dropped the engine by then.
  pf::test::TempDir dir_;
  std::unique_ptr<pf::Engine> engine_;
};

TEST_F(EventAnimationTest, DisableObjectSwitchesOffItsObjectAndItsChildren) {
  {
    pf::Engine& engine = *engine_;
    pf::GameObject& effect = engine.world().CreateObject("FxGetCoin");
    pf::GameObject& sparkle = engine.world().CreateObject("Sparkle", &effect.transform());
    Watcher& watcher = sparkle.AddComponent<Watcher>();
    auto& events = effect.AddComponent<pinfall::EventAnimation>();

    events.DisableObject();
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_FALSE(sparkle.activeInHierarchy());
    EXPECT_EQ(watcher.disables, 1);
    EXPECT_FALSE(effect.IsPendingDestroy());  // switched off, not destroyed: pools reuse it
  }
}

TEST_F(EventAnimationTest, AnimationClipsReachDisableObjectByNameThroughTheRegistry) {
  const pf::TypeDescription* type = pf::FindType("EventAnimation");
  ASSERT_NE(type, nullptr);
  const auto& ops = type->operations();
  const auto op =
      std::find_if(ops.begin(), ops.end(), [](const pf::OperationInfo& o) { return o.name == "DisableObject"; });
  ASSERT_NE(op, ops.end());

  pf::GameObject& effect = engine_->world().CreateObject("FxBreakBubble");
  auto& events = effect.AddComponent<pinfall::EventAnimation>();
  // DisableObject takes no argument, so an empty CallValue is passed.
  op->call(events, pf::CallValue{});
  EXPECT_FALSE(effect.activeSelf());
}

}  // namespace
