/*
 * Remembers whether the hero is in the trigger and throws him when SpringActive is called. The
 * trigger callbacks keep haveHero current for Launch to read later, and pass colliders that hero_
 * does not claim to OtherIn and OtherOut. Derived springs change what is thrown by overriding
 * Launch; animation and sound stay the same for them.
 */
#include "game/level/launchers/directional_spring.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void DirectionalSpring::OnCreate() { skeletonAnimation = gameObject().GetComponent<pf::SkeletonAnimation>(); }

void DirectionalSpring::OnTriggerBegin(pf::Collider2D& other) {
  if (hero_.Enter(other)) haveHero = true;
  else OtherIn(other);
}

void DirectionalSpring::OnTriggerEnd(pf::Collider2D& other) {
  // The flag is read back from hero_ instead of being cleared, so one hero collider leaving does
  // not by itself count as the hero being out.
  if (hero_.Leave(other)) haveHero = hero_.inside();
  else OtherOut(other);
}

void DirectionalSpring::SpringActive() {
  if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, SpringAction, false);
  PlayLaunchSound();
  Launch();
}

void DirectionalSpring::Launch() {
  if (!haveHero) return;
  if (HeroController* hero = HeroController::Instance.Get()) LaunchHero(*hero, /*upright=*/false);
}

void DirectionalSpring::LaunchHero(HeroController& hero, bool upright) const {
  // The turn comes before the throw, so he already stands upright when the launch velocity is
  // applied.
  if (upright) hero.transform().SetLocalRotation(0);
  hero.AddForceFriction(Direct);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::DirectionalSpring) {
  using pinfall::DirectionalSpring;
  return pf::Describe<DirectionalSpring>("DirectionalSpring")
      .Field("SpringAction", &DirectionalSpring::SpringAction)
      .Field("Direct", &DirectionalSpring::Direct)
      .Field("haveHero", &DirectionalSpring::haveHero)
      .Operation("SpringActive", &DirectionalSpring::SpringActive);
}
