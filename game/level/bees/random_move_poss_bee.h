// RandomMovePossBee: moves its object between waypoints with the path-finding agent on
// it, resting between trips; the next waypoint is drawn at random and may repeat.
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/nav/nav_agent_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pinfall {

/// A plain waypoint wanderer.
class RandomMovePossBee final : public pf::Behaviour {
 public:
  /// Seconds before the first trip.
  static constexpr float kFirstTripDelaySeconds = 1.0f;

  /// The waypoints, world positions (editor-set; none by default: it stays put).
  std::vector<pf::Vec2> WPoints;
  /// Seconds of rest between two trips (editor-set).
  float delayBetweenPoints = 1;

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  pf::Routine FirstTrip();
  pf::Routine Step();
  pf::NavAgent2D* Agent();

  pf::Ref<pf::NavAgent2D> agent_;
  pf::NavAgent2D::ListenerId reached_ = 0, invalid_ = 0;
};

}  // namespace pinfall
