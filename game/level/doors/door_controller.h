// DoorController: the entrance of a level. When the level starts the hero, locked and
// still, rises from the door's sill to `TargetPlayer` over 1.5 seconds, the door's pipe
// sound plays a second in, and 0.8 seconds later the hero is free to walk.
//
// Level designer: put the door where the hero should come in and the hero straight below
// the sill (only its Y is kept; its X is taken from the door), hidden behind the ground
// in front of it; `TargetPlayer` marks where its feet end up. `Leaf` (optional) is the
// door's leaf, which swings open while the hero comes through and closes after.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The level entrance.
class DoorController final : public pf::Behaviour {
 public:
  pf::Ref<pf::Transform> TargetPlayer;
  pf::Ref<pf::Transform> Leaf;

  void OnStart() override;

 private:
  pf::Routine Enter();
};

}  // namespace pinfall
