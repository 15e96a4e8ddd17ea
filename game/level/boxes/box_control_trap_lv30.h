// Box_control_TrapLv30: a box that slides between two rests like a pin (along local X,
// or local Y through the _TransY operations) and carries the hero who steps into its
// trigger. A timed slide stops where the box stands the moment the hero dies, so a trap
// box does not go on shoving the body.
//
// Level designer: set `Bar` (the box that slides; usually this object), `PossIn` and
// `PossOut` (the two rests on the chosen axis), `MoveTime` (seconds; 0.2), `_playAwake`
// (slide to PossIn when the level starts) and `NonTriggerHero` (do not carry the hero).
// Give this object a trigger collider over the box's top for the carrying, and an
// AudioSource with the slide sound (optional; the X slide plays it, the Y slide only
// stops it). Wire a switch to ChangInOutBool / _TransY, a lever or wheel to
// ChangInOutFloat / _TransY. The carried hero stays the box's child until something
// else (a jump, a carrier, a death) takes it.
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
class Collider2D;
class Transform;
}  // namespace pf

namespace pinfall {

/// The sliding, carrying trap box.
class Box_control_TrapLv30 final : public pf::Behaviour {
 public:
  float PossIn = 0.0f;
  float PossOut = 0.0f;
  pf::Ref<pf::Transform> Bar;
  float MoveTime = 0.2f;
  bool _playAwake = false;
  bool NonTriggerHero = false;

  /// The box's local position when created (placement keeps the other axis from here).
  pf::Vec2 possBar;
  pf::Tween barTween;
  pf::Ref<pf::AudioSource> audioSource;

  /// Slides along local X to PossIn (true) or PossOut (false), with the slide sound.
  void ChangInOutBool(bool t);
  /// The same along local Y, silent at its start.
  void ChangInOutBool_TransY(bool t);
  /// Places the box at PossIn + clamp01(t) * (PossOut - PossIn) on local X.
  void ChangInOutFloat(float t);
  /// The same on local Y.
  void ChangInOutFloat_TransY(float t);

  void OnCreate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  void Slide(bool t, bool alongY, bool withSound);
  void Place(float t, bool alongY);
  void StopSound();
};

}  // namespace pinfall
