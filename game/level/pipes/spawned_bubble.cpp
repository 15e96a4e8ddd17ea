/*
 * Carries the hero or an object upward once and then destroys itself, with the shared flow in
 * SpawnedBubble and the differences left to three virtual hooks. OnTriggerBegin filters a contact,
 * asks Carries whether an object fits, and lets PlaceObject or CatchHero seat the rider around the
 * common Catch and Rise steps. Riders are children of the bubble, so Pop has to detach them before
 * the bubble is destroyed. heroController and lockedObject shut each other out, and popped_ closes
 * the bubble to later contacts.
 */
#include "game/level/pipes/spawned_bubble.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/hero/locked_object.h"
#include "game/level/pipes/bubble_carry.h"
#include "game/level/wind/wind_drift.h"

namespace pinfall {

void SpawnedBubble::OnCreate() {
  body_ = gameObject().GetComponent<pf::Rigidbody2D>();
  skeleton_ = gameObject().GetComponentInChildren<pf::SkeletonAnimation>();
  // A bubble whose IsUp is already set at creation keeps its top as it is.
  if (pf::GameObject* top = BoxStand.Get(); top && !IsUp) top->SetActive(false);
}

void SpawnedBubble::OnFixedUpdate() {
  if (pf::Rigidbody2D* body = body_.Get()) bubble_carry::Fly(*body, wind_, IsUp ? SpeedMove : 0);
}

void SpawnedBubble::OnTriggerBegin(pf::Collider2D& other) {
  // Contacts can still arrive after Pop has begun; without this one of them could pop the bubble
  // twice or catch a new rider.
  if (popped_) return;
  const std::string& tag = other.gameObject().tag();
  if (tag == GameConfig::SharpLv7) {
    Pop();
    return;
  }
  if (tag == GameConfig::Hero) {
    // The hero meets the bubble with several colliders; the first one decides.
    HeroController* hero = HeroController::Instance.Get();
    if (!hero || heroController || lockedObject) return;
    // Set before the death check on purpose of order: a dead hero fills the slot too, so its other
    // colliders stop at the test above and later objects at the one below.
    heroController = hero;
    if (hero->IsDie()) return;
    Catch();
    hero->LockMoveAnimOff();
    // Catch has already lifted the bubble, so the hero is seated against the raised position.
    CatchHero(*hero);
    Rise();
    return;
  }
  if (heroController || !Carries(tag)) return;
  LockedObject* carried = other.gameObject().GetComponentInParent<LockedObject>();
  if (!carried || carried == lockedObject.Get()) return;
  lockedObject = carried;
  // The object is placed and made a child before Catch, so the lift is applied to a bubble that
  // already holds it.
  PlaceObject(carried->transform(), tag);
  carried->transform().SetParent(&transform());
  carried->LockObject();
  Catch();
  Rise();
}

void SpawnedBubble::Catch() {
  if (pf::Rigidbody2D* body = body_.Get()) body->SetIsKinematic(false);
  transform().SetPosition(transform().position() + pf::Vec2{0, bubble_carry::kCatchLift});
}

void SpawnedBubble::Rise() {
  IsUp = true;
  if (pf::SkeletonAnimation* skeleton = skeleton_.Get()) skeleton->SetAnimation(0, move, false);
  if (pf::GameObject* top = BoxStand.Get()) top->SetActive(true);
}

void SpawnedBubble::Pop() {
  // Set first, because the steps below switch colliders and parents, and a contact raised by them
  // must find the bubble closed.
  popped_ = true;
  // Only a hero that rides is let go of: one met dead was never held, and unlocking it
  // would free a body its death had stopped.
  if (HeroController* hero = heroController.Get(); hero && hero->transform().parent() == &transform()) {
    hero->UnLockMove();
    hero->transform().SetParent(nullptr);
    // Off and on again, so the hero takes what it is inside afresh now that it is free.
    if (pf::CapsuleCollider2D* sensor = hero->_capsuleTrigger.Get()) {
      sensor->SetEnabled(false);
      sensor->SetEnabled(true);
    }
    // Gives back the hero's own stand, which CatchHero switched off for the ride.
    if (pf::GameObject* stand = hero->BoxStand.Get()) stand->SetActive(true);
  }
  heroController = nullptr;
  if (LockedObject* carried = lockedObject.Get()) carried->UnLockObject();
  lockedObject = nullptr;
  ReleaseEarlierCargo();
  bubble_carry::BreakEffect(engine(), transform().position());
  gameObject().world().Destroy(gameObject());
}

// Objects replaced by a later catch still ride as children; the bubble's destruction would
// take them with it, so they are let go of too.
void SpawnedBubble::ReleaseEarlierCargo() {
  // Collects first and unlocks afterwards, because UnLockObject may detach the object, as
  // RockBallLv156 does, and that would change the child list while it is being walked. With three
  // balls caught in turn, Pop unlocks the third through lockedObject and this pass finds the first
  // two.
  cargo_.clear();
  for (pf::Transform* child : transform().children())
    if (LockedObject* carried = child->gameObject().GetComponent<LockedObject>()) cargo_.push_back(carried);
  for (const pf::Ref<LockedObject>& carried : cargo_)
    if (LockedObject* object = carried.Get()) {
      object->UnLockObject();
      // An object that detached itself in UnLockObject, or was given another parent there, is left
      // alone.
      if (object->transform().parent() == &transform()) object->transform().SetParent(nullptr);
    }
}

// --- Level 68 ---

bool BubbleLv68::Carries(std::string_view tag) const {
  return tag == GameConfig::Monster || tag == GameConfig::BoxWood || tag == GameConfig::RockBall;
}

void BubbleLv68::PlaceObject(pf::Transform& object, std::string_view tag) {
  const pf::Transform* place = PossHero.Get();
  // Boxes and rock balls ride at the bubble's own position, and so does a monster when PossHero is
  // unset.
  object.SetPosition(tag == GameConfig::Monster && place ? place->position() : transform().position());
}

void BubbleLv68::CatchHero(HeroController& hero) {
  hero.transform().SetParent(&transform());
  if (pf::GameObject* stand = hero.BoxStand.Get()) stand->SetActive(false);
  // Must follow SetParent: the offset is local to the bubble, and without the parent it would be
  // taken as a place in the world.
  hero.transform().SetLocalPosition(bubble_carry::kRiderOffset);
}

// --- Level 156 ---

void BubbleLv156::OnCreate() {
  // The base call finds the body and skeleton; without it the bubble would neither fly nor
  // animate.
  SpawnedBubble::OnCreate();
  possStart = transform().position();
  localScaleStart = transform().localScale();
}

bool BubbleLv156::Carries(std::string_view tag) const { return tag == GameConfig::RockBall; }

void BubbleLv156::PlaceObject(pf::Transform& object, std::string_view) { object.SetPosition(transform().position()); }

void BubbleLv156::CatchHero(HeroController& hero) {
  // Without PossHero the hero keeps the place where he was caught and rides from there.
  if (const pf::Transform* place = PossHero.Get()) hero.transform().SetPosition(place->position());
  if (pf::GameObject* stand = hero.BoxStand.Get()) stand->SetActive(false);
  hero.transform().SetParent(&transform());
}

}  // namespace pinfall

// The members inherited from SpawnedBubble are listed here and again for BubbleLv156, so a new
// shared one that should be described goes into both lists.
PF_REGISTER_COMPONENT(pinfall::BubbleLv68) {
  using pinfall::BubbleLv68;
  return pf::Describe<BubbleLv68>("BubbleLv68")
      .Field("SpeedMove", &BubbleLv68::SpeedMove)
      .Field("PossHero", &BubbleLv68::PossHero)
      .Field("BoxStand", &BubbleLv68::BoxStand)
      .Field("move", &BubbleLv68::move)
      .Field("IsUp", &BubbleLv68::IsUp);
}

PF_REGISTER_COMPONENT(pinfall::BubbleLv156) {
  using pinfall::BubbleLv156;
  return pf::Describe<BubbleLv156>("BubbleLv156")
      .Field("SpeedMove", &BubbleLv156::SpeedMove)
      .Field("PossHero", &BubbleLv156::PossHero)
      .Field("BoxStand", &BubbleLv156::BoxStand)
      .Field("move", &BubbleLv156::move)
      .Field("anim_action", &BubbleLv156::anim_action)
      .Field("idle", &BubbleLv156::idle)
      .Field("IsUp", &BubbleLv156::IsUp);
}
