#include "game/level/launchers/spring_default.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "game/level/launchers/launch_helpers.h"

namespace pinfall {

void SpringDefault::OnCreate() {
  skeletonAnimation = gameObject().GetComponent<pf::SkeletonAnimation>();
  pusher = gameObject().GetComponent<pf::BoxCollider2D>();
  if (pf::BoxCollider2D* box = pusher.Get()) box->SetEnabled(false);
}

// A spring switched off mid-firing would otherwise stay locked with its pusher out.
void SpringDefault::OnDisable() {
  if (pf::BoxCollider2D* box = pusher.Get()) box->SetEnabled(false);
  _active = false;
}

void SpringDefault::SpringActive() {
  if (_active) return;
  _active = true;
  if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, SpringAction, false);
  PlayLaunchSound();
  StartRoutine(Fire());
}

pf::Routine SpringDefault::Fire() {
  if (pf::BoxCollider2D* box = pusher.Get()) box->SetEnabled(true);
  co_await pf::Wait(kPushSeconds);
  if (pf::BoxCollider2D* box = pusher.Get()) box->SetEnabled(false);
  co_await pf::Wait(kRestSeconds);
  _active = false;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SpringDefault) {
  using pinfall::SpringDefault;
  return pf::Describe<SpringDefault>("SpringDefault")
      .Field("SpringAction", &SpringDefault::SpringAction)
      .Field("_active", &SpringDefault::_active)
      .Operation("SpringActive", &SpringDefault::SpringActive);
}
