// EventAnimation: the target of the event placed at the end of a one-shot effect's
// animation clip, so that the effect switches itself off when its animation ends.
#pragma once

#include "engine/scene/behaviour.h"

namespace pinfall {

/// Lets an animation clip deactivate the object it plays on.
class EventAnimation final : public pf::Behaviour {
 public:
  /// Deactivates the object this component sits on.
  void DisableObject();
};

}  // namespace pinfall
