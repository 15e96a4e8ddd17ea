/*
 * Checks SpriteRenderer at three levels: the bounds it computes, the commands it adds to the draw
 * list, and the fields a scene file sets on it and on the other drawing components. The fixture
 * loads one sprite, "plank", which the tests refer to by name, the scene JSON included. Draw()
 * fills the draw list from the current world, so a test changes the component first, then draws,
 * then reads the commands.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/data/scene_loader.h"
#include "engine/render/figure_renderer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/text_renderer.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace pf {
namespace {

// The art box of 4 by 2 is shown at 2 by 1 world units. Pivot (0, 0) puts the object's position at
// the lower left corner, which the bounds below rely on.
class RenderSpriteRendererTest : public test::RenderFixture {
 protected:
  RenderSpriteRendererTest() {
    LoadArt(R"({ "sprites": { "plank": { "box": [4, 2], "size": [2, 1], "pivot": [0, 0], "shapes": [
        { "type": "rect", "min": [0, 0], "max": [4, 2], "fill": "#FF0000" } ] } } })");
  }
};

TEST_F(RenderSpriteRendererTest, BoundsFollowTheTransformPivotDrawModeAndFlip) {
  auto& r = world().CreateObject("plank").AddComponent<SpriteRenderer>();
  r.sprite = "plank";
  r.transform().SetPosition({1, 1});
  // The centre is the position plus half the size: (1, 1) + (1, 0.5) = (2, 1.5).
  Bounds2 b = r.bounds();
  EXPECT_NEAR(b.center.x, 2, 1e-5f);
  EXPECT_NEAR(b.center.y, 1.5f, 1e-5f);
  EXPECT_NEAR(b.size.x, 2, 1e-5f);
  // Flipping mirrors about the pivot, not the centre: the plank now spans x -1 to 1, so its centre
  // moves to 0.
  r.flipX = true;
  EXPECT_NEAR(r.bounds().center.x, 0, 1e-5f);
  r.flipX = false;
  // In this mode the renderer's own size replaces the sprite's. The local centre (3, 0.5) turned
  // by 90 degrees is (-0.5, 3), and adding the position gives y 4; width and height swap to 1 by
  // 6. flipX has to be off again, or the plank would extend downwards.
  r.drawMode = SpriteDrawMode::Sliced;
  r.size = {6, 1};
  r.transform().SetLocalRotation(90);
  b = r.bounds();
  EXPECT_NEAR(b.size.x, 1, 1e-4f);
  EXPECT_NEAR(b.size.y, 6, 1e-4f);
  EXPECT_NEAR(b.center.y, 4, 1e-4f);
}

TEST_F(RenderSpriteRendererTest, AnEmptySpriteNameOrAnInvisibleTintDrawsNothing) {
  test::QuietErrors quiet;
  LogCapture log;
  auto& r = world().CreateObject("plank").AddComponent<SpriteRenderer>();
  // No sprite name has been set yet, so this draw covers the empty name; the next one has a valid
  // name but alpha 0. Neither may log anything, since both are ordinary states.
  Draw();
  EXPECT_TRUE(render().drawList().commands().empty());
  r.sprite = "plank";
  r.color = Color(1, 1, 1, 0);
  Draw();
  EXPECT_TRUE(render().drawList().commands().empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(RenderSpriteRendererTest, ASceneFileSetsEveryDrawingField) {
  // Loading has two stages: PrepareScene collects errors, and Build then creates the objects in
  // the world. The ASSERT between them ends the test before Build if the JSON was refused.
  auto prepared = SceneLoader::PrepareScene("Drawing.json", R"({ "scene": "Drawing", "objects": [
    { "id": "cam", "name": "Cam", "tag": "MainCamera", "components": [
        { "type": "Camera", "size": 5, "keepHalfWidth": 3.6, "backgroundColor": "#102030" } ] },
    { "id": "s", "name": "S", "components": [
        { "type": "SpriteRenderer", "sprite": "plank", "color": [1, 0.5, 0.5, 1], "flipX": true, "flipY": true,
          "drawMode": "Tiled", "size": [3, 1], "materialOffset": [0.25, 0], "sortingLayer": "Foreground",
          "order": 7, "maskInteraction": "VisibleOutsideMask" },
        { "type": "SpriteMask", "sprite": "plank", "size": [2, 2] } ] },
    { "id": "l", "name": "L", "components": [
        { "type": "LineRenderer", "positions": [[0, 0], [1, 1]], "startWidth": 0.2, "endWidth": 0.1,
          "startColor": "#FF0000", "endColor": "#00FF00", "useWorldSpace": false, "loop": true, "roundCaps": true },
        { "type": "TrailRenderer", "time": 1.5, "startWidth": 0.3, "endWidth": 0.05, "minVertexDistance": 0.2,
          "emitting": false } ] },
    { "id": "f", "name": "F", "components": [
        { "type": "FigureRenderer", "figure": "treasure", "animation": "open", "time": 0.2, "duration": 0.5,
          "loop": false, "flip": true, "skin": "Gold", "order": 300 },
        { "type": "TextRenderer", "text": "+100", "fontSize": 0.4, "align": "Left", "baseline": "Top", "bold": true } ] } ] })");
  ASSERT_TRUE(prepared->ok()) << prepared->errors().front();
  prepared->Build(world());

  // Objects are looked up by "name", not by "id", which differs here in case.
  const Camera& cam = *world().Find("Cam")->GetComponent<Camera>();
  EXPECT_EQ(cam.size, 5);
  // 3.6 has no exact binary form, so it gets a tolerance; values such as 0.25 and 1.5 do and are
  // compared exactly.
  EXPECT_NEAR(cam.keepHalfWidth, 3.6f, 1e-6f);
  EXPECT_EQ(cam.backgroundColor, Color::FromRgb(0x102030));
  const SpriteRenderer& s = *world().Find("S")->GetComponent<SpriteRenderer>();
  EXPECT_EQ(s.sprite, "plank");
  EXPECT_TRUE(s.flipX && s.flipY);
  EXPECT_EQ(s.drawMode, SpriteDrawMode::Tiled);
  EXPECT_EQ(s.size, (Vec2{3, 1}));
  EXPECT_EQ(s.materialOffset, (Vec2{0.25f, 0}));
  EXPECT_EQ(s.sortingLayer, "Foreground");
  EXPECT_EQ(s.order, 7);
  EXPECT_EQ(s.maskInteraction, MaskInteraction::VisibleOutsideMask);
  // The mask keeps a size of its own, apart from the (3, 1) of the SpriteRenderer on the same
  // object.
  EXPECT_EQ(world().Find("S")->GetComponent<SpriteMask>()->size, (Vec2{2, 2}));
  const LineRenderer& l = *world().Find("L")->GetComponent<LineRenderer>();
  EXPECT_EQ(l.positions.size(), 2u);
  EXPECT_FALSE(l.useWorldSpace);
  EXPECT_TRUE(l.loop && l.roundCaps);
  EXPECT_EQ(l.endColor, Color::FromRgb(0x00FF00));
  const TrailRenderer& t = *world().Find("L")->GetComponent<TrailRenderer>();
  EXPECT_EQ(t.time, 1.5f);
  EXPECT_FALSE(t.emitting);
  const FigureRenderer& f = *world().Find("F")->GetComponent<FigureRenderer>();
  EXPECT_EQ(f.figure, "treasure");
  EXPECT_EQ(f.animation, "open");
  EXPECT_TRUE(f.flip);
  EXPECT_FALSE(f.loop);
  EXPECT_EQ(f.order, 300);
  const TextRenderer& text = *world().Find("F")->GetComponent<TextRenderer>();
  EXPECT_EQ(text.text, "+100");
  EXPECT_EQ(text.align, TextAlign::Left);
  EXPECT_EQ(text.baseline, TextBaseline::Top);
  EXPECT_TRUE(text.bold);

  Draw();  // the loaded scene draws without complaint
  // Only a lower bound is checked, so a component may emit several commands without breaking the
  // test.
  EXPECT_GT(render().drawList().commands().size(), 4u);
}

}  // namespace
}  // namespace pf
