/*
 * Moves the cabin between two local heights with a linear tween that a switch command starts and
 * that ends on arrival, at the next accepted command or when a collision finds a blocker. The
 * collision handler uses a probe sized at creation and ends the same tween that the command
 * started, so moveTweener is the link between the two.
 */
#include "game/level/carriers/elevator.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/level/carriers/travel_fraction.h"

namespace pinfall {

namespace {
constexpr float kProbeDrop = 0.2f;
}

void Elevator::OnCreate() {
  audioSource = gameObject().GetComponent<pf::AudioSource>();
  pf::Transform* bar = Bar.Get();
  if (!bar) {
    pf::Log::Error("Elevator", pf::Str(gameObject().name(), ": Elevator needs its Bar (the cabin)"));
    return;
  }
  barCollider = bar->gameObject().GetComponent<pf::BoxCollider2D>();
  // The width leaves 2.5% free on each side, so a wall right beside the cabin is not taken for a
  // blocker.
  if (pf::BoxCollider2D* box = barCollider.Get()) SizeRayCastHit = {box->size().x * 0.95f, box->size().y * 0.5f};
}

void Elevator::OnSwitchDone(bool isOn) {
  if (isOn == lastChange) return;
  // A blocker that ends the travel does not change this, so the command that next moves the cabin
  // is the opposite one.
  lastChange = isOn;
  pf::Transform* bar = Bar.Get();
  if (!bar) return;
  pf::AudioSource* source = audioSource.Get();
  if (source) {
    source->Stop();
    source->loop = true;
    source->Play();
  }
  iconMovePercent = TravelFraction(bar->localPosition().y, positionOff, positionOn);
  // Scales the time by the way still to go, which keeps the speed even. With off at 0, on at 4 and
  // the cabin at 1, the fraction is 0.25: going on takes 1.8 x 0.75 = 1.35 s, going off 0.45 s.
  const float duration = std::max(0.0f, actionTime) * (isOn ? 1.0f - iconMovePercent : iconMovePercent);
  // The old travel has to end first, or two tweens would set the cabin's height.
  moveTweener.Kill();
  const float gearStep = isOn ? -speedGearAngle : speedGearAngle;
  // The callbacks hold refs and check them on each use, so a gear or source that has gone is
  // skipped.
  pf::Ref<pf::Transform> gear = iconGearn;
  pf::Ref<pf::AudioSource> sound = audioSource;
  moveTweener = pf::Tweens::MoveLocalY(*bar, isOn ? positionOn : positionOff, duration)
                    .SetEase(pf::Ease::Linear)
                    .OnUpdate([gear, gearStep] {
                      if (pf::Transform* g = gear.Get()) g->SetLocalRotation(g->localRotation() + gearStep);
                    })
                    .OnComplete([sound] {
                      if (pf::AudioSource* s = sound.Get()) s->Stop();
                    });
}

pf::RaycastHit2D Elevator::BoxCast2D(pf::Vec2 origen, pf::Vec2 size, float angle, pf::Vec2 direction, float distance,
                                     pf::LayerMask mask) const {
  std::vector<pf::RaycastHit2D> hits;
  pf::Physics2D::BoxCastAll(origen, size, angle, direction, distance, mask, hits);
  const pf::Transform* bar = Bar.Get();
  for (const pf::RaycastHit2D& hit : hits) {
    // The probe overlaps the cabin's lower half; the cabin must not block itself.
    if (bar && hit.transform && (hit.transform == bar || hit.transform->IsChildOf(*bar))) continue;
    return hit;
  }
  // An empty hit has no collider, which OnCollisionBegin reads as a free way.
  return {};
}

void Elevator::OnCollisionBegin(const pf::Collision2D&) {
  const pf::Transform* bar = Bar.Get();
  if (!bar) return;
  const pf::BoxCollider2D* box = barCollider.Get();
  const pf::Vec2 offset = box ? box->offset() : pf::Vec2{};
  const pf::Vec2 origin = bar->position() + offset + pf::Vec2{0.0f, -kProbeDrop};
  // With no direction and no distance the cast is an overlap test on one spot. The collision only
  // says when to look; what lies in the probe decides.
  if (!BoxCast2D(origin, SizeRayCastHit, 0.0f, {0.0f, 0.0f}, 0.0f, LayerHit).collider) return;
  moveTweener.Kill();
  // The sound loops, so it must be stopped here too when the travel ends short of its goal.
  if (pf::AudioSource* source = audioSource.Get()) source->Stop();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::Elevator) {
  using pinfall::Elevator;
  return pf::Describe<Elevator>("Elevator")
      .Field("Bar", &Elevator::Bar)
      .Field("iconGearn", &Elevator::iconGearn)
      .Field("positionOn", &Elevator::positionOn)
      .Field("positionOff", &Elevator::positionOff)
      .Field("actionTime", &Elevator::actionTime)
      .Field("speedGearAngle", &Elevator::speedGearAngle)
      .Field("LayerHit", &Elevator::LayerHit)
      .Field("lastChange", &Elevator::lastChange)
      .Operation("OnSwitchDone", &Elevator::OnSwitchDone);
}
