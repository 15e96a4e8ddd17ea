/*
 * Counts the hero's colliders through the trigger and answers the first one with a single punch.
 * Begin and end events feed the same counter, which must fall back to zero before another punch
 * can come.
 */
#include "game/level/launchers/glover_lv47.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "game/hero/hero_controller.h"
#include "game/level/launchers/glover_default.h"

namespace pinfall {

void GloverLv47::OnCreate() {
  animator = gameObject().GetComponent<pf::Animator>();
  audioSource = gameObject().GetComponent<pf::AudioSource>();
}

void GloverLv47::OnTriggerBegin(pf::Collider2D& other) {
  // Read before Enter raises the count; read afterwards, it would be true even for his first
  // collider.
  const bool wasIn = hero_.inside();
  if (!hero_.Enter(other) || wasIn) return;
  PlayPunch(animator, GlocerLv10, audioSource);
  if (HeroController* hero = HeroController::Instance.Get()) hero->AddForceFriction(kHeroPunch);
}

void GloverLv47::OnTriggerEnd(pf::Collider2D& other) { hero_.Leave(other); }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GloverLv47) {
  return pf::Describe<pinfall::GloverLv47>("GloverLv47").Field("GlocerLv10", &pinfall::GloverLv47::GlocerLv10);
}
