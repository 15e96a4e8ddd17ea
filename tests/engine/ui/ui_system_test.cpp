/*
 * Checks which object the pointer hits on a canvas, what a canvas draws and how it shields the
 * world behind it. Hit tests ask the UiSystem directly, the shadow tests send taps through Input
 * and read the event log, the drawing tests inspect the draw list, and the last group renders a
 * small picture and samples its pixels. Later siblings and higher sorting orders lie on top
 * throughout. Canvas points are measured from the centre with y up; the fixture's view has 0.75
 * pixel per canvas unit, the picture 1/8.
 */
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/physics_pointer_raycaster.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace pf::test {
namespace {

// Game-screen point (y up) of a canvas point at the fixture's view.
Vec2 Screen(Vec2 canvasPoint) { return {270 + canvasPoint.x * 0.75f, 480 + canvasPoint.y * 0.75f}; }

// Gives the empty string when nothing is hit, so a miss can be written as an expected name like
// any other result.
std::string HitName(UiSystem& ui, Vec2 canvasPoint) {
  const PointerHit hit = ui.Raycast(Screen(canvasPoint));
  return hit.object ? hit.object->name() : "";
}

// Back (400 x 400 at the centre) with two children: Front (100 x 100 at the centre) and
// Side (100 x 100 at x = 150, reaching past Back's right edge to x = 200).
class UiHitTest : public UiTest {
 protected:
  UiHitTest() {
    canvas_ = &MakeCanvas();
    back_ = &MakeBox("Back", *canvas_, {0, 0}, {400, 400});
    front_ = &MakeBox("Front", *back_, {0, 0}, {100, 100});
    // Centred at x = 180 and 100 wide, Side covers 130 to 230 while Back ends at 200. The probe at
    // 225 is therefore on Side but outside its parent, and the one at 150 is on both.
    side_ = &MakeBox("Side", *back_, {180, 0}, {100, 100});
  }
  GameObject* canvas_;
  GameObject* back_;
  GameObject* front_;
  GameObject* side_;
};

struct HitCase {
  const char* name;
  // Changes the fixture's scene before the probe; null means the plain scene. Each case gets a
  // fresh fixture, so a setup need not undo anything.
  std::function<void(UiHitTest&, GameObject& back, GameObject& front, GameObject& side)> setup;
  Vec2 probe;
  const char* expected;
};

class UiHitCases : public UiHitTest, public ::testing::WithParamInterface<HitCase> {};

const HitCase kHits[] = {
    {"a child is hit before its parent", nullptr, {10, 10}, "Front"},
    {"the parent is hit around the child", nullptr, {-150, 0}, "Back"},
    {"a child outside its parent is still hit", nullptr, {225, 0}, "Side"},
    {"nothing outside every rectangle", nullptr, {300, 300}, ""},
    {"a later sibling covers an earlier one",
     [](UiHitTest& t, GameObject& back, GameObject&, GameObject&) {
       // Created after Front under the same parent, so it is the later sibling and lies on top.
       t.MakeBox("Cover", back, {0, 0}, {60, 60});
     },
     {0, 0},
     "Cover"},
    {"moving a sibling to the front changes what is hit",
     [](UiHitTest& t, GameObject& back, GameObject& front, GameObject&) {
       t.MakeBox("Cover", back, {0, 0}, {60, 60});
       // Front was created first; moving it behind Cover in sibling order puts it on top again.
       front.transform().SetAsLastSibling();
     },
     {0, 0},
     "Front"},
    {"a graphic that is not a raycast target lets the pointer through",
     [](UiHitTest&, GameObject&, GameObject& front, GameObject&) {
       front.GetComponent<Image>()->raycastTarget = false;
     },
     {0, 0},
     "Back"},
    {"a label does not catch the pointer by default",
     [](UiHitTest& t, GameObject& back, GameObject&, GameObject&) {
       // Lies over Front as a later sibling, so a hit on Front means the pointer passed through
       // the label.
       GameObject& label = t.MakeRect("Label", back, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {60, 60}, {0, 0});
       label.AddComponent<Text>().text = "Play";
     },
     {0, 0},
     "Front"},
    {"an inactive object is not hit",
     [](UiHitTest&, GameObject&, GameObject& front, GameObject&) { front.SetActive(false); },
     {0, 0},
     "Back"},
    {"a disabled graphic is not hit",
     [](UiHitTest&, GameObject&, GameObject& front, GameObject&) { front.GetComponent<Image>()->SetEnabled(false); },
     {0, 0},
     "Back"},
    {"a group that does not block raycasts hides its whole subtree",
     [](UiHitTest&, GameObject& back, GameObject&, GameObject&) {
       // The group sits on Back, yet Front is skipped as well: the probe is inside both and finds
       // neither.
       back.AddComponent<CanvasGroup>().blocksRaycasts = false;
     },
     {0, 0},
     ""},
    {"a fully transparent group still blocks",
     [](UiHitTest&, GameObject& back, GameObject&, GameObject&) { back.AddComponent<CanvasGroup>().alpha = 0; },
     {0, 0},
     "Front"},
    {"a rect mask cuts off the part of a child outside it",
     [](UiHitTest&, GameObject& back, GameObject&, GameObject&) { back.AddComponent<RectMask>(); },
     {225, 0},
     ""},
    {"a rect mask keeps the part of a child inside it",
     [](UiHitTest&, GameObject& back, GameObject&, GameObject&) { back.AddComponent<RectMask>(); },
     {150, 0},
     "Side"},
    {"a turned child is hit inside its turned rectangle only",
     [](UiHitTest& t, GameObject& back, GameObject&, GameObject&) {
       // Turned by 90 degrees about its centre, the bar covers x -10 to 10 and y 20 to 220. The
       // probe at y = 200 is inside that, but far above the unturned bar, which ends at y = 130.
       GameObject& bar = t.MakeBox("Bar", back, {0, 120}, {200, 20});
       bar.transform().SetLocalRotation(90);
     },
     {0, 200},
     "Bar"},
    {"a turned child is missed where only its unturned rectangle would be",
     [](UiHitTest& t, GameObject& back, GameObject&, GameObject&) {
       // The probe at (80, 120) is inside the unturned bar, x -100 to 100 and y 110 to 130, but
       // outside the turned one, so it falls through to Back.
       GameObject& bar = t.MakeBox("Bar", back, {0, 120}, {200, 20});
       bar.transform().SetLocalRotation(90);
     },
     {80, 120},
     "Back"},
};

TEST_P(UiHitCases, TheTopmostRaycastTargetUnderThePointerIsHit) {
  const HitCase& c = GetParam();
  if (c.setup) c.setup(*this, *back_, *front_, *side_);
  EXPECT_EQ(HitName(*ui_, c.probe), c.expected);
}

// CaseName turns each name into a test name, and GoogleTest needs those to be unique, so two
// entries must not differ only in punctuation.
INSTANTIATE_TEST_SUITE_P(UiCases, UiHitCases, ::testing::ValuesIn(kHits), CaseName());

using UiSystemHits = UiHitTest;

TEST_F(UiSystemHits, ACanvasWithAHigherSortingOrderIsHitFirstWhateverTheCreationOrder) {
  GameObject& overlay = MakeCanvas("Overlay", 5);
  MakeBox("Popup", overlay, {0, 0}, {50, 50});
  // Popup and Front both cover the centre. The first canvas wins with 10 against 5 and loses with
  // 0 against 5, so a changed order has to take effect at the next ray cast.
  canvas_->GetComponent<Canvas>()->sortingOrder = 10;
  EXPECT_EQ(HitName(*ui_, {0, 0}), "Front");
  canvas_->GetComponent<Canvas>()->sortingOrder = 0;
  EXPECT_EQ(HitName(*ui_, {0, 0}), "Popup");
}

TEST_F(UiSystemHits, ADisabledCanvasIsNeitherHitNorDrawn) {
  canvas_->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(HitName(*ui_, {0, 0}), "");
  DrawList list;
  ui_->BuildDrawList(list, {0, 0, 540, 960}, nullptr);
  EXPECT_TRUE(list.commands().empty());
}

// Built by hand because the UiTest fixture adds its UiSystem before any canvas exists, and this
// test needs the opposite order.
TEST(UiSystemStart, ASystemAddedAfterItsCanvasesTakesThemOver) {
  TempDir dir;
  EngineSettings settings;
  settings.dataDir = dir.path();
  Engine engine(settings);
  engine.AddSystem(std::make_unique<Input>(engine));
  GameObject& canvas = engine.world().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& box = engine.world().CreateObject("Box", &canvas.transform());
  box.AddComponent<Image>();
  UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>(engine));
  EXPECT_EQ(ui.Raycast({270, 480}).object, &box);
}

// ---------------------------------------------------------------------------------------
// The canvas and the world
// ---------------------------------------------------------------------------------------

// A world with a camera, the physics pointer ray caster and one "collider": any point
// with x > 0 (world units) hits the object Lever.
class UiShadowTest : public UiTest {
 protected:
  UiShadowTest() {
    GameObject& cam = world().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    raycaster_ = &cam.AddComponent<PhysicsPointerRaycaster>();
    lever_ = &world().CreateObject("Lever");
    Listen(*lever_);
    // Takes the place of a physics query and ignores the layer mask. A tap at canvas x = 200 is
    // 150 pixels right of the centre, or 2 world units at 75 pixels per unit, so it finds Lever
    // wherever the canvas lets it through.
    raycaster_->SetQuery([this](Vec2 p, LayerMask) { return p.x > 0 ? lever_ : nullptr; });
    canvas_ = &MakeCanvas();
    // A button on the right half of the screen, over the lever.
    button_ = &MakeBox("Button", *canvas_, {200, 0}, {200, 200});
    Listen(*button_);
  }
  PhysicsPointerRaycaster* raycaster_;
  GameObject* lever_;
  GameObject* canvas_;
  GameObject* button_;
};

TEST_F(UiShadowTest, APressOnTheCanvasNeverReachesTheWorldBeneath) {
  // Lever lies under this point too, so the exact log proves both that the button got its three
  // events and that the world got none.
  Tap({200, 0});
  EXPECT_EQ(log_, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));
  EXPECT_TRUE(input_->IsPointerOverCanvas());
}

TEST_F(UiShadowTest, APressBesideTheCanvasElementsReachesTheColliderBelowIt) {
  // Still on the lever's half of the screen, but above the button, which ends at y = 100.
  Tap({200, 300});
  EXPECT_EQ(log_, (std::vector<std::string>{"Lever:down", "Lever:up", "Lever:click"}));
  EXPECT_FALSE(input_->IsPointerOverCanvas());
  const PointerEvent& down = lever_->GetComponent<PointerLog>()->events.front();
  EXPECT_EQ(down.hitSource, PointerHitSource::World);
  // 300 canvas units up is 225 pixels: 3 units at the default camera's 75 pixels per unit.
  EXPECT_NEAR(down.worldPosition.y, 3.0f, 1e-4f);
}

TEST_F(UiShadowTest, TheWorldGetsNothingWhileTouchOnLevelObjectsIsSwitchedOff) {
  raycaster_->SetEnabled(false);
  Tap({200, 300});
  EXPECT_TRUE(log_.empty());
  raycaster_->SetEnabled(true);
  // The same tap now brings down, up and click, so the silence before came from the switched-off
  // ray caster and not from a missed target.
  Tap({200, 300});
  EXPECT_EQ(log_.size(), 3u);
}

TEST_F(UiShadowTest, AFullScreenPanelWithoutHandlersStillShieldsTheWorld) {
  // Anchors from 0 to 1 with a zero size delta stretch the panel over the whole canvas. It has no
  // pointer log and is fully transparent, so only its being a raycast target can keep the tap from
  // Lever.
  GameObject& shade = MakeRect("Shade", *canvas_, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  shade.AddComponent<Image>().color = Color::Clear();
  Tap({200, 300});
  EXPECT_TRUE(log_.empty());
}

// ---------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------

TEST_F(UiSystemHits, ObjectsDrawParentsFirstAndLaterSiblingsOnTop) {
  // One colour per object, so the order of the commands can be read from their paint.
  back_->GetComponent<Image>()->color = Color(1, 0, 0);
  front_->GetComponent<Image>()->color = Color(0, 1, 0);
  side_->GetComponent<Image>()->color = Color(0, 0, 1);
  DrawList list;
  ui_->BuildDrawList(list, {0, 0, 540, 960}, nullptr);
  ASSERT_EQ(list.commands().size(), 3u);
  EXPECT_EQ(list.commands()[0].paint.color, Color(1, 0, 0));
  EXPECT_EQ(list.commands()[1].paint.color, Color(0, 1, 0));
  EXPECT_EQ(list.commands()[2].paint.color, Color(0, 0, 1));
  for (const DrawCommand& c : list.commands()) EXPECT_EQ(c.key.space, DrawSpace::Screen);

  // Back's rectangle lands 300 x 300 pixels around the view centre, y down.
  const DrawCommand& back = list.commands()[0];
  // Corner a is canvas point (-200, -200): x = 270 - 150 = 120 and y = 480 + 150 = 630. Corner b
  // is the opposite one, so a is the lower left on the screen.
  EXPECT_EQ(back.transform.Apply(back.a), Vec2(120, 630));
  EXPECT_EQ(back.transform.Apply(back.b), Vec2(420, 330));
}

TEST_F(UiSystemHits, GroupAlphaFadesEveryGraphicBelowIt) {
  CanvasGroup& group = back_->AddComponent<CanvasGroup>();
  group.alpha = 0.5f;
  // Nested groups multiply: Front gets 0.5 x 0.5 = 0.25, while Back and Side are under the outer
  // group only and keep 0.5.
  front_->AddComponent<CanvasGroup>().alpha = 0.5f;
  DrawList list;
  ui_->BuildDrawList(list, {0, 0, 540, 960}, nullptr);
  ASSERT_EQ(list.commands().size(), 3u);
  EXPECT_FLOAT_EQ(list.commands()[0].paint.color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.commands()[1].paint.color.a, 0.25f);
  EXPECT_FLOAT_EQ(list.commands()[2].paint.color.a, 0.5f);
}

TEST_F(UiSystemHits, ARectMaskClipsTheDrawingOfItsChildrenToItsRectangle) {
  back_->AddComponent<RectMask>();
  DrawList list;
  ui_->BuildDrawList(list, {0, 0, 540, 960}, nullptr);
  ASSERT_EQ(list.commands().size(), 3u);
  // The mask does not clip the graphic of its own object: clip 0 stands for no clipping. Its
  // children share one clip entry, the 400-unit square as 300 pixels from (270 - 150, 480 - 150).
  EXPECT_EQ(list.commands()[0].clip, 0);
  ASSERT_NE(list.commands()[1].clip, 0);
  EXPECT_EQ(list.clipRect(list.commands()[1].clip), (ScreenRect{120, 330, 300, 300}));
  EXPECT_EQ(list.commands()[2].clip, list.commands()[1].clip);
}

TEST_F(UiSystemHits, GraphicsWhollyOutsideARectMaskAddNoCommands) {
  back_->AddComponent<RectMask>();
  // Spans x 450 to 550, wholly beyond the mask's edge at 200.
  MakeBox("Offscreen", *back_, {500, 0}, {100, 100});
  GameObject& hidden = MakeRect("Hidden", *back_, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 10}, {0, 900});
  hidden.AddComponent<RectMask>();
  // The offset of -900 cancels Hidden's 900, which puts the box at Back's centre. Only the
  // combination of both masks, which have no area in common, removes it.
  MakeBox("InsideHidden", hidden, {0, -900}, {50, 50});  // inside Back, but its own mask is off screen
  DrawList list;
  ui_->BuildDrawList(list, {0, 0, 540, 960}, nullptr);
  EXPECT_EQ(list.commands().size(), 3u);  // Back, Front and the visible part of Side
}

// ---------------------------------------------------------------------------------------
// Through the renderer
// ---------------------------------------------------------------------------------------

// A 90 x 160 picture: the canvas is 720 x 1280 at 1/8 pixel per unit.
class UiSystemPicture : public TestEngine {
 protected:
  UiSystemPicture() {
    input_ = &engine().AddSystem(std::make_unique<Input>(engine()));
    RenderSettings settings;
    settings.width = 90;
    settings.height = 160;
    // The tests that need a sprite define it themselves with LoadJson.
    settings.loadArt = false;
    settings.fontDir = std::filesystem::path(PINFALL_SOURCE_ASSETS) / "fonts";
    settings.projectFile = dir_.path() / "no-project.json";
    render_ = &engine().AddSystem(std::make_unique<RenderSystem>(engine(), settings));
    engine().AddSystem(std::make_unique<UiSystem>(engine()));
    GameObject& eye = world().CreateObject("Main Camera");
    // This colour marks pixels that no canvas graphic has touched; the tests compare against it to
    // find empty places.
    eye.AddComponent<Camera>().backgroundColor = Color::FromRgb(0x336699);
    canvas_ = &world().CreateObject("Canvas");
    canvas_->AddComponent<Canvas>();
  }
  // A canvas point (x, y) lands on pixel (45 + x / 8, 80 - y / 8), so a 400-unit box at the centre
  // covers 50 pixels, from 20 to 70 across.
  GameObject& Box(const char* name, Vec2 at, Vec2 size, Color color) {
    GameObject& o = world().CreateObject(name, &canvas_->transform());
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = at;
    o.AddComponent<Image>().color = color;
    return o;
  }
  // Allows about 5 of 255 steps per channel and leaves alpha out of the comparison.
  bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
  }
  // Renders a new frame on each call, so a sample shows the scene as it is now. Reading many
  // pixels this way would be slow.
  Color At(int x, int y) {
    render_->Render();
    return render_->pixels().ColorAt(x, y);
  }
  Input* input_;
  RenderSystem* render_;
  GameObject* canvas_;
};

TEST_F(UiSystemPicture, CanvasGraphicsLandOnTheirPixelsAboveTheWorldAndLaterSiblingsOnTop) {
  Box("Red", {0, 0}, {400, 400}, Color(1, 0, 0));        // pixels 20..70, 55..105
  Box("Green", {200, 200}, {160, 160}, Color(0, 1, 0));  // pixels 60..80, 45..65
  EXPECT_TRUE(Near(At(45, 80), Color(1, 0, 0)));
  // Pixel (65, 60) is inside both boxes, so green here shows the drawing order and not just the
  // position.
  EXPECT_TRUE(Near(At(65, 60), Color(0, 1, 0)));
  EXPECT_TRUE(Near(At(5, 5), Color::FromRgb(0x336699)));
}

TEST_F(UiSystemPicture, ASpriteImageIsStretchedOverItsRectangle) {
  render_->sprites().LoadJson(R"({"sprites": {"dot": {"box": [10, 10], "size": [1, 1],
      "shapes": [{"type": "rect", "min": [0, 0], "max": [10, 5], "fill": "#00FF00"},
                 {"type": "rect", "min": [0, 5], "max": [10, 10], "fill": "#0000FF"}]}}})",
                              "test.json");
  GameObject& o = Box("Dot", {0, 0}, {480, 320}, Color::White());  // pixels 15..75, 60..100
  o.GetComponent<Image>()->sprite = "dot";
  // The sprite's y runs upwards and the picture's rows downwards, so the rectangle with y from 5
  // to 10 ends up in the upper rows.
  EXPECT_TRUE(Near(At(20, 65), Color(0, 0, 1)));  // the sprite's top half is blue
  EXPECT_TRUE(Near(At(70, 95), Color(0, 1, 0)));
  EXPECT_TRUE(Near(At(10, 80), Color::FromRgb(0x336699)));
}

TEST_F(UiSystemPicture, ASlicedImageKeepsItsBordersAtTheSizeTheyHaveInTheWorld) {
  // A one-unit frame whose 0.2-unit corner is red: 20 canvas units, 2.5 pixels here. A
  // border taken as canvas units would shrink to nothing and the corner would go grey.
  render_->sprites().LoadJson(R"({"sprites": {"frame": {"box": [10, 10], "size": [1, 1], "border": [2, 2, 2, 2],
      "shapes": [{"type": "rect", "min": [0, 0], "max": [10, 10], "fill": "#808080"},
                 {"type": "rect", "min": [0, 0], "max": [2, 2], "fill": "#FF0000"}]}}})",
                              "test.json");
  GameObject& o = Box("Frame", {0, 0}, {480, 320}, Color::White());  // pixels 15..75, 60..100
  Image& image = *o.GetComponent<Image>();
  image.sprite = "frame";
  image.imageType = ImageType::Sliced;
  EXPECT_TRUE(Near(At(16, 98), Color(1, 0, 0)));
  // The corner should end 2.5 pixels in, at x = 17.5. Stretched with the rectangle it would take
  // 0.2 x 60 = 12 pixels, reach x = 27 and turn this pixel red.
  EXPECT_TRUE(Near(At(20, 98), Color::FromRgb(0x808080))) << "the corner must not stretch with the rectangle";
  EXPECT_TRUE(Near(At(45, 80), Color::FromRgb(0x808080)));
}

TEST_F(UiSystemPicture, ALabelPutsInkInsideItsRectangleOnly) {
  GameObject& o = world().CreateObject("Label", &canvas_->transform());
  RectTransform& rt = o.AddComponent<RectTransform>();
  rt.sizeDelta = {720, 400};
  Text& label = o.AddComponent<Text>();
  label.text = "88";
  label.fontSize = 300;
  // Rendered once and then read directly, since At would draw a whole frame for each of the 14400
  // pixels.
  render_->Render();
  int ink = 0, stray = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 90; ++x) {
      // Anything that differs from the background counts as ink, including soft glyph edges. The
      // label is 400 units tall, which is 50 pixels, hence rows 55 to 104.
      const bool painted = !Near(render_->pixels().ColorAt(x, y), Color::FromRgb(0x336699));
      (y >= 55 && y < 105 ? ink : stray) += painted ? 1 : 0;
    }
  EXPECT_GT(ink, 50);
  EXPECT_EQ(stray, 0);
}

}  // namespace
}  // namespace pf::test
