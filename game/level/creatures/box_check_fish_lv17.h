// BoxCheckFishLv17: the stretch of water the fish watches. A hero or rock ball entering
// it calls the fish up at its x (a little ahead of a hero), keeping the fish's height.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class GameObject;
}

namespace pinfall {

/// The fish's watch zone.
class BoxCheckFishLv17 final : public pf::Behaviour {
 public:
  /// How far ahead of the hero the fish comes up, world units.
  static constexpr float kHeroLead = 0.2f;

  /// The fish it calls (editor-set).
  pf::Ref<pf::GameObject> Fish;

  void OnCreate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  void CallFish(float x);
};

}  // namespace pinfall
