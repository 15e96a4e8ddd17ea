/*
 * Taps world points through a camera and checks which object hears the pointer events. A tap is
 * turned into window pixels, goes through Input to the ray caster on the camera, and from the
 * collider it hits to the listeners on that object or on its parent. The listeners write to one
 * shared log, so an expected list also proves that no other object was told. Draw order, layer
 * masks and an engine without physics are the special cases.
 */
#include "engine/input/physics_pointer_raycaster.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/ui/ui_test_fixture.h"
#include "tests/support/test_engine.h"

namespace pf::test {
namespace {

// A physics world, a camera with the ray caster at the origin, and boxes made in code.
class InputPhysicsPointer : public TestEngine {
 protected:
  // The ray caster sits on the camera object, as it needs a camera to turn a screen point into a
  // world point. No step runs here, so tests can still add their boxes before the first frame.
  InputPhysicsPointer() {
    input_ = &engine().AddSystem(std::make_unique<Input>(engine()));
    engine().AddSystem(std::make_unique<PhysicsWorld>(engine()));
    GameObject& cam = world().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    raycaster_ = &cam.AddComponent<PhysicsPointerRaycaster>();
  }
  // The position is set after parenting, as a world position. A size of 2 by 2 makes the box reach
  // one unit to each side of it.
  GameObject& Box(const char* name, Vec2 at, GameObject* parent = nullptr) {
    GameObject& o = world().CreateObject(name, parent ? &parent->transform() : nullptr);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider2D>().SetSize({2, 2});
    return o;
  }
  PointerLog& Listen(GameObject& o) {
    PointerLog& l = o.AddComponent<PointerLog>();
    l.log = &log_;
    return l;
  }
  // Taps the world point through the camera (75 pixels per unit around (270, 480)).
  void TapWorld(Vec2 p) {
    // Window y grows downwards, hence the minus sign. World (1.5, 1.5) becomes (382.5, 367.5).
    const Vec2 window{270 + p.x * 75, 480 - p.y * 75};
    input_->Push({InputEventType::PointerDown, window, {}});
    // Press and release each get their own frame, as with a real tap.
    Step();
    input_->Push({InputEventType::PointerUp, window, {}});
    Step();
  }
  Input* input_;
  PhysicsPointerRaycaster* raycaster_;
  std::vector<std::string> log_;
};

TEST_F(InputPhysicsPointer, ATapOnACollidersShapeReachesItsObject) {
  Listen(Box("Lever", {1, 1}));
  // The box around (1, 1) covers 0 to 2 on both axes, so (1.5, 1.5) is inside it and (3.5, 1) is
  // not. The second tap adds nothing to the log.
  TapWorld({1.5f, 1.5f});
  TapWorld({3.5f, 1});  // beside it
  EXPECT_EQ(log_, (std::vector<std::string>{"Lever:down", "Lever:up", "Lever:click"}));
}

TEST_F(InputPhysicsPointer, WhereCollidersOverlapTheOneDrawnOnTopTakesTheTouch) {
  GameObject& wall = Box("Wall", {0, 0});
  wall.AddComponent<SpriteRenderer>().order = 5;
  Listen(wall);
  GameObject& button = Box("Button", {0.5f, 0});  // made later, but drawn below
  button.AddComponent<SpriteRenderer>().order = 1;
  Listen(button);
  Listen(Box("Bare", {0, 0}));  // no renderer: below everything drawn
  // At (0.2, 0) all three boxes overlap: Wall and Bare span -1 to 1 and Button -0.5 to 1.5. The
  // wall wins through its sprite order of 5 against 1, although it was created first.
  TapWorld({0.2f, 0});
  EXPECT_EQ(log_, (std::vector<std::string>{"Wall:down", "Wall:up", "Wall:click"}));
}

TEST_F(InputPhysicsPointer, TheIgnoreRaycastLayerAndLayersOutsideTheMaskAreNotTouched) {
  GameObject& ignored = Box("Ignored", {0, 0});
  ignored.SetLayer(LayerMask::kIgnoreRaycastLayer);
  Listen(ignored);
  GameObject& other = Box("Other", {4, 0});
  other.SetLayer(8);
  Listen(other);
  TapWorld({0, 0});
  EXPECT_TRUE(log_.empty());
  raycaster_->eventMask = ~LayerMask::FromLayer(8);
  TapWorld({4, 0});
  EXPECT_TRUE(log_.empty());
  // Widening the mask to everything makes the same object touchable, so it is the default mask
  // that leaves the ignore layer out, not a fixed rule in the ray caster. The three entries are
  // down, up and click.
  raycaster_->eventMask = LayerMask::Everything();
  TapWorld({0, 0});
  EXPECT_EQ(log_.size(), 3u);
}

TEST_F(InputPhysicsPointer, AColliderWithoutBehavioursPassesTheTouchToItsParent) {
  GameObject& lever = world().CreateObject("Lever");
  Listen(lever);
  // Only the handle has a collider and only the lever has a listener, so the events must climb
  // from the object hit to its parent.
  Box("Handle", {0, 0}, &lever);
  TapWorld({0, 0});
  EXPECT_EQ(log_, (std::vector<std::string>{"Lever:down", "Lever:up", "Lever:click"}));
}

// A plain TEST with its own engine, because the fixture would add a PhysicsWorld. The temporary
// directory is declared before the engine and therefore outlives it.
TEST(InputPhysicsPointerAlone, WithoutAPhysicsWorldNothingIsHitAndNothingBreaks) {
  TempDir dir;
  EngineSettings settings;
  settings.dataDir = dir.path();
  Engine engine(settings);
  Input& input = engine.AddSystem(std::make_unique<Input>(engine));
  GameObject& cam = engine.world().CreateObject("Main Camera");
  cam.AddComponent<Camera>();
  cam.AddComponent<PhysicsPointerRaycaster>();
  EXPECT_EQ(input.Raycast({270, 480}).object, nullptr);
}

}  // namespace
}  // namespace pf::test
