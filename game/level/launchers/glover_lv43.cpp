/*
 * Plays a punch on command and, separately, pushes rock balls that hit the glove. The two paths
 * share no state, so a ball gets the force whether or not a punch is playing.
 */
#include "game/level/launchers/glover_lv43.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "game/core/game_config.h"
#include "game/level/launchers/glover_default.h"

namespace pinfall {

void GloverLv43::OnCreate() {
  animator = gameObject().GetComponent<pf::Animator>();
  audioSource = gameObject().GetComponent<pf::AudioSource>();
}

void GloverLv43::ChangeGloverDone(bool) { PlayPunch(animator, GloverLv10, audioSource); }

void GloverLv43::OnCollisionBegin(const pf::Collision2D& collision) {
  if (!collision.gameObject->CompareTag(GameConfig::RockBall)) return;
  // The force is the same for a light touch and a hard hit, and does not turn with the glove. A
  // ball without a rigid body gets none.
  if (pf::Rigidbody2D* ball = collision.rigidbody) ball->AddForce(kRockForce);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GloverLv43) {
  using pinfall::GloverLv43;
  return pf::Describe<GloverLv43>("GloverLv43")
      .Field("GloverLv10", &GloverLv43::GloverLv10)
      .Operation("ChangeGloverDone", &GloverLv43::ChangeGloverDone);
}
