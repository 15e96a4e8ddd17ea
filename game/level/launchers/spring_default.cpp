/*
 * Drives a solid box out of the pad and back as a timed routine. Creation records the raised
 * position and sinks the box below it; SpringActive takes the _active lock and starts Fire, which
 * raises the box, holds it, sinks it again and frees the lock after a rest. The hero is found by
 * an overlap query and thrown separately. Stroke works in world units for speeds and the query,
 * while Sink works in the parent's space for the local position.
 */
#include "game/level/launchers/spring_default.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/hero/hero_controller.h"
#include "game/level/launchers/launch_helpers.h"

namespace pinfall {

void SpringDefault::OnCreate() {
  skeletonAnimation = gameObject().GetComponent<pf::SkeletonAnimation>();
  if (!pusher) pusher = gameObject().GetComponent<pf::BoxCollider2D>();
  pf::BoxCollider2D* box = pusher.Get();
  if (!box) return;
  box->SetEnabled(false);
  // Recorded before Sink, which places the box relative to this point. Read after it, the sunk
  // position would pass for the raised one.
  pusherOut_ = box->transform().localPosition();
  Sink();
}

// A spring switched off mid-firing would otherwise stay locked with its pusher out.
void SpringDefault::OnDisable() {
  if (pf::BoxCollider2D* box = pusher.Get()) box->SetEnabled(false);
  Sink();
  _active = false;
}

void SpringDefault::SpringActive() {
  if (_active) return;
  _active = true;
  if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, SpringAction, false);
  PlayLaunchSound();
  StartRoutine(Fire());
}

pf::Rigidbody2D* SpringDefault::PusherBody() const {
  pf::BoxCollider2D* box = pusher.Get();
  // A box on the spring's own object does not count: moving its body would move the whole spring.
  if (!box || &box->gameObject() == &gameObject()) return nullptr;
  pf::Rigidbody2D* body = box->gameObject().GetComponent<pf::Rigidbody2D>();
  return body && body->isKinematic() ? body : nullptr;
}

float SpringDefault::Stroke() const {
  const pf::BoxCollider2D* box = pusher.Get();
  // A box 0.5 high at world scale 2 rises 1 unit. The absolute value keeps the stroke positive
  // when the scale is mirrored.
  return box ? box->size().y * std::abs(box->transform().lossyScale().y) : 0;
}

void SpringDefault::Sink() {
  pf::Rigidbody2D* body = PusherBody();
  if (!body) return;
  body->SetVelocity({});
  pf::Transform& t = body->transform();
  // The local position is measured in the parent's space, so the height takes the local scale and
  // is turned by the local rotation, unlike the world length from Stroke. The pusher can be used
  // unchecked, since PusherBody found a body through it.
  const pf::Vec2 down = pf::Rotate({0, -pusher->size().y * t.localScale().y}, t.localRotation());
  t.SetLocalPosition(pusherOut_ + down);
}

// The hero's controller sets his speed itself every step, so the push of the box alone
// would not carry him: he is thrown like every launcher throws him.
void SpringDefault::LaunchHeroOnPusher(pf::Vec2 velocity) {
  HeroController* hero = HeroController::Instance.Get();
  pf::PhysicsWorld* physics = pf::PhysicsWorld::Find(engine());
  pf::BoxCollider2D* box = pusher.Get();
  if (!hero || !physics || !box) return;
  const pf::Transform& t = box->transform();
  const float stroke = Stroke();
  // Centred half a stroke above the box and two strokes high, the area spans the sunk box and the
  // space it is about to rise into. For a stroke of 1 and a box centred at height 0, that is from
  // -0.5 to 1.5.
  const pf::Vec2 center = t.TransformPoint(box->offset()) + t.up() * (stroke * 0.5f);
  const pf::Vec2 area{box->size().x * std::abs(t.lossyScale().x), stroke * 2};
  physics->OverlapBoxAll(center, area, t.rotation(), pf::LayerMask::Everything(), overlaps_);
  const bool onIt = std::any_of(overlaps_.begin(), overlaps_.end(), [hero](const pf::Collider2D* c) {
    // Any of his colliders will do, since the controller is looked up through the parents.
    return c->gameObject().GetComponentInParent<HeroController>() == hero;
  });
  // The buffer is a member so that its storage is reused; the raw pointers are dropped at once
  // because colliders may not outlive this call.
  overlaps_.clear();
  if (onIt) hero->AddForceFriction(velocity);
}

pf::Routine SpringDefault::Fire() {
  if (pf::BoxCollider2D* box = pusher.Get()) box->SetEnabled(true);
  if (pf::Rigidbody2D* body = PusherBody()) {
    const float step = engine().time().fixedDeltaTime;
    // With a step of 0.02 s the rise takes 0.04 / 0.02 = 2 steps. A step of 0.1 s would round to
    // 0, so at least one is kept, which also keeps the division below valid.
    const int steps = std::max(1, static_cast<int>(std::lround(kRiseSeconds / step)));
    // Divided by the whole steps' time, not kRiseSeconds, so the box covers its stroke exactly: a
    // stroke of 1 in 2 steps of 0.02 s needs 25 units per second.
    const pf::Vec2 velocity = body->transform().up() * (Stroke() / (static_cast<float>(steps) * step));
    // Done while the box is still sunk, the position the query area is laid out from.
    LaunchHeroOnPusher(velocity);
    body->SetVelocity(velocity);
    for (int i = 0; i < steps; ++i) co_await pf::NextFixedStep();
    // Looked up again because the body may have gone during the waits.
    if ((body = PusherBody())) {
      body->SetVelocity({});
      // Sets the exact raised position, whatever the physics steps left.
      body->transform().SetLocalPosition(pusherOut_);
    }
    // The rise counts towards the time out: after 2 steps of 0.02 s, 0.26 s remain of 0.3.
    co_await pf::Wait(kPushSeconds - static_cast<float>(steps) * step);
  } else {
    co_await pf::Wait(kPushSeconds);
  }
  // Switched off before it sinks, so the drop is not made with a solid box.
  if (pf::BoxCollider2D* box = pusher.Get()) box->SetEnabled(false);
  Sink();
  co_await pf::Wait(kRestSeconds);
  _active = false;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SpringDefault) {
  using pinfall::SpringDefault;
  return pf::Describe<SpringDefault>("SpringDefault")
      .Field("SpringAction", &SpringDefault::SpringAction)
      .Field("pusher", &SpringDefault::pusher)
      .Field("_active", &SpringDefault::_active)
      .Operation("SpringActive", &SpringDefault::SpringActive);
}
