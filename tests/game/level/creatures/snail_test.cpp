// The snails: the touch-driven crawl along one axis (pace, facing, a new touch turning
// it), the climb between two heights, the physical crawl that stops at its target, and
// the touch zone that sends the touched point and plants the flag.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/hero/flag_controller.h"
#include "game/level/creatures/snail_lv11.h"
#include "game/level/creatures/snail_lv12.h"
#include "game/level/creatures/snail_lv86.h"
#include "game/level/creatures/snail_touch.h"
#include "tests/game/level/creatures/creature_test_world.h"
#include "tests/game/level/mechanisms/mechanism_probe.h"

namespace pinfall {
namespace {

// The template's start animation lasts this long (assets/art/anim/snail.json).
constexpr float kOnSeconds = 0.5f;

class SnailTest : public test::CreatureTestWorld {};

// The crawl takes three seconds a unit and begins only when the start animation is over, so a
// target of 2 needs 0.5 s and then 6 s. Half-way, near x = 1, the second touch sends the snail to
// -1: it waits through the start animation again, and the length of the new crawl follows from
// where it turned, not from the origin.
TEST_F(SnailTest, ATouchedXTakesThreeSecondsAUnitAfterTheStartAndANewTouchTurnsItWhereItStands) {
  SnailLv11& snail = Place<SnailLv11>("Creatures/SnailLv11", {0, 0});
  pf::Transform& t = snail.transform();

  snail.SnailMoveX(2);
  EXPECT_EQ(Playing(snail), "On");
  // Stopping 0.05 s short of the animation's end keeps the position at exactly 0; the next step
  // adds those 0.05 s back before it counts three seconds of crawl.
  StepSeconds(kOnSeconds - 0.05f);
  EXPECT_FLOAT_EQ(t.position().x, 0) << "the snail waits for its start animation";
  StepSeconds(0.05f + 3.0f);
  EXPECT_NEAR(t.position().x, 1.0f, 0.04f) << "halfway after three of the six seconds";
  EXPECT_EQ(Playing(snail), "Move");
  EXPECT_FLOAT_EQ(t.localScale().x, 1);

  // Frames need not land exactly on x = 1, so the real position is kept for the comparison and the
  // timing below.
  const float turnedAt = t.position().x;
  snail.SnailMoveX(-1);
  // The mirroring comes with the touch itself, before another frame runs and while the snail still
  // has its start animation ahead of it.
  EXPECT_FLOAT_EQ(t.localScale().x, -1);
  StepSeconds(kOnSeconds - 0.05f);
  EXPECT_FLOAT_EQ(t.position().x, turnedAt) << "the first crawl was killed";
  const float crawl = 3.0f * (turnedAt + 1);  // measured from where it turned
  // From about x = 1 the crawl lasts 3 * 2 = 6 s. This wait ends 0.15 s before that, with about
  // 0.05 units to go, so the snail is near -0.95 and still moving; the 0.2 s that follow carry it
  // over the end.
  StepSeconds(0.05f + crawl - 0.15f);
  EXPECT_GT(t.position().x, -0.99f);
  EXPECT_EQ(Playing(snail), "Move");
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(t.position().x, -1);
  EXPECT_EQ(Playing(snail), "Off");
}

TEST_F(SnailTest, ItFacesItsOwnScaleTowardsAGreaterTargetAndTheMirrorOtherwise) {
  struct Case {
    const char* name;
    float ownScaleX;
    // Picks SnailMoveY instead of SnailMoveX. The facing is read from the x scale in both cases.
    bool alongY;
    float target;
    // The expected x scale: ownScaleX for a target above the start, its negative for one below. A
    // snail made with -1 and sent from 0 to 2 therefore keeps -1.
    float facing;
  };
  const Case cases[] = {
      {"x to the right", 1, false, 2, 1},
      {"x to the left", 1, false, -2, -1},
      {"y above", 1, true, 2, 1},
      {"y below", 1, true, -2, -1},
      {"a mirrored snail, x right", -1, false, 2, -1},
  };
  // Loading the level anew for each row puts the snail back at the origin with its own scale, so
  // no row inherits the position or the mirroring of the one before.
  for (const Case& c : cases) {
    // The own scale is the one the snail was created with, so it comes with the level.
    ASSERT_TRUE(LoadSceneText("Level T", pf::Str(R"({"scene": "Level T", "objects": [
        {"id": "snail", "template": "Creatures/SnailLv11", "scale": [)",
                                                 c.ownScaleX, ", 1]}]}")));
    Step();
    SnailLv11& snail = *world().FindObjectOfType<SnailLv11>();
    if (c.alongY) snail.SnailMoveY(c.target);
    else snail.SnailMoveX(c.target);
    EXPECT_FLOAT_EQ(snail.transform().localScale().x, c.facing) << c.name;
    // Every target lies two units from the start, so one wait fits all rows: 0.5 s of start
    // animation, 6 s of crawl and 0.1 s to spare.
    StepSeconds(kOnSeconds + 3.0f * 2 + 0.1f);
    const pf::Vec2 at = snail.transform().position();
    EXPECT_FLOAT_EQ(c.alongY ? at.y : at.x, c.target) << c.name;
    EXPECT_FLOAT_EQ(c.alongY ? at.x : at.y, 0) << c.name << ": the other axis stays";
  }
}

// The target is a world x. The snail sits at the origin of a parent at x = 5, so 6 is one unit
// away and takes 3 s; if it were used as a local x, the snail would end at world x 11.
TEST_F(SnailTest, ASnailInsideAMovedParentEndsUnderTheTouchedWorldX) {
  pf::GameObject& frame = world().CreateObject("Frame");
  frame.transform().SetPosition({5, 1});
  pf::GameObject* root = Instantiate("Creatures/SnailLv11", &frame.transform());
  ASSERT_NE(root, nullptr);
  root->transform().SetLocalPosition({0, 0});
  Step();
  SnailLv11& snail = *root->GetComponent<SnailLv11>();
  snail.SnailMoveX(6);
  StepSeconds(kOnSeconds + 3.0f + 0.1f);
  EXPECT_FLOAT_EQ(snail.transform().position().x, 6);
}

// The climb has a fixed length whatever the distance, unlike the crawl along one axis. From 0 to 3
// the snail is at 1.5 after half the time; from 3 to -1 it is at 1 after the same 1.5 s, with two
// of its four units done.
TEST_F(SnailTest, TheWallSnailClimbsToEitherHeightInThreeSecondsFacingUpOrDown) {
  // The marks stand at x = 9 and x = -9, far from the snail's own x of 0, so a climb that took
  // over their x along with their height would show.
  ASSERT_TRUE(LoadSceneText("Level T", R"({"scene": "Level T", "objects": [
      {"id": "p1", "name": "PossMove1", "position": [9, 3]},
      {"id": "p2", "name": "PossMove2", "position": [-9, -1]},
      {"id": "snail", "template": "Creatures/SnailLv12", "position": [0, 0],
       "override": {"SnailLv12": {"PossMove1": "p1", "PossMove2": "p2"}}}]})"));
  Step();
  SnailLv12& snail = *world().FindObjectOfType<SnailLv12>();
  pf::Transform& t = snail.transform();

  snail.SnailMove_1();
  EXPECT_EQ(t.localScale(), pf::Vec2(1, 1));
  StepSeconds(kOnSeconds + 1.5f);
  EXPECT_NEAR(t.position().y, 1.5f, 0.04f) << "a steady climb over three seconds";
  StepSeconds(1.6f);
  EXPECT_FLOAT_EQ(t.position().y, 3);
  EXPECT_FLOAT_EQ(t.position().x, 0) << "only the height of the mark counts";
  EXPECT_EQ(Playing(snail), "Off");

  snail.SnailMove_2();
  EXPECT_EQ(t.localScale(), pf::Vec2(-1, 1));
  StepSeconds(kOnSeconds + 1.5f);
  EXPECT_NEAR(t.position().y, 1.0f, 0.04f) << "four units in the same three seconds";
  StepSeconds(1.6f);
  EXPECT_FLOAT_EQ(t.position().y, -1);
}

class PhysicalSnailTest : public test::CreatureTestWorld {
 protected:
  // The floor comes before the snail, so there is ground under the body from its first frame.
  SnailLv86& MakeSnail() {
    Floor();
    return Place<SnailLv86>("Creatures/SnailLv86", {0, 0});
  }
  // Position and velocity are read from the body that moves the snail. The snail's reference to it
  // has to be filled already, because it is dereferenced here.
  static pf::Rigidbody2D& Body(SnailLv86& s) { return *s.rigidbody2D.Get(); }
};

// A single reading near the target could be a snail caught in passing. The position is therefore
// read twice, a second apart, and the velocity has to be zero at the second reading.
TEST_F(PhysicalSnailTest, ItStopsWithinATenthOfItsTargetPlaysOffAndStaysThere) {
  SnailLv86& snail = MakeSnail();
  snail.SnailMove(2);
  EXPECT_EQ(Playing(snail), "On");
  StepSeconds(1.0);
  EXPECT_NEAR(Body(snail).velocity().x, snail.Speed, 1e-4f);
  EXPECT_EQ(Playing(snail), "Move");
  StepSeconds(1.5);
  EXPECT_NEAR(Body(snail).position().x, 2, SnailLv86::kArriveDistance);
  EXPECT_EQ(Playing(snail), "Off");
  StepSeconds(1.0);
  EXPECT_NEAR(Body(snail).position().x, 2, SnailLv86::kArriveDistance) << "it does not coast on";
  EXPECT_FLOAT_EQ(Body(snail).velocity().x, 0);
}

// Set down at x = 3, two units beyond its target of 1, the snail has to choose its direction again
// from where it stands. A direction fixed when SnailMove was called would carry it further away.
TEST_F(PhysicalSnailTest, ASnailPushedPastItsTargetTurnsBackToIt) {
  SnailLv86& snail = MakeSnail();
  snail.SnailMove(1);
  StepSeconds(0.4);
  // Only x changes; keeping the current y leaves the snail at its height above the floor.
  snail.transform().SetPosition({3, snail.transform().position().y});
  StepSeconds(3.0);
  EXPECT_NEAR(Body(snail).position().x, 1, SnailLv86::kArriveDistance);
  EXPECT_FLOAT_EQ(snail.transform().localScale().x, -1) << "it faces the way it crawls";
  EXPECT_EQ(Playing(snail), "Off");
}

// A zone 4 x 2 around the origin with a floor, a ceiling and a wall at each side well
// inside it: every flag line starts in the open, and the face it lands on tells which
// edge it started from.
constexpr const char* kTouchScene = R"({"scene": "Level T", "objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 6.4}, {"type": "PhysicsPointerRaycaster"}]},
  {"id": "probe", "name": "Probe", "components": [{"type": "MechanismProbe"}]},
  {"id": "floor", "name": "Floor", "layer": "Ground", "position": [0, -0.6],
   "components": [{"type": "BoxCollider2D", "size": [3, 0.2]}]},
  {"id": "ceiling", "name": "Ceiling", "layer": "Ground", "position": [0, 0.6],
   "components": [{"type": "BoxCollider2D", "size": [3, 0.2]}]},
  {"id": "left", "name": "LeftWall", "layer": "Ground", "position": [-1.4, 0],
   "components": [{"type": "BoxCollider2D", "size": [0.4, 0.6]}]},
  {"id": "right", "name": "RightWall", "layer": "Ground", "position": [1.4, 0],
   "components": [{"type": "BoxCollider2D", "size": [0.4, 0.6]}]},
  {"id": "zone", "template": "Creatures/SnailTouch", "position": [0, 0],
   "override": {"SnailTouch": {%s}}}]})";

class SnailTouchTest : public test::CreatureTestWorld {
 protected:
  // Pointer events carry screen points, so the world point goes through the main camera first; a
  // scene without a camera tagged MainCamera cannot use this helper. The press and the release
  // each get a frame of their own, so they arrive as two separate changes.
  void Touch(pf::Vec2 world) {
    const pf::Vec2 at = pf::Camera::Main(this->world())->WorldToScreen(world);
    pf::Input::Of(engine()).Push({pf::InputEventType::PointerDown, at, {}});
    Step();
    pf::Input::Of(engine()).Push({pf::InputEventType::PointerUp, at, {}});
    Step();
  }
};

// The flag line runs from an edge of the zone through the open margin to the first face it meets.
// The ceiling is centred at 0.6 and 0.2 high, so a line coming down stops at 0.7; the floor
// mirrors that at -0.7. The side walls are centred at 1.4 and -1.4 and 0.4 wide, so their outer
// faces are at 1.6 and -1.6. The touch at (0.5, 0.2) lies within the span of all four, so each
// line meets its block.
TEST_F(SnailTouchTest, ATouchSendsItsPointAndPlantsTheFlagAlongTheBoundAxis) {
  constexpr const char* kX = R"("clickEventMoveX": [{"target": "probe", "call": "MechanismProbe.Float"}])";
  constexpr const char* kY = R"("clickEventMoveY": [{"target": "probe", "call": "MechanismProbe.Float"}])";
  struct Case {
    const char* name;
    // JSON members for the SnailTouch override, put in place of the %s in kTouchScene.
    std::string fields;
    std::vector<float> sent;
    bool planted;
    // Read only when planted is true.
    pf::Vec2 flag;
  };
  const pf::Vec2 touch{0.5f, 0.2f};
  const Case cases[] = {
      {"x bound: down from the top edge", kX, {0.5f}, true, {0.5f, 0.7f}},
      {"x bound, wall on top: up from the bottom edge",
       std::string(kX) + R"(, "IsWallTop": true)",
       {0.5f},
       true,
       {0.5f, -0.7f}},
      {"only y bound: leftwards from the right edge", kY, {0.2f}, true, {1.6f, 0.2f}},
      {"only y bound, wall on the right: rightwards from the left edge",
       std::string(kY) + R"(, "IsWallRight": true)",
       {0.2f},
       true,
       {-1.6f, 0.2f}},
      {"both bound: the vertical line wins", std::string(kX) + ", " + kY, {0.5f, 0.2f}, true, {0.5f, 0.7f}},
      {"nothing bound: no flag", R"("IsWallTop": false)", {}, false, {}},
  };
  for (const Case& c : cases) {
    char scene[4096];
    // kTouchScene serves as the format string, so a literal per cent sign added to it has to be
    // doubled. The finished text has to stay below 4096 characters, or snprintf cuts it off and
    // the JSON no longer parses.
    std::snprintf(scene, sizeof scene, kTouchScene, c.fields.c_str());
    ASSERT_TRUE(LoadSceneText("Level T", scene)) << c.name;
    Step();
    Touch(touch);
    const auto* probe = world().FindObjectOfType<test::MechanismProbe>();
    const SnailTouch* zone = world().FindObjectOfType<SnailTouch>();
    ASSERT_TRUE(probe && zone) << c.name;
    const std::vector<float> sent = probe->Values("float");
    // The sizes have to agree before the loop indexes both lists. With both events bound the x
    // value is expected first, then the y value.
    ASSERT_EQ(sent.size(), c.sent.size()) << c.name;
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_NEAR(sent[i], c.sent[i], 0.02f) << c.name;
    // The flag's object is there in every case; an unplanted flag is merely inactive.
    const pf::GameObject& flag = zone->flagController->gameObject();
    EXPECT_EQ(flag.activeSelf(), c.planted) << c.name;
    if (c.planted) {
      EXPECT_NEAR(flag.transform().position().x, c.flag.x, 0.02f) << c.name;
      EXPECT_NEAR(flag.transform().position().y, c.flag.y, 0.02f) << c.name;
    }
  }
}

}  // namespace
}  // namespace pinfall
