/*
 * Sends Target along stored points with a linear path tween and makes a hero standing on it its
 * child. OnCreate turns Path into a forward list, a reversed list and a length; StartTrip flips
 * the direction, picks a list and starts the tween. The two commands then add their own ending:
 * ChangInOutBool clears isRun on arrival, AutoMove loops without end.
 */
#include "game/level/carriers/move_path_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void MovePathController::OnCreate() {
  isRun = false;
  _audioSource = gameObject().GetComponent<pf::AudioSource>();
  Path1.clear();
  // Empty entries are left out, and positions are read just once, so moving a point later does not
  // change the route.
  for (const pf::Ref<pf::Transform>& point : Path)
    if (const pf::Transform* p = point.Get()) Path1.push_back(p->position());
  Path2.assign(Path1.rbegin(), Path1.rend());
  timeMove = 0.0f;
  // Points (0,0), (3,0) and (3,4) add up to 3 + 4 = 7, which at 0.2 seconds per unit makes a trip
  // of 1.4 s. Fewer than two points give 0.
  for (std::size_t i = 1; i < Path1.size(); ++i) timeMove += pf::Vec2::Distance(Path1[i], Path1[i - 1]);
  if (!Target)
    pf::Log::Error("MovePathController", pf::Str(gameObject().name(), ": MovePathController needs its Target"));
}

void MovePathController::OnStart() {
  if (HaveAutoMove) AutoMove();
}

pf::Tween MovePathController::StartTrip() {
  pf::Transform* target = Target.Get();
  if (!target) return {};
  // Flipped after the Target check, so a failed start keeps the direction. From the default false,
  // the first trip runs along Path1.
  DirectTrue = !DirectTrue;
  if (pf::AudioSource* source = _audioSource.Get()) source->Play();
  tween.Kill();
  isRun = true;
  // The points were taken in the world; the platform moves in its parent's space, so a
  // path whose frame is not at the origin still runs through its own points.
  std::vector<pf::Vec2> waypoints = DirectTrue ? Path1 : Path2;
  if (const pf::Transform* parent = target->parent())
    for (pf::Vec2& p : waypoints) p = parent->InverseTransformPoint(p);
  tween = pf::Tweens::PathLocal(*target, waypoints, std::max(0.0f, timeMove * Speed)).SetEase(pf::Ease::Linear);
  return tween;
}

void MovePathController::ChangInOutBool() {
  // Checked before StartTrip, so a command during a trip neither turns the platform round nor
  // flips DirectTrue.
  if (isRun) return;
  pf::Ref<pf::AudioSource> source = _audioSource;
  // The tween may outlast this component, so the callback keeps a ref and checks it on arrival.
  pf::Ref<MovePathController> self(this);
  pf::Tween trip = StartTrip();
  if (!trip) return;
  trip.OnComplete([source, self] {
    if (pf::AudioSource* s = source.Get()) s->Stop();
    if (MovePathController* me = self.Get()) me->isRun = false;
  });
}

void MovePathController::AutoMove() {
  // Yoyo plays the one tween backwards for the return, so StartTrip is not called again and
  // DirectTrue stays put.
  if (pf::Tween trip = StartTrip()) trip.SetLoops(-1, pf::LoopType::Yoyo).SetDelay(std::max(0.0f, TimeDelayAutoMove));
}

// The hero's colliders sit on child objects of the hero, so the rider is the hero itself,
// not the object of the collider that touched.
void MovePathController::OnTriggerBegin(pf::Collider2D& other) {
  if (!TriggerHero || !other.gameObject().CompareTag(GameConfig::Hero)) return;
  pf::Transform* target = Target.Get();
  HeroController* hero = HeroController::Instance.Get();
  // A hero who already has a parent is left there, so this platform does not take him from another
  // carrier.
  if (!target || !hero || hero->transform().parent()) return;
  if (other.transform().position().y > target->position().y) hero->transform().SetParent(target);
}

void MovePathController::OnTriggerEnd(pf::Collider2D& other) {
  if (!TriggerHero || !other.gameObject().CompareTag(GameConfig::Hero)) return;
  HeroController* hero = HeroController::Instance.Get();
  // Lets go only if the hero is still this platform's child; otherwise leaving the trigger would
  // pull him off whatever holds him now.
  if (hero && Target && hero->transform().parent() == Target.Get()) hero->transform().SetParent(nullptr);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::MovePathController) {
  using pinfall::MovePathController;
  return pf::Describe<MovePathController>("MovePathController")
      .Field("Path", &MovePathController::Path)
      .Field("Target", &MovePathController::Target)
      .Field("Speed", &MovePathController::Speed)
      .Field("DirectTrue", &MovePathController::DirectTrue)
      .Field("TriggerHero", &MovePathController::TriggerHero)
      .Field("HaveAutoMove", &MovePathController::HaveAutoMove)
      .Field("TimeDelayAutoMove", &MovePathController::TimeDelayAutoMove)
      .Operation("ChangInOutBool", &MovePathController::ChangInOutBool)
      .Operation("AutoMove", &MovePathController::AutoMove);
}
