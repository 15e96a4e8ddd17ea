// The particle collision handlers that level data binds to an emitter's collision event
// (FluidEmitter.OnParticleCollision): each receives the particle p1 and the collider p2
// it touched, and applies its level's rules in a fixed order. The water fillers of levels
// 57 and 63 also count lava contacts towards their stone slab.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class Collider2D;
class GameObject;
}  // namespace pf

namespace pinfall {

/// Base of the two counting water fillers.
class WaterFillerBase : public pf::Behaviour {
 public:
  /// Lava contacts that show the stone.
  static constexpr int kStoneCount = 40;
  /// The stone slab (editor-set; hidden when created).
  pf::Ref<pf::GameObject> StoneLave;
  /// Lava contacts counted.
  int _count = 0;
  /// Its own audio source when unset.
  pf::Ref<pf::AudioSource> _audioSource;

  void OnCreate() override;

 protected:
  WaterFillerBase() = default;
  void CountLava();
};

/// Water of level 57: wets "GroundWaterSound" ground, ends on ground and stone, counts lava.
class WaterFillerLv57 final : public WaterFillerBase {
 public:
  void OnCollisionLavaGround(pf::Collider2D& p1, pf::Collider2D& p2);
};

/// Water of level 63: slows to the particle-system mode and a short life on wet ground.
class WaterFillerLv63 final : public WaterFillerBase {
 public:
  void OnCollisionLavaGround(pf::Collider2D& p1, pf::Collider2D& p2);
};

/// Water of level 33: wets "GroundWaterSound" ground and ends on plain ground.
class WaterFillerLv33 final : public pf::Behaviour {
 public:
  void OnCollisionLavaGround(pf::Collider2D& p1, pf::Collider2D& p2);
};

/// Lava of level 57: wets "GroundWaterSound" ground and ends on stone.
class Lava2D_FillerLv57 final : public pf::Behaviour {
 public:
  /// Set in the level, never read.
  pf::Ref<pf::GameObject> StoneLave;
  void OnCollisionLavaGround(pf::Collider2D& p1, pf::Collider2D& p2);
};

/// Level 31: a lava particle touching water rides along with the water object.
class LavaControllerLv31 final : public pf::Behaviour {
 public:
  void OnCollisionLavaGround(pf::Collider2D& p1, pf::Collider2D& p2);
};

/// A drip that sounds when a lava drop lands on ground.
class SoundLavaDrop final : public pf::Behaviour {
 public:
  /// Its own audio source when unset.
  pf::Ref<pf::AudioSource> audioSource;
  void OnCreate() override;
  void OnCollisionLavaDropGround(pf::Collider2D& p1, pf::Collider2D& p2);
};

}  // namespace pinfall
