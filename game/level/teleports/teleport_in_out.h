// TeleportInOut: a portal, open or closed. Open, its box collider is a trigger, its
// moving trigger (a TeleportController on a child) is active and its effect shows; closed,
// the collider is solid and blocks the way, the trigger is off and the effect shrinks
// away. Levers and buttons toggle it through their callback lists.
#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/core/anchors_position.h"

namespace pf {
class BoxCollider2D;
class GameObject;
}  // namespace pf

namespace pinfall {

/// Whether a portal lets things through.
enum class StatusTeleport : std::uint8_t { Close = 0, Open = 1 };

/// The portal.
class TeleportInOut final : public pf::Behaviour {
 public:
  /// Seconds the effect takes to grow in or shrink away.
  static constexpr float kFxTime = 0.3f;

  /// The portal's collider: a trigger while open, solid while closed.
  pf::Ref<pf::BoxCollider2D> boxCollider;
  /// The portal's effect, shown while open.
  pf::Ref<pf::GameObject> Fx;
  /// The object carrying the portal's TeleportController.
  pf::Ref<pf::GameObject> TeleportControler;
  /// The effect's full size, read from Fx when created.
  Vector3 _vecScaleFx{1.0f, 1.0f, 1.0f};
  /// The state the portal starts in, then its current state.
  StatusTeleport status = StatusTeleport::Open;
  /// The running grow or shrink of the effect, or none.
  pf::Tween tween;

  /// Opens (true) or closes (false) the portal.
  void OpenCloseTeleport(bool t);
  /// Closes an open portal, opens a closed one.
  void OpenCloseTeleportSwitchLever();

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
};

}  // namespace pinfall
