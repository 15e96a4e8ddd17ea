// GroupFireLv141: a timer that alternates two ground-blocked fire traps every three
// seconds, the first one burning first, and stops for good once the hero has died or
// won.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pinfall {

class TrapFireLv76;

/// The alternating fire timer.
class GroupFireLv141 final : public pf::Behaviour {
 public:
  /// Seconds between flips.
  static constexpr float kPeriod = 3.0f;

  /// The two traps; either may be absent.
  pf::Ref<TrapFireLv76> Trap1;
  pf::Ref<TrapFireLv76> Trap2;
  /// Current state of Trap1 (Trap2 burns while it is clear).
  bool trap1Attk = false;

  void OnStart() override;

 private:
  void Flip();

  pf::TimerHandle timer_;
};

}  // namespace pinfall
