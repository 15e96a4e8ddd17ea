// BoxChainLv35: a box hung on a chain that an arrow can shoot through. The box waits
// kinematic (the chain holds it still); breaking the chain drops it as a dynamic body
// and lets the chain swing free from its top.
//
// Level designer: `BoxControl` is the box's Rigidbody2D, `RopeBridge` the chain (a
// RopeSimulation from the anchor to a point on the box, drawn by a RopeRenderer in its
// chain look). The chain's links are child objects tagged "Rope" with trigger colliders,
// which is what the chain-cutting arrow looks for; an AudioSource here plays the snap.
// `Rope` is kept for old scenes and not used.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class RopeSimulation;
class Rigidbody2D;
class Transform;
}  // namespace pf

namespace pinfall {

/// The chained box.
class BoxChainLv35 final : public pf::Behaviour {
 public:
  pf::Ref<pf::Transform> Rope;
  pf::Ref<pf::Rigidbody2D> BoxControl;
  pf::Ref<pf::RopeSimulation> RopeBridge;

  /// Breaks the chain: the box leaves its parent, turns dynamic and falls; the chain's
  /// end is let go. `id` (the link hit) is not used.
  void BreakChain(int id);
  /// True once the chain has been broken.
  bool IsBroken() const { return broken_; }

  void OnStart() override;

 private:
  bool broken_ = false;
};

}  // namespace pinfall
