/*
 * These tests place laser prefabs among mirrors and solid blocks, let frames run, and compare the
 * beam with hand-worked geometry. The corners of the beam are read from CountPoint, and the drawn
 * line and the edge collider are checked against that same list. A fixture aims the mirrors and
 * wakes the laser; the tests then cover walls, reflections, the limit on segments, physical
 * contact, switching, moving walls and the hero's death. A changed scene shows in the beam only
 * after a further frame, so the tests step between a change and its check.
 */
#include <gtest/gtest.h>

#include "engine/physics/edge_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "game/hero/hero_controller.h"
#include "game/level/traps/laze_controller.h"
#include "tests/game/level/traps/traps_test_world.h"

namespace pinfall {
namespace {

class Laser : public test::TrapsTestWorld {
 protected:
  /// A mirror whose up vector points `upDegrees` from +x.
  pf::GameObject& Mirror(pf::Vec2 at, float upDegrees) {
    // An unturned object has its up axis at 90 degrees from +x, so the wanted direction is reduced
    // by 90: a mirror that should face 135 is rotated by 45.
    pf::GameObject* mirror = Instantiate("Traps/Mirror");
    mirror->transform().SetPosition(at);
    mirror->transform().SetRotation(upDegrees - 90.0f);
    return *mirror;
  }
  /// The laser at `at`, shooting `degrees` from +x, with its first beam built.
  LazeController& Shoot(pf::Vec2 at, float degrees) {
    // Place has already run one frame to wake the laser; the extra step lets the beam be built
    // from the final position and angle.
    LazeController& laser = Place<LazeController>("Traps/Laser", at, degrees);
    Step();
    return laser;
  }
  // The size assertion guards the indexing below it. A failed ASSERT leaves only this helper, so
  // the calling test carries on.
  static void ExpectPoints(const LazeController& laser, std::initializer_list<pf::Vec2> expected) {
    ASSERT_EQ(laser.CountPoint.size(), expected.size());
    int i = 0;
    for (const pf::Vec2& want : expected) {
      EXPECT_NEAR(laser.CountPoint[i].x, want.x, 1e-3f) << "point " << i;
      EXPECT_NEAR(laser.CountPoint[i].y, want.y, 1e-3f) << "point " << i;
      ++i;
    }
    EXPECT_EQ(laser.lineRenderer->positions, laser.CountPoint) << "the line draws the same corners";
  }
};

TEST_F(Laser, ABeamStopsAtTheFirstWallItMeetsAndIsNotDrawnWhenItMeetsNothing) {
  // The block is centred on x = 3 and 1 wide, so its near face is at 2.5, where the beam has to
  // end.
  Ground({3, 0}, {1, 4});
  LazeController& atWall = Shoot({0, 0}, 0);
  ExpectPoints(atWall, {{0, 0}, {2.5f, 0}});

  // The wall reaches up to y = 2, so a beam at y = 3 passes over it. With nothing hit, the list
  // keeps just the starting point.
  LazeController& intoTheAir = Shoot({0, 3}, 0);
  ExpectPoints(intoTheAir, {{0, 3}});
  // Its near face is at 10.6 - 0.5 = 10.1, and the beam still has to report no hit.
  Ground({10.6f, 3}, {1, 1});  // just beyond reach
  Step();
  ExpectPoints(intoTheAir, {{0, 3}});
}

TEST_F(Laser, AMirrorTiltedAt45DegreesTurnsTheBeamBy90) {
  Mirror({2, 0}, 135);  // faces back up-left: a beam going right turns up
  Ground({2, 4}, {4, 1});
  LazeController& laser = Shoot({0, 0}, 0);
  ASSERT_EQ(laser.CountPoint.size(), 3u);
  const pf::Vec2 first = laser.CountPoint[1] - laser.CountPoint[0];
  const pf::Vec2 second = laser.CountPoint[2] - laser.CountPoint[1];
  EXPECT_NEAR(pf::Vec2::Dot(first.Normalized(), second.Normalized()), 0.0f, 1e-3f);
  EXPECT_GT(second.y, 0.0f);
  // The ceiling is centred on y = 4 and 1 high, so the reflected beam meets its underside at 3.5.
  EXPECT_NEAR(laser.CountPoint[2].y, 3.5f, 1e-3f);
}

TEST_F(Laser, TwoMirrorsMakeThreeSegmentsAndAThirdMirrorNoFourth) {
  Mirror({2, 0}, 135);   // right -> up
  Mirror({2, 3}, 225);   // up -> left
  Mirror({-2, 3}, 315);  // left -> down, never reached by a fourth segment
  // This block lies straight below the third mirror. A fourth segment would hit it and add a fifth
  // point, so exactly four points prove the limit.
  Ground({-2, -3}, {2, 1});
  LazeController& laser = Shoot({0, 0}, 0);
  ASSERT_EQ(laser.CountPoint.size(), 4u);
  EXPECT_LT(laser.CountPoint[3].x, -1.5f) << "the third segment runs left to the third mirror";
  EXPECT_NEAR(laser.CountPoint[3].y, laser.CountPoint[2].y, 1e-3f);
}

// Nothing stands above the mirror, so the reflected segment adds no point: the list holds the
// start and the mirror hit. The tolerance of 0.15 leaves room for a hit beside the mirror's own
// position.
TEST_F(Laser, ABeamEndsAtTheLastMirrorWhenItsNextSegmentMeetsNothing) {
  Mirror({2, 0}, 135);
  LazeController& laser = Shoot({0, 0}, 0);
  ASSERT_EQ(laser.CountPoint.size(), 2u);
  EXPECT_NEAR(laser.CountPoint[1].x, 2.0f, 0.15f);
}

TEST_F(Laser, TheEdgeLiesOnTheDrawnBeamWhereverItsTurnedObjectStands) {
  Ground({0, 3.5f}, {4, 1});
  LazeController& laser = Shoot({1, -1}, 90);  // the edge's object turns with the laser
  ASSERT_EQ(laser.CountPoint.size(), 2u);
  const pf::EdgeCollider2D& edge = *laser.edgeCollider;
  ASSERT_EQ(edge.pointCount(), 2);
  for (int i = 0; i < 2; ++i) {
    // Edge points are local to a transform that is turned by 90 degrees here, so they must be
    // converted to world space before they can be compared with the beam.
    const pf::Vec2 world = edge.transform().TransformPoint(edge.points()[i]);
    EXPECT_NEAR(world.x, laser.CountPoint[i].x, 1e-4f) << "point " << i;
    EXPECT_NEAR(world.y, laser.CountPoint[i].y, 1e-4f) << "point " << i;
  }
}

TEST_F(Laser, TheBeamIsSolid) {
  Ground({3, 0}, {1, 4});
  Shoot({-2, 0}, 0);
  pf::GameObject& box = world().CreateObject("Box");
  box.transform().SetPosition({0, 1});
  box.AddComponent<pf::Rigidbody2D>();
  box.AddComponent<pf::BoxCollider2D>().SetSize({0.4f, 0.4f});
  StepSeconds(1.0);
  // The box is 0.4 high and the beam runs along y = 0, so at rest its centre is half its height,
  // 0.2, above the beam.
  EXPECT_NEAR(box.transform().position().y, 0.2f, 0.03f) << "the box rests on the beam";
}

TEST_F(Laser, SwitchingOffHidesTheBeamAtOnceAndSwitchingOnRedrawsItTheNextFrame) {
  Ground({3, 0}, {1, 4});
  LazeController& laser = Shoot({0, 0}, 0);
  ASSERT_EQ(laser.lineRenderer->positionCount(), 2);

  // No frame runs before the next two checks, so the line and the collider must both be off when
  // the call returns.
  laser.SetActiveLaze(false);
  EXPECT_EQ(laser.lineRenderer->positionCount(), 0);
  EXPECT_FALSE(laser.edgeCollider->gameObject().activeSelf());
  Step(3);
  EXPECT_EQ(laser.lineRenderer->positionCount(), 0) << "an off laser is not rebuilt";

  laser.SetActiveLaze(true);
  EXPECT_TRUE(laser.edgeCollider->gameObject().activeSelf());
  Step();
  EXPECT_EQ(laser.lineRenderer->positionCount(), 2);
}

TEST_F(Laser, TheBeamFollowsAWallThatMoves) {
  pf::GameObject& wall = Ground({3, 0}, {1, 4});
  LazeController& laser = Shoot({0, 0}, 0);
  wall.transform().SetPosition({5, 0});
  Step();
  ExpectPoints(laser, {{0, 0}, {4.5f, 0}});
  // The laser sits unturned at the origin, so the edge's local x is expected to equal the world x:
  // 5 - 0.5 = 4.5.
  EXPECT_NEAR(laser.edgeCollider->points()[1].x, 4.5f, 1e-4f);
}

TEST_F(Laser, WalkingIntoTheBeamKillsTheHeroAndASwitchedOffLaserLetsHimPass) {
  for (const bool on : {true, false}) {
    // Reloading an empty level for each pass keeps the previous laser, mirror and hero out of the
    // next one.
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    Floor();
    Ground({1.5f, 2}, {0.4f, 4});
    // Bounced down off a mirror, the beam stands across the hero's path.
    Mirror({0.8f, 1.5f}, 225);
    LazeController& laser = Shoot({-2, 1.5f}, 0);
    // Start, mirror and the end of the downward segment: three points show that the beam really
    // blocks the path before the hero sets off.
    ASSERT_EQ(laser.CountPoint.size(), 3u);
    if (!on) laser.SetActiveLaze(false);
    HeroController& hero = MakeHero({-1.5f, 0});
    Step();
    hero.OnControllMove(true);
    // The switched-off pass has to run the full 1.5 seconds, about 75 fixed steps, without a
    // death.
    EXPECT_EQ(StepUntil([&] { return hero.IsDie(); }, 1.5), on) << (on ? "on" : "off");
  }
}

}  // namespace
}  // namespace pinfall
