// TankChainLv88: a conveyor chain that runs on by itself once started (or from the
// start), its pattern scrolling at Speed periods per second, with its gears turning
// along; a lever's fraction can also set it directly.
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class SpriteRenderer;
class Transform;
}  // namespace pf

namespace pinfall {

/// The running conveyor chain.
class TankChainLv88 final : public pf::Behaviour {
 public:
  /// The chain's picture, found on this object when created.
  pf::Ref<pf::SpriteRenderer> chainRenderer;
  /// Pattern periods per second.
  float Speed = 2.0f;
  /// Gears turned with the chain.
  std::vector<pf::Ref<pf::Transform>> LstGear;
  /// The pattern's offset, taken when the object was created.
  pf::Vec2 startOffset;
  /// The chain's own audio source, or null.
  pf::Ref<pf::AudioSource> audioSource;
  /// Run from the start.
  bool _playAwake = false;

  /// Starts (true) or stops (false) the run.
  void ChangeTankChainRunBool(bool t);
  /// Places chain and gears from a lever's fraction.
  void ChangeTankChainRunFloat(float t);

  void OnCreate() override;

 private:
  pf::Routine Run();
  void SetOffsetX(float x);
  pf::RoutineHandle run_;
};

}  // namespace pinfall
