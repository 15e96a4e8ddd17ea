// JumperDefault: a bounce pad. When a body whose tag is listed lands in its trigger, it
// plays its bounce animation and the jump sound and throws that body at `force` along
// the pad's own up direction, so a tilted pad throws along its tilt. The hero is thrown
// through HeroController::AddForceFriction; other bodies get the velocity directly.
// Every landing fires; there is no lock. The hero lands with several colliders and is
// thrown once, when the first of them comes in.
//
// Fields: animation (the bounce animation of the object's skeleton), force (launch
// speed, units per second; 3 by default), AddTagTrigger (objects whose tags bounce: list
// the hero, a rock ball...; each entry fires on its own, so list a tag once).
#pragma once

#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/level/launchers/launch_helpers.h"

namespace pf {
class Collider2D;
class SkeletonAnimation;
class Transform;
}  // namespace pf

namespace pinfall {

/// What both bounce pads share: the tag list, the bounce and the throw.
class JumperBase : public pf::Behaviour {
 public:
  /// The object's skeleton, found when it is created.
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  /// The bounce animation.
  std::string animation;
  /// Objects whose tags bounce.
  std::vector<pf::Ref<pf::Transform>> AddTagTrigger;

  void OnCreate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 protected:
  /// The velocity a landing body leaves with.
  virtual pf::Vec2 LaunchVelocity() const = 0;

 private:
  HeroInTrigger hero_;
};

/// The pad that throws along its tilt.
class JumperDefault final : public JumperBase {
 public:
  /// Launch speed along the pad's up direction.
  float force = 3;

 private:
  pf::Vec2 LaunchVelocity() const override;
};

}  // namespace pinfall
