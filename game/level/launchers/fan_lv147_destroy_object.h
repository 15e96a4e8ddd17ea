// FanLv147DestroyObject: a fan that runs from the start. Its push area blows on the
// bodies in front of it and destroys any bee (an object tagged "Bee") that flies into
// its trigger. A rock ball that hits it jams it for good: the push stops, the wind
// effect and hum go, the blades stop, and the ball stays stuck in the fan (a kinematic
// child of it, at rest). A second ball that reaches a jammed fan is caught the same way.
//
// Fields: _pointEffector2D (the push area), _fxFan (the wind effect), _rotationFan (the
// RotationAngleController that spins the blades), the object's AudioSource (the hum,
// optional, found at creation).
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class GameObject;
class PointEffector2D;
}  // namespace pf

namespace pinfall {

class RotationAngleController;

/// The bee-shredding fan.
class FanLv147DestroyObject final : public pf::Behaviour {
 public:
  pf::Ref<pf::PointEffector2D> _pointEffector2D;
  pf::Ref<pf::GameObject> _fxFan;
  pf::Ref<RotationAngleController> _rotationFan;
  pf::Ref<pf::AudioSource> audioSource;

  /// True once a rock ball has jammed the fan.
  bool jammed() const { return jammed_; }

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnCollisionBegin(const pf::Collision2D& collision) override;

 private:
  bool jammed_ = false;
};

}  // namespace pinfall
