// GroupFire153: a timer that blinks one ground-blocked fire trap, three seconds on and
// three off, for as long as the scene lives.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pinfall {

class TrapFireLv76;

/// The single-trap fire timer.
class GroupFire153 final : public pf::Behaviour {
 public:
  /// Seconds between flips.
  static constexpr float kPeriod = 3.0f;

  /// The trap it drives; may be absent.
  pf::Ref<TrapFireLv76> Trap1;
  /// The fire's current state.
  bool trapAttk = false;

  void OnStart() override;
};

}  // namespace pinfall
