// WoodTapLv12: a wood fire that goes out on command: its crackle stops, the flames go and
// a puff of smoke rises where they were. The smoke is the shared lava-smoke effect, made
// afresh (not from the pool) and left to its own animation.
//
// Level designer: `FireFx` is the fire object (its flames, its "Fire" trigger and an
// AudioSource with the crackle). Wire a scene callback list to WoodTapDone; a list that
// passes two colliders (a contact relay) may call it too, and they are not used.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Collider2D;
class GameObject;
}  // namespace pf

namespace pinfall {

/// The fire that can be put out.
class WoodTapLv12 final : public pf::Behaviour {
 public:
  pf::Ref<pf::GameObject> FireFx;

  void WoodTapDone();
  void WoodTapDone(pf::Collider2D& a, pf::Collider2D& b);
};

}  // namespace pinfall
