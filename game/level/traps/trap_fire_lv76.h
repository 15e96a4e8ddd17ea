// TrapFireLv76: a fire trap that a hero walking into it lights, unless ground covers it.
// Its own trigger box senses both: while it overlaps "Ground" the fire is out and stays
// out; when the ground leaves, a hero already standing inside lights it at once.
#pragma once

#include "game/level/traps/trap_fire.h"

namespace pf {
class Collider2D;
}

namespace pinfall {

/// The ground-blocked fire trap.
class TrapFireLv76 final : public TrapFire {
 public:
  /// Clear while ground covers the trap; the hero lights it only while set.
  bool isShow = false;

  void OnCreate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 private:
  /// Set while the box is switched off and on, whose own contact ends must not start
  /// another restart.
  bool restartingBox_ = false;
};

}  // namespace pinfall
