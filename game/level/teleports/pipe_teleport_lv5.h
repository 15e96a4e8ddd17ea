// PipeTeleportLv5: a pipe that swallows the hero. The hero touching its trigger is held,
// lined up under the pipe's mouth and pulled up (or down) into it, then let out at
// another place. The level switches the pipe on and off.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class BoxCollider2D;
class GameObject;
class Transform;
}  // namespace pf

namespace pinfall {

/// The level's swallowing pipe.
class PipeTeleportLv5 final : public pf::Behaviour {
 public:
  /// Where the hero is pulled to: its x lines the hero up, its y ends the pull.
  pf::Ref<pf::Transform> positionTeleportIn;
  /// Where the hero comes out.
  pf::Ref<pf::Transform> positionTeleportOut;
  /// Seconds of the pull.
  float timeMoveIn = 0.5f;
  /// The pipe's own trigger, taken when created.
  pf::Ref<pf::BoxCollider2D> boxCollider;
  /// The effect shown while the pipe is on.
  pf::Ref<pf::GameObject> FxActive;

  /// Switches the pipe on (true) or off.
  void OnOffPipeTelePort(bool t);
  /// The pull is under way.
  bool IsPulling() const { return pull_.IsActive(); }

  void OnCreate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  pf::Tween pull_;
};

}  // namespace pinfall
