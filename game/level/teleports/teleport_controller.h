// TeleportController: the trigger inside a portal that moves what enters it to the exit
// point: the hero (with an optional set exit velocity and facing), monsters, bubbles
// with whatever they carry, and wooden boxes and rock balls scattered around the exit.
// Its portal (TeleportInOut) switches it on and off by activating its object.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/anchors_position.h"

namespace pf {
class Transform;
}

namespace pinfall {

class HeroController;

/// The moving trigger of a portal.
class TeleportController final : public pf::Behaviour {
 public:
  /// The exit point.
  pf::Ref<pf::Transform> TelePortOut;
  /// The hero leaves with velocityHero (and stops walking) instead of keeping its own.
  bool HeroVeclocityZero = false;
  /// The hero's exit velocity when HeroVeclocityZero (x, y used).
  Vector3 velocityHero;
  /// The hero faces left on exit (and keeps walking that way if it walks).
  bool HeroDirectLeft = false;
  /// The hero faces right on exit.
  bool HeroDirectRight = false;
  /// Exit offset of boxes and rock balls; its x, y are also a rock ball's exit velocity.
  Vector3 vecBoxWood;
  /// Radius of the random scatter of boxes and rock balls around their exit.
  float CircleRandomPossOut = 0.0f;

  void OnStart() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  void SendHero(HeroController& hero, const pf::Transform& exit);
  void SendScattered(pf::Collider2D& other, const pf::Transform& exit, bool isRockBall);
};

}  // namespace pinfall
