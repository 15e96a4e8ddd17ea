// The interface components as a scene file sets them up: every field a designer writes
// reaches the component, and buttons call what the file wires them to.
#include <gtest/gtest.h>

#include <memory>

#include "engine/data/scene_loader.h"
#include "engine/input/physics_pointer_raycaster.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/dimmer_graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace pf::test {
namespace {

// Objects refer to each other by id, and a reference may come before its target: the shade names
// "hole" ahead of the object with that id. The mute button comes after the shade in the canvas, so
// it lies above it and can be pressed. Each component type looked up in the test occurs once, so
// finding it by type is unambiguous.
constexpr const char* kScene = R"({ "scene": "Menu", "objects": [
  { "id": "cam", "name": "Main Camera", "tag": "MainCamera", "components": [
      { "type": "Camera" }, { "type": "PhysicsPointerRaycaster", "eventMask": ["Everything"] } ] },
  { "id": "canvas", "name": "Canvas", "components": [
      { "type": "Canvas", "referenceResolution": [720, 1280], "scaleMode": "MatchWidthOrHeight",
        "matchWidthOrHeight": 1, "sortingOrder": 3 } ] },
  { "id": "shade", "parent": "canvas", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "DimmerGraphic", "color": [0, 0, 0, 0.5], "hole": "hole",
        "margin": { "x": 1, "y": 2, "z": 3, "w": 4 } } ] },
  { "id": "hole", "parent": "canvas", "components": [
      { "type": "RectTransform", "sizeDelta": [50, 50], "anchoredPosition": [0, 300] } ] },
  { "id": "sound", "parent": "canvas", "components": [
      { "type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [200, 0] },
      { "type": "Image", "color": "#00FF00" },
      { "type": "Toggle", "isOn": true, "transition": "Scale", "pressedScale": 0.8 } ] },
  { "id": "mute", "parent": "canvas", "components": [
      { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
        "sizeDelta": [300, 120], "anchoredPosition": [0, 40] },
      { "type": "Image", "sprite": "button", "imageType": "Sliced", "cornerRadius": 12 },
      { "type": "Button", "onClick": [ { "target": "sound", "call": "Toggle.SetIsOn", "arg": false } ] } ],
    "children": [
      { "name": "Label", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "Text", "text": "Mute", "fontSize": 48, "alignment": "UpperLeft", "bold": true } ] } ] } ] })";

using UiSceneFile = UiTest;

// Prepares the scene from text first and builds it into the world only if that succeeded. It then
// reads fields back from the components and finally taps the mute button to run the wired call.
TEST_F(UiSceneFile, AnInterfaceBuiltFromASceneFileWorksAsWritten) {
  std::unique_ptr<PreparedScene> scene = SceneLoader::PrepareScene("Menu.json", kScene);
  // The message is evaluated only when the check fails, so front() is not called on an empty error
  // list.
  ASSERT_TRUE(scene->ok()) << scene->errors().front();
  scene->Build(world());

  Canvas* canvas = world().FindObjectOfType<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->scaleMode, CanvasScaleMode::MatchWidthOrHeight);
  EXPECT_EQ(canvas->sortingOrder, 3);
  DimmerGraphic* dimmer = world().FindObjectOfType<DimmerGraphic>();
  ASSERT_NE(dimmer, nullptr);
  // The reference holds an object here, so the id "hole" was resolved to a RectTransform.
  EXPECT_TRUE(dimmer->hole);
  EXPECT_EQ(dimmer->margin.w, 4);
  Text* label = world().FindObjectOfType<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->alignment, TextAnchor::UpperLeft);
  Toggle* sound = world().FindObjectOfType<Toggle>();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->transition, SelectableTransition::Scale);
  // The toggle must be on before the tap; otherwise the last check would prove nothing.
  EXPECT_TRUE(sound->isOn);
  EXPECT_EQ(world().FindObjectOfType<PhysicsPointerRaycaster>()->eventMask, LayerMask::Everything());

  // The mute button sits 40 units above the bottom edge, in the middle: canvas (0, -540).
  Tap({0, -540});
  // The button spans x -150..150 and y -600..-480, well away from the toggle at (200, 0). The tap
  // can therefore switch the toggle off only through the button's onClick entry.
  EXPECT_FALSE(sound->isOn);
}

}  // namespace
}  // namespace pf::test
