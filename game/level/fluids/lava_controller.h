// LavaController and WaterSurfaceController: a body of one fluid (a lava object, a water
// surface) with a trigger that counts the particles of the other fluid entering it. Each
// one is used up in a puff of steam; the body's own kind of particle is simply switched
// off. At `MaxCountFromStone` the body turns into its stone slab: the slab shows and the
// body deactivates, once.
#pragma once

#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class Collider2D;
class GameObject;
}  // namespace pf

namespace pinfall {

/// What both bodies share; the two components differ only in which tag they count.
class FluidStoneBody : public pf::Behaviour {
 public:
  /// The stone that replaces the body (editor-set; hidden at start).
  pf::Ref<pf::GameObject> StoneLava;
  /// Contacts of the other fluid that make the stone.
  int MaxCountFromStone = 10;
  /// Contacts counted since the level started.
  int count = 0;
  /// Its hiss; its own audio source when unset.
  pf::Ref<pf::AudioSource> _audioSource;

  void OnStart() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 protected:
  FluidStoneBody(std::string_view counted, std::string_view own) : counted_(counted), own_(own) {}

 private:
  std::string_view counted_;  // the other fluid's tag
  std::string_view own_;      // this body's own fluid tag
  bool stone_ = false;
};

/// A lava body that water turns to stone.
class LavaController final : public FluidStoneBody {
 public:
  LavaController();
};

/// A water body that lava turns to stone.
class WaterSurfaceController final : public FluidStoneBody {
 public:
  WaterSurfaceController();
};

}  // namespace pinfall
