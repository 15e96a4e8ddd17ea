// TeleportInOut: what open and closed mean for the collider, the moving trigger and the
// effect; the effect's grow and shrink restarting at each change; and a lever opening a
// closed portal through the scene's wiring.
#include "game/level/teleports/teleport_in_out.h"

#include <gtest/gtest.h>

#include "engine/input/pointer_event.h"
#include "engine/physics/box_collider_2d.h"
#include "game/level/mechanisms/switch_lever.h"
#include "tests/game/level/teleports/teleport_test_world.h"

namespace pinfall {
namespace {

class TeleportInOutTest : public test::TeleportTestWorld {
 protected:
  static pf::Vec2 FxScale(TeleportInOut& portal) { return portal.Fx->transform().localScale(); }
  static void ExpectOpen(TeleportInOut& portal, bool open) {
    EXPECT_EQ(portal.status, open ? StatusTeleport::Open : StatusTeleport::Close);
    EXPECT_EQ(portal.boxCollider->isTrigger(), open) << "a closed portal is solid";
    EXPECT_EQ(portal.TeleportControler->activeSelf(), open);
  }
};

TEST_F(TeleportInOutTest, OpeningAClosedPortalGrowsItsEffectFromNothingToFullSizeInAFewTenths) {
  TeleportInOut& portal = Portal({0, 0}, {3, 0});
  ExpectOpen(portal, true);
  const pf::Vec2 full = FxScale(portal);
  portal.OpenCloseTeleport(false);
  ExpectOpen(portal, false);
  StepSeconds(0.15);
  EXPECT_TRUE(portal.Fx->activeSelf()) << "still shrinking";
  StepSeconds(0.2);
  EXPECT_FALSE(portal.Fx->activeSelf()) << "hidden once shrunk";
  EXPECT_EQ(FxScale(portal), (pf::Vec2{0, 0}));

  portal.OpenCloseTeleport(true);
  ExpectOpen(portal, true);
  EXPECT_TRUE(portal.Fx->activeSelf()) << "shown at once, to grow";
  EXPECT_EQ(FxScale(portal), (pf::Vec2{0, 0}));
  StepSeconds(0.15);
  EXPECT_GT(FxScale(portal).x, 0.1f * full.x);
  EXPECT_LT(FxScale(portal).x, full.x);
  StepSeconds(0.2);
  EXPECT_EQ(FxScale(portal), full);
}

TEST_F(TeleportInOutTest, ToggledTwiceWithinTheShrinkThePortalIsOpenWithItsEffectAtFullSize) {
  TeleportInOut& portal = Portal({0, 0}, {3, 0});
  StepSeconds(0.4);
  const pf::Vec2 full = FxScale(portal);
  portal.OpenCloseTeleportSwitchLever();
  ExpectOpen(portal, false);
  StepSeconds(0.1);
  portal.OpenCloseTeleportSwitchLever();
  ExpectOpen(portal, true);
  StepSeconds(0.5);  // past the end of the shrink that was stopped
  EXPECT_TRUE(portal.Fx->activeSelf()) << "the stopped shrink must not hide the effect";
  EXPECT_EQ(FxScale(portal), full);
}

TEST_F(TeleportInOutTest, APortalSetClosedInTheSceneStartsSolidWithoutItsEffect) {
  pf::GameObject* root = Instantiate("Teleports/Teleport");
  ASSERT_NE(root, nullptr);
  TeleportInOut& portal = *root->GetComponent<TeleportInOut>();
  portal.status = StatusTeleport::Close;
  Step();
  ExpectOpen(portal, false);
  StepSeconds(0.4);
  EXPECT_FALSE(portal.Fx->activeSelf());
}

// The effect opens to the size it was drawn at, on both axes: taking only its width would
// stretch an effect drawn smaller or larger than the ring.
TEST_F(TeleportInOutTest, TheEffectReopensToItsOwnSizeOnBothAxes) {
  ASSERT_TRUE(LoadSceneText("Level T", R"({"scene": "Level T", "objects": [
    {"id": "portal", "template": "Teleports/Teleport", "override": {"Fx": {"scale": [0.5, 0.5]}}}]})"));
  Step();
  TeleportInOut& portal = *world().FindObjectOfType<TeleportInOut>();
  portal.OpenCloseTeleport(false);
  StepSeconds(0.4);
  portal.OpenCloseTeleport(true);
  StepSeconds(0.4);
  EXPECT_EQ(FxScale(portal), (pf::Vec2{0.5f, 0.5f}));
}

TEST_F(TeleportInOutTest, ALeverThrownOpensAClosedPortalThroughItsCallbackList) {
  ASSERT_TRUE(LoadSceneText("Level T", R"({"scene": "Level T", "objects": [
    {"id": "portal", "template": "Teleports/Teleport", "override": {"TeleportInOut": {"status": "Close"}}},
    {"id": "lever", "template": "Mechanisms/Lever", "position": [-2, 0],
     "override": {"SwitchLever": {"leverRotationTime": 0.2,
       "SwitchLeverChangeDone": [{"target": "portal", "call": "TeleportInOut.OpenCloseTeleport"}]}}}]})"));
  Step();
  TeleportInOut& portal = *world().FindObjectOfType<TeleportInOut>();
  ExpectOpen(portal, false);
  world().FindObjectOfType<SwitchLever>()->OnPointerDown(pf::PointerEvent{});
  StepSeconds(0.3);
  ExpectOpen(portal, true);
}

}  // namespace
}  // namespace pinfall
