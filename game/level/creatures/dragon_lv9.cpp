#include "game/level/creatures/dragon_lv9.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/level/creatures/creature_skeleton.h"

namespace pinfall {

void DragonLv9::OnCreate() {
  if (!PossIn || !PossOut)
    pf::Log::Error("DragonLv9", pf::Str(gameObject().name(), ": DragonLv9 needs both PossIn and PossOut"));
  possIn = ParentPoint(PossIn);
  possOut = ParentPoint(PossOut);
  skeleton_ = creatures::FindSkeleton(gameObject());
  box_ = gameObject().GetComponent<pf::BoxCollider2D>();
  sound_ = gameObject().GetComponent<pf::AudioSource>();
}

// The slides move the local position, so a den inside a moved frame still puts the
// dragon on its marks.
pf::Vec2 DragonLv9::ParentPoint(const pf::Ref<pf::Transform>& point) const {
  const pf::Transform* p = point.Get();
  if (!p) return transform().localPosition();
  const pf::Transform* parent = transform().parent();
  return parent ? parent->InverseTransformPoint(p->position()) : p->position();
}

void DragonLv9::OnStart() {
  if (ActiveDragon) {
    transform().SetLocalPosition(possOut);
    SetBoxOn(true);
  } else {
    transform().SetLocalPosition(possIn);
    creatures::Play(skeleton_, idle, true);
    SetBoxOn(false);
  }
}

void DragonLv9::OnChangeOnDragon() {
  PrepareCommand();
  ActiveDragon = true;
  ComeOut();
}

void DragonLv9::OnChangeOffDragon() {
  PrepareCommand();
  ActiveDragon = false;
  GoIn();
}

void DragonLv9::OnChangeOnOffDragon() {
  PrepareCommand();
  const bool wasOut = ActiveDragon;
  ActiveDragon = !ActiveDragon;
  if (wasOut) GoIn();
  else ComeOut();
}

void DragonLv9::PrepareCommand() {
  if (pf::AudioSource* sound = sound_.Get()) sound->Play();
  tweenMove.Kill();
}

void DragonLv9::ComeOut() {
  tweenMove = pf::Tweens::MoveLocal(transform(), possOut, std::max(0.0f, MoveTime)).SetEase(pf::Ease::Linear);
  SetBoxOn(true);
}

void DragonLv9::GoIn() {
  tweenMove = pf::Tweens::MoveLocal(transform(), possIn, std::max(0.0f, MoveTime)).SetEase(pf::Ease::Linear);
  creatures::Play(skeleton_, idle, true);
  SetBoxOn(false);
}

void DragonLv9::SetBoxOn(bool on) {
  if (pf::BoxCollider2D* box = box_.Get()) box->SetEnabled(on);
  // A box switched off has nothing left to refresh.
  if (!on) refreshBox_ = false;
}

void DragonLv9::OnFixedUpdate() {
  pf::BoxCollider2D* box = box_.Get();
  if (!CheckGround || !box) return;
  const pf::Vec2 scale = transform().lossyScale();
  const pf::Vec2 size{box->size().x * std::fabs(scale.x), box->size().y * std::fabs(scale.y)};
  isGround = static_cast<bool>(
      pf::Physics2D::BoxCast(box->bounds().center, size, transform().rotation(), {0, 0}, 0.0f, LayerGround));
  if (refreshBox_) {
    refreshBox_ = false;
    // Off and on again: the next step reports every overlap afresh, so a hero already in
    // the box is attacked now that the ground is gone.
    box->SetEnabled(false);
    box->SetEnabled(true);
    // Box2D leaves contacts between resting bodies alone, so a hero standing still in
    // the box would go unnoticed unless the dragon's own body is awake for the step.
    if (pf::Rigidbody2D* body = box->attachedRigidbody()) body->WakeUp();
  }
}

void DragonLv9::OnTriggerBegin(pf::Collider2D& other) {
  const pf::GameObject& object = other.gameObject();
  if (object.CompareTag(GameConfig::Ground)) {
    if (CheckGround) creatures::Play(skeleton_, idle, true);
  } else if (object.CompareTag(GameConfig::Hero) || object.CompareTag(GameConfig::Monster)) {
    if (!isGround) creatures::Play(skeleton_, attack, true);
  }
}

void DragonLv9::OnTriggerEnd(pf::Collider2D& other) {
  if (!CheckGround || !other.gameObject().CompareTag(GameConfig::Ground)) return;
  // Sending the dragon in switches the box off, which ends its ground contact too; that
  // must not switch the box back on inside the den.
  const pf::BoxCollider2D* box = box_.Get();
  if (box && box->enabled()) refreshBox_ = true;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::DragonLv9) {
  using pinfall::DragonLv9;
  return pf::Describe<DragonLv9>("DragonLv9")
      .Field("idle", &DragonLv9::idle)
      .Field("attack", &DragonLv9::attack)
      .Field("PossIn", &DragonLv9::PossIn)
      .Field("PossOut", &DragonLv9::PossOut)
      .Field("MoveTime", &DragonLv9::MoveTime)
      .Field("ActiveDragon", &DragonLv9::ActiveDragon)
      .Field("CheckGround", &DragonLv9::CheckGround)
      .Field("LayerGround", &DragonLv9::LayerGround)
      .Field("isGround", &DragonLv9::isGround)
      .Operation("OnChangeOnOffDragon", &DragonLv9::OnChangeOnOffDragon)
      .Operation("OnChangeOnDragon", &DragonLv9::OnChangeOnDragon)
      .Operation("OnChangeOffDragon", &DragonLv9::OnChangeOffDragon);
}
