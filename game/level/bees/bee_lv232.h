// BeeLv232: a roaming bee (dives at the hero on three trips in ten) that level wiring
// can send off to a target with ActiveAutoMove; once it has made that trip it hunts the
// hero, diving at him after every rest.
#pragma once

#include "engine/scene/ref.h"
#include "game/level/bees/wandering_bee.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The roaming bee that can be set hunting.
class BeeLv232 final : public WanderingBee {
 public:
  /// Dives and hunts aim this far above the hero's feet.
  static constexpr float kAimLift = 0.6f;

  /// Centre of the trip ActiveAutoMove sends it on (editor-set).
  pf::Ref<pf::Transform> Target1;
  /// Set once the trip toward Target1 succeeded; it never clears.
  bool _active = false;

  /// Stops roaming and flies to near Target1; after that it hunts the hero.
  void ActiveAutoMove();

  void OnDisable() override;

 protected:
  int DiveChance() const override { return 30; }
  float DiveLift() const override { return kAimLift; }

 private:
  void StartHunting();
  pf::Routine HuntStep();

  pf::NavAgent2D::ListenerId huntReached_ = 0, huntInvalid_ = 0;
};

}  // namespace pinfall
