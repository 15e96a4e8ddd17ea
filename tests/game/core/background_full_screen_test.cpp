/*
 * Checks that a background sprite is moved and scaled to fill the main camera's view on two screen
 * shapes. The scene starts it far away at (40, 40) with an uneven scale, so a component that did
 * nothing would fail the position and size checks.
 */
#include "game/core/background_full_screen.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

constexpr const char* kScene = R"({ "scene": "Backdrop", "objects": [
  { "id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [2, -1], "z": -10,
    "components": [ { "type": "Camera", "size": 6 } ] },
  { "id": "bg", "name": "Background", "position": [40, 40], "scale": [3, 0.5],
    "components": [ { "type": "SpriteRenderer", "sprite": "bg_sky" }, { "type": "BackGroundFullScreen" } ] } ] })";

using BackGroundFullScreenTest = test::GameTestEngine;

TEST_F(BackGroundFullScreenTest, TheSpriteCoversExactlyTheCameraViewOneUnitBehindIt) {
  for (int height : {320, 400}) {  // 9:16 and 9:20
    SCOPED_TRACE(height);
    render().Resize(180, height);
    ASSERT_TRUE(LoadSceneText("Backdrop", kScene));
    Step();
    const pf::Camera* camera = pf::Camera::Main(world());
    const pf::GameObject* background = world().Find("Background");
    ASSERT_TRUE(camera && background);
    const pf::Bounds2 box = background->GetComponent<pf::SpriteRenderer>()->bounds();
    const float size = camera->orthographicSize();
    // With size 6 the view is 12 high; it is 6.75 wide at 9:16 and 5.4 at 9:20, so the width has
    // to follow the aspect while the height stays.
    EXPECT_NEAR(box.size.x, 2 * size * camera->aspect(), 1e-3f);
    EXPECT_NEAR(box.size.y, 2 * size, 1e-3f);
    EXPECT_NEAR(background->transform().position().x, 2, 1e-4f);
    EXPECT_NEAR(background->transform().position().y, -1, 1e-4f);
    EXPECT_EQ(background->transform().z(), -9.0f);
  }
}

}  // namespace
}  // namespace pinfall
