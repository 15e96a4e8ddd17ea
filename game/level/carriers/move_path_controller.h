// MovePathController: a platform (Target) that travels along a path of points, one trip
// per command, there and back in turn, or back and forth for ever from the start. It
// carries the hero standing on it by making the hero the platform's child while the
// hero is in the platform's trigger from above; it sits on the platform's own object so
// that it hears those trigger contacts.
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
class Transform;
}  // namespace pf

namespace pinfall {

/// The path platform.
class MovePathController final : public pf::Behaviour {
 public:
  /// The path's points, in order.
  std::vector<pf::Ref<pf::Transform>> Path;
  /// The points' world positions when the object was created, in order and reversed.
  std::vector<pf::Vec2> Path1;
  std::vector<pf::Vec2> Path2;
  /// The moving platform.
  pf::Ref<pf::Transform> Target;
  /// Seconds per unit of path length.
  float Speed = 0.2f;
  /// Direction of the last trip (true = along Path).
  bool DirectTrue = false;
  /// The path's length: the sum of the distances between consecutive points.
  float timeMove = 0.0f;
  /// The running trip, or none.
  pf::Tween tween;
  /// This object's own audio source, or null.
  pf::Ref<pf::AudioSource> _audioSource;
  /// A trip is running (for ever, after AutoMove).
  bool isRun = false;
  /// Carry the hero standing on the platform.
  bool TriggerHero = false;
  /// Travel back and forth from the start.
  bool HaveAutoMove = false;
  /// Seconds before the automatic travel starts.
  float TimeDelayAutoMove = 0.0f;

  /// One trip the other way from the last; refused while a trip runs.
  void ChangInOutBool();
  /// Endless travel there and back; from then on ChangInOutBool is refused.
  void AutoMove();

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 private:
  pf::Tween StartTrip();
};

}  // namespace pinfall
