// WanderingBee: a single bee that roams a disc around its home, resting between trips,
// and now and then dives at the hero instead (BeeLv232, BeeLv233). Every arrival and
// every destination the agent rejects starts the next trip, so it never settles.
#pragma once

#include "engine/core/vec2.h"
#include "engine/nav/nav_agent_2d.h"
#include "game/level/bees/single_bee.h"

namespace pinfall {

/// Base of the roaming bees.
class WanderingBee : public SingleBee {
 public:
  /// Seconds of rest between two trips (editor-set).
  float DelayBetweenPoints = 1;
  /// Radius of the wandering disc (editor-set).
  float DistanceRandom = 1;
  /// Centre of the wandering disc: where the bee was created.
  pf::Vec2 _positionDefault;
  /// Destination of the current trip.
  pf::Vec2 newTarget;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 protected:
  /// Out of 100 draws, how many turn a trip into a dive at the hero.
  virtual int DiveChance() const = 0;
  /// A dive aims this far above the hero's feet.
  virtual float DiveLift() const = 0;

  /// The wander step as a routine of its own (rest, then the next trip).
  void StartWanderStep();
  /// Stops listening for arrivals and stops any wander step under way.
  void StopWandering();
  bool StingBlocked(const HeroController& hero) const override;

 private:
  pf::Routine WanderStep();

  pf::NavAgent2D::ListenerId reached_ = 0, invalid_ = 0;
};

}  // namespace pinfall
