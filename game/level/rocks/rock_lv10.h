// RockLv10: a stone bar that slides up and down between two local heights and carries
// the hero who stands on it. A switch sends it to a stop at a constant speed (timeMove
// seconds per unit, so half the way takes half the time, and a new command turns it round
// at once); a slider places it directly. Something on layerHitCast just under the bar
// when the hero touches it halts the bar where it is and the hero is not taken along:
// the bar must never press the hero into what lies beneath.
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
class BoxCollider2D;
class Transform;
}  // namespace pf

namespace pinfall {

/// The sliding stone bar that carries the hero.
class RockLv10 final : public pf::Behaviour {
 public:
  /// Lower and upper stop, the bar's local y.
  float PossY1 = 0.0f;
  float PossY2 = 1.0f;
  /// Seconds per unit of travel.
  float timeMove = 0.3f;
  /// What counts as blocking below the bar.
  pf::LayerMask layerHitCast;
  /// The moving stone bar.
  pf::Ref<pf::Transform> bar;
  /// The running slide, if any.
  pf::Tween moveTweener;

  /// Slides to PossY2 when true, to PossY1 when false (a switch).
  void MovePoos(bool t);
  /// Puts the bar at height t, kept between the stops (a slider).
  void MovePoos(float t);

  void OnCreate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 private:
  pf::Ref<pf::BoxCollider2D> barCollider_;
  pf::Ref<pf::AudioSource> _audioSource;
  pf::Vec2 _startPoss;
  std::vector<pf::RaycastHit2D> hits_;
};

}  // namespace pinfall
