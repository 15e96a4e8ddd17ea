// GroundBreakDefault: a piece of ground that crumbles on command. GroundBreakDone shows
// the breaking effect and, 0.3 seconds later, takes the ground away (its colliders with
// it), so whatever stood on it falls.
//
// Level designer: `GroundBreack` is the ground object (its sprite and colliders),
// `FxGroundBreack` the effect object, inactive until the break (crumbs, dust and the
// crack sound, which plays when it wakes). Wire a button or a level script to
// GroundBreakDone.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class GameObject;
}

namespace pinfall {

/// The breakable ground.
class GroundBreakDefault final : public pf::Behaviour {
 public:
  pf::Ref<pf::GameObject> GroundBreack;
  pf::Ref<pf::GameObject> FxGroundBreack;

  void GroundBreakDone();

 private:
  pf::Routine Break();
};

}  // namespace pinfall
