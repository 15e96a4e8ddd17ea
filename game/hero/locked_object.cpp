#include "game/hero/locked_object.h"

#include "engine/data/component_registry.h"

// Registered so that scene files may name a carried object by this interface and level
// data may lock or release one; the implementations add .Inherits<LockedObject>().
PF_REGISTER_COMPONENT(pinfall::LockedObject) {
  return pf::Describe<pinfall::LockedObject>("LockedObject")
      .Operation("LockObject", &pinfall::LockedObject::LockObject)
      .Operation("UnLockObject", &pinfall::LockedObject::UnLockObject);
}
