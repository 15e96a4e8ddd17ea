// Level230Controller: a ground that breaks between a pond above and lava below.
// GroundBreak shows the breaking effect, removes the ground 0.2 s later and, 0.3 s after
// that, turns the pond and the lava into stone: whoever still stands on the ground falls
// into the lava before it sets.
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class GameObject;
}

namespace pinfall {

/// The breaking-ground controller.
class Level230Controller final : public pf::Behaviour {
 public:
  static constexpr float kGroundGoes = 0.2f;
  static constexpr float kStoneSets = 0.3f;

  pf::Ref<pf::GameObject> Water;
  pf::Ref<pf::GameObject> Lava;
  pf::Ref<pf::GameObject> StoneLava;
  pf::Ref<pf::GameObject> GroundBreack;
  pf::Ref<pf::GameObject> FxGroundBreack;

  /// Breaks the ground and sets the stone.
  void GroundBreak();

 private:
  pf::Routine Break();
};

}  // namespace pinfall
