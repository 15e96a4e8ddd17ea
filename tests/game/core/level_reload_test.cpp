// Reloading a level headless, as the level check and long replays do, must not grow the
// renderer registry: headless runs never draw, and drawing was once the only moment its
// freed slots were given back.
#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class LevelReloadTest : public test::GameTestEngine {};

TEST_F(LevelReloadTest, ReloadingALevelManyTimesHeadlessKeepsTheRendererRegistryFlat) {
  ASSERT_TRUE(LoadScene("Level 1"));
  Step(2);
  const std::size_t afterOne = render().registrySize();
  ASSERT_GT(afterOne, 0u);
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(LoadScene("Level 1"));
    Step(1);
  }
  EXPECT_LE(render().registrySize(), 2 * afterOne + 64);
}

}  // namespace
}  // namespace pinfall
