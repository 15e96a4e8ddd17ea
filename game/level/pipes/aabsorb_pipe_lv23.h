// Aabsorb_pipeLv23: a pipe that, while switched on, grabs the hero as it passes under it
// and lifts it to its hold point, keeping it there until the pipe is switched off.
#pragma once

#include "engine/core/vec2.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class GameObject;
class Transform;
}  // namespace pf

namespace pinfall {

class HeroController;

/// The switched grabbing pipe.
class Aabsorb_pipeLv23 final : public pf::Behaviour {
 public:
  bool isActive = false;
  /// The suction effect.
  pf::Ref<pf::GameObject> FxActive;
  /// Where the grabbed hero is held.
  pf::Ref<pf::Transform> PossHold;
  /// What the pipe detects below it.
  pf::LayerMask LayerHitCast;
  bool haveTarget = false;

  /// Switches the pipe on or off (a control's callback list); off lets the hero go.
  void Absorb_pipe_Active(bool t);
  /// A box cast through the physics engine.
  pf::RaycastHit2D BoxCast2D(pf::Vec2 origen, pf::Vec2 size, float angle, pf::Vec2 direction, float distance,
                             pf::LayerMask mask) const;

  void OnUpdate() override;

 private:
  void Grab(HeroController& hero);

  pf::Ref<HeroController> held_;
  pf::Tween lift_;
};

}  // namespace pinfall
