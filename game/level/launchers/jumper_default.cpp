/*
 * Turns a landing in the trigger into sound, animation and a throw. The shared base filters the
 * hero's extra colliders, matches the tag against the list and asks the subclass for the velocity
 * through LaunchVelocity, so a new kind of pad has only that to supply.
 */
#include "game/level/launchers/jumper_default.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/level/launchers/launch_helpers.h"

namespace pinfall {

void JumperBase::OnCreate() { skeletonAnimation = gameObject().GetComponent<pf::SkeletonAnimation>(); }

void JumperBase::OnTriggerBegin(pf::Collider2D& other) {
  const bool heroWasIn = hero_.inside();
  // Enter is false for anything but the hero, so this return never holds back another body: a ball
  // with two colliders goes through the list twice.
  if (hero_.Enter(other) && heroWasIn) return;
  const std::string& tag = other.gameObject().tag();
  for (const pf::Ref<pf::Transform>& entry : AddTagTrigger) {
    // An entry whose object is gone is skipped, and its tag no longer bounces through it.
    const pf::Transform* listed = entry.Get();
    if (!listed || listed->gameObject().tag() != tag) continue;
    PlayLaunchSound();
    if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, animation, false);
    const pf::Vec2 velocity = LaunchVelocity();
    if (tag == GameConfig::Hero) {
      if (HeroController* hero = HeroController::Instance.Get()) hero->AddForceFriction(velocity);
    } else if (pf::Rigidbody2D* body = other.attachedRigidbody()) {
      body->SetVelocity(velocity);
    }
  }
}

void JumperBase::OnTriggerEnd(pf::Collider2D& other) { hero_.Leave(other); }

// With the default force of 3, an upright pad gives (0, 3).
pf::Vec2 JumperDefault::LaunchVelocity() const { return transform().up() * force; }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::JumperDefault) {
  using pinfall::JumperDefault;
  return pf::Describe<JumperDefault>("JumperDefault")
      .Field("animation", &JumperDefault::animation)
      .Field("force", &JumperDefault::force)
      .Field("AddTagTrigger", &JumperDefault::AddTagTrigger);
}
