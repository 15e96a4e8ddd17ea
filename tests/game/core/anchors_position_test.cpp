/*
 * Loads a small scene through the engine and checks where a component puts eight objects around
 * the main camera's view. The first test steps the engine and compares each object with a position
 * worked out from the camera. The second moves one object by hand, has the component store the
 * offset, then changes the screen's shape and applies the positions again. Both load the same
 * scene text, and the second picks its entry by index, so the order of the entries there matters.
 */
#include "game/core/anchors_position.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// A camera at (1, 2), half-height 5, on the fixture's 9:16 screen (half-width 2.8125).
constexpr const char* kScene = R"({ "scene": "Anchors", "objects": [
  { "id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [1, 2],
    "components": [ { "type": "Camera", "size": 5 } ] },
  { "id": "tl", "name": "TL" }, { "id": "tr", "name": "TR" }, { "id": "bl", "name": "BL" },
  { "id": "br", "name": "BR" }, { "id": "cl", "name": "CL" }, { "id": "cr", "name": "CR" },
  { "id": "ct", "name": "CT" }, { "id": "cb", "name": "CB" },
  { "id": "odd", "name": "Odd", "position": [7, 7] },
  { "id": "anchors", "name": "Anchors", "components": [ { "type": "AnchorsPosition", "anchorsObjects": [
      { "anchorsType": "Top_Left", "transform": "tl", "originPosition": { "x": 0.5, "y": -0.5, "z": 3 } },
      { "anchorsType": "Top_Right", "transform": "tr" },
      { "anchorsType": "Bottom_Left", "transform": "bl" },
      { "anchorsType": "Bottom_Right", "transform": "br" },
      { "anchorsType": "Center_Left", "transform": "cl" },
      { "anchorsType": "Center_Right", "transform": "cr" },
      { "anchorsType": "Center_Top", "transform": "ct" },
      { "anchorsType": "Center_Bot", "transform": "cb", "originPosition": { "x": 0, "y": 1, "z": 0 } } ] } ] } ] })";

using AnchorsPositionTest = test::GameTestEngine;

TEST_F(AnchorsPositionTest, EachEntryGoesToItsAnchorPointPlusItsOffset) {
  ASSERT_TRUE(LoadSceneText("Anchors", kScene));
  AnchorsPosition* anchors = world().FindObjectOfType<AnchorsPosition>();
  ASSERT_NE(anchors, nullptr);
  // Scene files refuse other values; one set by code is skipped.
  anchors->anchorsObjects.push_back({static_cast<AnchorsType>(9), &world().Find("Odd")->transform(), {}});
  Step();
  // Half-width is 5 * 0.5625 = 2.8125, so with the camera at (1, 2) the view runs from -1.8125 to
  // 3.8125 in x and from -3 to 7 in y. TL therefore lands at (-1.3125, 6.5) once its offset is
  // added.
  const float w = 5 * 0.5625f;
  struct Expect {
    const char* name;
    pf::Vec2 position;
  };
  const Expect cases[] = {
      {"TL", {1 - w + 0.5f, 7 - 0.5f}},
      {"TR", {1 + w, 7}},
      {"BL", {1 - w, -3}},
      {"BR", {1 + w, -3}},
      {"CL", {1 - w, 2}},
      {"CR", {1 + w, 2}},
      {"CT", {1, 7}},
      {"CB", {1, -3 + 1}},
      {"Odd", {7, 7}},  // a type outside the eight is skipped
  };
  for (const Expect& c : cases) {
    const pf::GameObject* object = world().Find(c.name);
    ASSERT_NE(object, nullptr) << c.name;
    EXPECT_NEAR(object->transform().position().x, c.position.x, 1e-4f) << c.name;
    EXPECT_NEAR(object->transform().position().y, c.position.y, 1e-4f) << c.name;
  }
  EXPECT_EQ(world().Find("TL")->transform().z(), 3.0f) << "z is the absolute depth";
}

TEST_F(AnchorsPositionTest, TheDesignerToolStoresTheOffsetThatPutsEachEntryBack) {
  ASSERT_TRUE(LoadSceneText("Anchors", kScene));
  Step();
  AnchorsPosition* anchors = world().FindObjectOfType<AnchorsPosition>();
  ASSERT_NE(anchors, nullptr);
  world().Find("TR")->transform().SetPosition({0.25f, 1.5f});
  anchors->GetOriginPositionFollowAnchors();
  // Index 1 is the Top_Right entry of the scene text. The offset is copied, so the expected value
  // below stays fixed while ApplyPositions runs. Its corner is (3.8125, 7), which gives (-3.5625,
  // -5.5).
  const Vector3 offset = anchors->anchorsObjects[1].originPosition;
  EXPECT_NEAR(offset.x, 0.25f - (1 + 5 * 0.5625f), 1e-4f);
  EXPECT_NEAR(offset.y, 1.5f - 7, 1e-4f);

  render().Resize(180, 400);  // the screen changes shape: the entry follows its corner
  anchors->ApplyPositions();
  const pf::Camera* camera = pf::Camera::Main(world());
  // Read from the camera because the aspect is now 180 / 400 = 0.45. With half-height 5 the right
  // edge is 1 + 2.25 = 3.25, so TR ends at x = -0.3125.
  const float right = 1 + camera->orthographicSize() * camera->aspect();
  EXPECT_NEAR(world().Find("TR")->transform().position().x, right + offset.x, 1e-4f);
}

}  // namespace
}  // namespace pinfall
