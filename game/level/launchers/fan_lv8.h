// FanLv8: a fan that a control switches on and off. While it is on, its wind area (the
// object's box collider, with the point effector beside it that does the pushing) blows
// on whatever dynamic body is in it — the hero, a rock ball, a bee knocked off its path
// (bees notice the "Fan" tag on the object) — its wind effect shows, its blades turn a
// half turn every 0.5 s and its hum plays. A hero who is not locked by something else is
// set idle as he enters or leaves the wind, so he drifts instead of walking.
//
// Fields: FxFan (the wind effect), Fan (the blades), PlayAwake (on from the start), the
// object's BoxCollider2D and AudioSource (found at creation), the blade tween.
// Called by: the start and a control's callback list, ChangeFanOnOff(bool).
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
class BoxCollider2D;
class Collider2D;
class GameObject;
class Transform;
}  // namespace pf

namespace pinfall {

/// Shows or hides a fan's wind effect and starts or stops its hum.
void ShowWind(const pf::Ref<pf::GameObject>& fx, const pf::Ref<pf::AudioSource>& hum, bool on);

/// The switched fan.
class FanLv8 final : public pf::Behaviour {
 public:
  /// Degrees the blades turn per pass, and the seconds a pass takes.
  static constexpr float kBladeTurn = 180.0f;
  static constexpr float kBladeSeconds = 0.5f;

  pf::Ref<pf::GameObject> FxFan;
  pf::Ref<pf::BoxCollider2D> windArea;
  pf::Ref<pf::Transform> Fan;
  bool PlayAwake = false;
  pf::Ref<pf::AudioSource> audioSource;
  /// The blade turn while the fan is on.
  pf::Tween bladeTween;

  /// Switches the fan on (true) or off (false).
  void ChangeFanOnOff(bool t);

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 private:
  void SettleHero(const pf::Collider2D& other) const;
};

}  // namespace pinfall
