// LockedObject: what a carrier (a bubble, a claw) needs of the things it picks up. The
// carrier calls LockObject() before it makes the object its child, and UnLockObject()
// when it lets go; the object itself decides what freezing means for it (its body
// kinematic and still, its own behaviour paused) and detaches itself on release.
// Carriers find it with GetComponent<LockedObject>() on whatever they caught.
#pragma once

#include "engine/scene/behaviour.h"

namespace pinfall {

/// Base of every component a carrier can hold.
class LockedObject : public pf::Behaviour {
 public:
  /// Freezes the object: its body becomes kinematic with zero velocity and it stops
  /// acting. The carrier makes it its child afterwards.
  virtual void LockObject() = 0;
  /// Resumes the object: its body becomes dynamic again and it leaves its parent.
  virtual void UnLockObject() = 0;
};

}  // namespace pinfall
