// BlowerLv99: a blower that gives one strong puff on command. BlowerShoot plays its
// blowing animation; at the animation's shoot event the air leaves: a puff effect
// appears at the blower's mouth for a second, its puff sound plays and the blow area
// (the object's own collider, with the point effector beside it that does the pushing)
// comes on until the animation ends. A shoot during a shoot starts the animation over.
//
// Fields: shoot (the blowing animation), event_shoot (the name of the animation event at
// which the air leaves), BlowerFx (the puff effect's template path, spawned from the
// object pool at the blower's place and turn and carried with it), the object's
// skeleton, collider and AudioSource (found at creation; the collider starts off).
// Called by: a control's callback list, BlowerShoot().
#pragma once

#include <string>

#include "engine/anim/skeleton_player.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class Collider2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// The one-puff blower.
class BlowerLv99 final : public pf::Behaviour {
 public:
  /// Seconds the puff effect stays before it goes back to the pool.
  static constexpr float kFxSeconds = 1.0f;

  std::string shoot;
  std::string event_shoot;
  std::string BlowerFx;
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  /// The blow area: on only from the shoot event to the end of the animation.
  pf::Ref<pf::Collider2D> blowArea;
  pf::Ref<pf::AudioSource> audioSource;

  /// Blows once.
  void BlowerShoot();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnShootEvent();
  void SetBlowArea(bool on);
  pf::SkeletonPlayer::ListenerId eventListener_ = 0;
};

}  // namespace pinfall
