// ShakeController: makes a bar tremble when something hits it. Level data binds Change()
// to a contact relay's enter list; the bar's rotation shakes briefly and an optional
// sound plays for as long as it does. A new hit restarts the shake from the bar's rest
// angle, so hits in quick succession never leave the bar askew.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
}

namespace pinfall {

/// Shakes `Bar`'s rotation on request.
class ShakeController final : public pf::Behaviour {
 public:
  /// The object to shake (editor-set).
  pf::Ref<pf::Transform> Bar;
  /// Length of a shake, seconds.
  float Time = 0.2f;
  /// Largest swing, degrees.
  float Streng = 1.0f;
  /// The running shake.
  pf::Tween barTween;
  /// Played while the bar shakes (optional, editor-set).
  pf::Ref<pf::AudioSource> audioSource;

  /// Plays the sound and shakes the bar, restarting a shake under way.
  void Change();

  void OnDestroy() override;

 private:
  void StopShake();

  float restRotation_ = 0;  // the bar's local angle before the running shake began
};

}  // namespace pinfall
