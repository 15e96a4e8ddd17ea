// LightTrapLv82: a lightning trap: two electrodes, a bolt between them whose collider
// kills, and a crackle. Switching on plays the electrodes' on animation in a loop, starts
// the crackle and shows the bolt; switching off plays the off animation once, silences
// the crackle and hides the bolt. Buttons and switches call the switches.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class GameObject;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// The lightning trap.
class LightTrapLv82 final : public pf::Behaviour {
 public:
  /// The two electrodes; either may be absent.
  pf::Ref<pf::SkeletonAnimation> Top;
  pf::Ref<pf::SkeletonAnimation> Bot;
  /// Electrode animation names.
  std::string On;
  std::string Off;
  /// The bolt between the electrodes; its collider kills.
  pf::Ref<pf::GameObject> Light;
  /// Starts switched on; afterwards the state the toggle flips.
  bool PlayAwake = true;
  /// The trap's own crackle, found when created; may be absent.
  pf::Ref<pf::AudioSource> _audioSource;

  void OnCreate() override;
  void OnStart() override;

  void ChangeOnLight();
  void ChangeOffLight();
  /// On when `on` is true, else off.
  void ChangeOnOff(bool on);
  /// Flips the state PlayAwake holds.
  void ChangeOnOff();
};

}  // namespace pinfall
