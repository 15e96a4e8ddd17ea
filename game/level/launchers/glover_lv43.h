// GloverLv43: the glove that smashes a rock ball far across the room. Each command plays
// its punch state; a rock ball that hits the glove gets a force of (300, 4) on its body
// (world axes), so the glove must be solid where the ball meets it.
//
// Fields: GloverLv10 (the punch state's name; "GloverLv10" by default), the object's
// Animator and AudioSource (found at creation).
// Called by: a control's callback list, ChangeGloverDone(bool) (the argument is unused).
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Animator;
class AudioSource;
}  // namespace pf

namespace pinfall {

/// The rock-ball glove.
class GloverLv43 final : public pf::Behaviour {
 public:
  /// The force a rock ball gets when it hits the glove.
  static constexpr pf::Vec2 kRockForce{300, 4};

  pf::Ref<pf::Animator> animator;
  /// The punch state.
  std::string GloverLv10 = "GloverLv10";
  pf::Ref<pf::AudioSource> audioSource;

  /// Punches.
  void ChangeGloverDone(bool t);

  void OnCreate() override;
  void OnCollisionBegin(const pf::Collision2D& collision) override;
};

}  // namespace pinfall
