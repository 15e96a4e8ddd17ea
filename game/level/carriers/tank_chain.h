// TankChain: a conveyor chain drawn as a scrolling stripe pattern with gears that turn
// with it. A control runs it one short stroke either way (a repeat of the last
// direction is ignored) or sets it from a lever's fraction. It moves nothing itself:
// what it carries is moved by the level's other parts.
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class SpriteRenderer;
class Transform;
}  // namespace pf

namespace pinfall {

/// The stroke-driven conveyor chain.
class TankChain final : public pf::Behaviour {
 public:
  /// The chain's picture (its stripe pattern scrolls), found on this object when created.
  pf::Ref<pf::SpriteRenderer> chainRenderer;
  /// Seconds per stroke.
  float RunTime = 0.2f;
  /// A stroke scrolls the pattern from -Speed to +Speed (or back).
  float Speed = 2.0f;
  /// Gears turned with the chain.
  std::vector<pf::Ref<pf::Transform>> LstGear;
  /// The pattern's offset; x is moved, y is kept from when the object was created.
  pf::Vec2 startOffset;
  /// The running pattern and gear movements.
  pf::Tween tweenRun;
  pf::Tween tweenAngle;
  /// The gears' two angles.
  float Angle1 = 0.0f;
  float Angle2 = 0.0f;
  /// The last accepted stroke direction, and whether any was accepted.
  bool isClick = false;
  bool isFirtClick = false;

  /// Runs one stroke forward (true) or back (false); a repeat of the last one is ignored.
  void TankChainRunBool(bool t);
  /// Places chain and gears from a lever's fraction.
  void ChangeTankChainRunFloat(float t);
  /// True when `t` repeats the last accepted direction.
  bool CheckClickContinuity(bool t) const;

  void OnCreate() override;

 private:
  void SetOffsetX(float x);
  void SetGearAngle(float degrees);
};

}  // namespace pinfall
