// BubbleLv7: the one bubble of its level. It waits at its start with its catching trigger
// off until its maker arms it, catches the hero or a monster, floats it up and pops on
// spikes or fire, letting go of what it carried; then it re-forms at its start, unarmed.
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/level/wind/wind_drift.h"

namespace pf {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

class HeroController;
class LockedObject;

/// The reusable bubble.
class BubbleLv7 final : public pf::Behaviour {
 public:
  /// Rising speed, world units per second.
  float SpeedMove = 1;
  /// The solid top, shown while something rides inside.
  pf::Ref<pf::GameObject> BoxStand;
  /// Its catching trigger; off until the maker switches it on.
  pf::Ref<pf::Collider2D> CatchTrigger;
  std::string move, anim_action, idle;
  bool IsUp = false;
  pf::Vec2 possStart;
  pf::Vec2 localScaleStart{1, 1};
  pf::Tween tweenScale;
  pf::Ref<HeroController> heroController;
  pf::Ref<LockedObject> lockedObject;

  /// Arms the catching trigger (the maker's call).
  void ActiveCatch();

  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  void Catch();
  void Rise();
  void Pop();
  void ReForm();

  pf::Ref<pf::Rigidbody2D> body_;
  pf::Ref<pf::SkeletonAnimation> skeleton_;
  WindDrift wind_;
};

}  // namespace pinfall
