// TeleportTestWorld: the hero's and monsters' test world with shipped portals placed in
// code, each sending to an exit point of the test's choosing, and small tagged bodies
// made in code to send through them.
#pragma once

#include <string>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/level/teleports/teleport_controller.h"
#include "game/level/teleports/teleport_in_out.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall::test {

class TeleportTestWorld : public MonsterTestWorld {
 protected:
  /// A "Teleports/Teleport" standing at `position`, sending to a fresh point at `exit`,
  /// woken by one frame.
  TeleportInOut& Portal(pf::Vec2 position, pf::Vec2 exit) {
    pf::GameObject* root = Instantiate("Teleports/Teleport");
    EXPECT_NE(root, nullptr);
    root->transform().SetPosition(position);
    pf::GameObject& point = world().CreateObject("ExitPoint");
    point.transform().SetPosition(exit);
    TeleportInOut* portal = root->GetComponent<TeleportInOut>();
    EXPECT_NE(portal, nullptr);
    Controller(*portal).TelePortOut = &point.transform();
    Step();
    return *portal;
  }

  static TeleportController& Controller(TeleportInOut& portal) {
    TeleportController* controller = portal.TeleportControler->GetComponent<TeleportController>();
    EXPECT_NE(controller, nullptr);
    return *controller;
  }

  /// A floating dynamic ball tagged `tag` at `centre`.
  pf::GameObject& Ball(const std::string& tag, pf::Vec2 centre) {
    pf::GameObject& o = world().CreateObject(tag);
    o.SetTag(tag);
    o.transform().SetPosition(centre);
    o.AddComponent<pf::Rigidbody2D>().SetGravityScale(0);
    o.AddComponent<pf::CircleCollider2D>().SetRadius(0.1f);
    return o;
  }

  /// Frames until `object` is more than `distance` from where it stood; whether it went.
  bool StepUntilMoved(const pf::GameObject& object, float distance = 1.0f, int frames = 30) {
    const pf::Vec2 from = object.transform().position();
    for (int i = 0; i < frames; ++i) {
      Step();
      const pf::Vec2 d = object.transform().position() - from;
      if (d.x * d.x + d.y * d.y > distance * distance) return true;
    }
    return false;
  }

  /// Frames until `object` jumps more than `distance` within one frame; whether it did.
  bool StepUntilJumped(const pf::GameObject& object, float distance = 1.0f, int frames = 300) {
    for (int i = 0; i < frames; ++i) {
      const pf::Vec2 from = object.transform().position();
      Step();
      if (pf::Vec2::Distance(object.transform().position(), from) > distance) return true;
    }
    return false;
  }
};

}  // namespace pinfall::test
