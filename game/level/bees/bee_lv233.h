// BeeLv233: a roaming bee that dives at the hero on half its trips. A fan's air stream
// takes it off its path: it stops steering while in the stream, and two seconds after
// leaving it settles to roam a small disc around a new home.
#pragma once

#include "engine/scene/ref.h"
#include "game/level/bees/wandering_bee.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The roaming bee a fan can blow to a new home.
class BeeLv233 final : public WanderingBee {
 public:
  /// Dives aim this far above the hero's feet.
  static constexpr float kAimLift = 0.3f;
  /// Seconds after leaving a fan before the bee steers again around its new home.
  static constexpr float kSettleSeconds = 2.0f;
  /// Radius of the new home's wandering disc.
  static constexpr float kNewHomeRadius = 1.0f;

  /// The new home after a fan (editor-set).
  pf::Ref<pf::Transform> Target;

  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 protected:
  int DiveChance() const override { return 50; }
  float DiveLift() const override { return kAimLift; }
  void OnStingStarts() override { StopWandering(); }

 private:
  pf::Routine SettleAfterFan();
};

}  // namespace pinfall
