// DirectionalSpring: what the springs that throw along a set velocity share. Their
// trigger notes what stands in them; SpringActive plays the firing animation and the
// jump sound and throws at `Direct` what the kind of spring throws (see spring_lv4.h,
// spring_lv5.h, spring_lv17.h, spring_lv47.h). There is no lock: every call fires, and a
// spring with nothing in it only animates and sounds. The hero is always thrown through
// HeroController::AddForceFriction, so he flies freely until he lands.
//
// Fields: SpringAction (the firing animation of the object's skeleton), Direct (the
// launch velocity, world units per second), haveHero (the hero is in the trigger).
// Called by: a control's callback list, SpringActive().
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/level/launchers/launch_helpers.h"

namespace pf {
class Collider2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

class HeroController;

/// Base of the directional springs; fires the hero alone when it is in the trigger.
class DirectionalSpring : public pf::Behaviour {
 public:
  /// The firing animation.
  std::string SpringAction;
  /// Launch velocity of what the spring throws.
  pf::Vec2 Direct{4, 8};
  /// The object's skeleton, found when it is created.
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  /// The hero is in the spring's trigger.
  bool haveHero = false;

  /// Fires: animation, sound, then the throws of this kind of spring.
  void SpringActive();

  void OnCreate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 protected:
  /// The throws; by default the hero, when he is in the trigger, as he stands.
  virtual void Launch();
  /// A collider that is not the hero's came in or left.
  virtual void OtherIn(pf::Collider2D&) {}
  virtual void OtherOut(pf::Collider2D&) {}
  /// Sets the hero upright (local angle 0) before the throw when asked.
  void LaunchHero(HeroController& hero, bool upright) const;

 private:
  HeroInTrigger hero_;
};

}  // namespace pinfall
