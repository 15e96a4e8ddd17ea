// GloverLv47: a glove that punches the hero himself, hard and flat: when he walks into
// its trigger it plays its punch state and throws him at (20, 0) through
// HeroController::AddForceFriction. He comes in with several colliders and is punched
// once, at the first; he is punched again only after he has wholly left.
//
// Fields: GlocerLv10 (the punch state's name; "GloverLv10" by default), the object's
// Animator and AudioSource (found at creation).
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/level/launchers/launch_helpers.h"

namespace pf {
class Animator;
class AudioSource;
}  // namespace pf

namespace pinfall {

/// The hero-punching glove.
class GloverLv47 final : public pf::Behaviour {
 public:
  /// The hero's launch velocity.
  static constexpr pf::Vec2 kHeroPunch{20, 0};

  pf::Ref<pf::Animator> animator;
  /// The punch state.
  std::string GlocerLv10 = "GloverLv10";
  pf::Ref<pf::AudioSource> audioSource;

  void OnCreate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 private:
  HeroInTrigger hero_;
};

}  // namespace pinfall
