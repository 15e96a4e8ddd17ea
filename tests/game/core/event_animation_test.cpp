#include "game/core/event_animation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace fs = std::filesystem;

namespace {

class Watcher final : public pf::Behaviour {
 public:
  void OnDisable() override { ++disables; }
  int disables = 0;
};

TEST(EventAnimation, DisableObjectSwitchesOffItsObjectAndItsChildren) {
  std::string pattern = (fs::temp_directory_path() / "pinfall-anim-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  {
    pf::EngineSettings settings;
    settings.dataDir = pattern;
    pf::Engine engine(settings);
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
  fs::remove_all(pattern);
}

}  // namespace
