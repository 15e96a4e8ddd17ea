/*
 * Checks that a camera listed in the component gets a new size on a taller screen and keeps its
 * own on a 9:16 one, while the unlisted main camera stays as loaded.
 */
#include "game/core/camera_screen_solution.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

constexpr const char* kScene = R"({ "scene": "Cameras", "objects": [
  { "id": "main", "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera", "size": 6.4 } ] },
  { "id": "second", "name": "Second Camera", "components": [ { "type": "Camera", "size": 5 } ] },
  { "id": "fit", "name": "Fit", "components": [ { "type": "CameraScreenSolution", "lstCamera": ["second"] } ] } ] })";

using CameraScreenSolutionTest = test::GameTestEngine;

TEST_F(CameraScreenSolutionTest, ListedCamerasFollowTheMainCamerasAspect) {
  struct Case {
    int height;
    float expected;
  };
  // The 8 equals the main camera's 6.4 times 400 / 320; scaling the second camera's own 5 by that
  // ratio would give 6.25.
  for (Case c : {Case{400, 8.0f}, Case{320, 5.0f}}) {  // 9:20 fits, 9:16 keeps the scene's size
    SCOPED_TRACE(c.height);
    render().Resize(180, c.height);
    // Loading again inside the loop gives the second pass the scene's size 5 instead of the 8 left
    // by the first.
    ASSERT_TRUE(LoadSceneText("Cameras", kScene));
    Step();
    const pf::Camera* second = world().Find("Second Camera")->GetComponent<pf::Camera>();
    EXPECT_NEAR(second->size, c.expected, 1e-4f);
    EXPECT_EQ(world().Find("Main Camera")->GetComponent<pf::Camera>()->size, 6.4f) << "only listed cameras change";
  }
}

}  // namespace
}  // namespace pinfall
