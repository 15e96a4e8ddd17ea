/*
 * Moves a bar between two local positions, either by a timed tween or directly from a 0 to 1
 * value, and parents the hero to it on contact. The tween handle is shared by all timed slides, so
 * a new one replaces the one under way. The two inputs run opposite ways: true means PossIn, while
 * a value of 1 means PossOut.
 */
#include "game/level/boxes/box_control_trap_lv30.h"

#include <algorithm>
#include <cmath>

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

void Box_control_TrapLv30::OnCreate() {
  audioSource = gameObject().GetComponent<pf::AudioSource>();
  if (pf::Transform* bar = Bar.Get()) possBar = bar->localPosition();
  else pf::Log::Error("Box_control_TrapLv30", pf::Str(gameObject().name(), ": needs its Bar (the box that slides)"));
  // Comes last because the slide needs the audio source found above, and possBar has to record the
  // bar before it moves.
  if (_playAwake) ChangInOutBool(true);
}

void Box_control_TrapLv30::ChangInOutBool(bool t) { Slide(t, false, true); }
void Box_control_TrapLv30::ChangInOutBool_TransY(bool t) { Slide(t, true, false); }
void Box_control_TrapLv30::ChangInOutFloat(float t) { Place(t, false); }
void Box_control_TrapLv30::ChangInOutFloat_TransY(float t) { Place(t, true); }

void Box_control_TrapLv30::StopSound() {
  if (pf::AudioSource* source = audioSource.Get()) source->Stop();
}

void Box_control_TrapLv30::Slide(bool t, bool alongY, bool withSound) {
  pf::Transform* bar = Bar.Get();
  if (!bar) return;
  if (withSound)
    if (pf::AudioSource* source = audioSource.Get()) source->Play();
  // The old tween has to end first, or two would write the bar's position at once.
  barTween.Kill();
  const float target = t ? PossIn : PossOut;
  // A negative MoveTime counts as zero.
  const float duration = std::max(0.0f, MoveTime);
  barTween = alongY ? pf::Tweens::MoveLocalY(*bar, target, duration) : pf::Tweens::MoveLocalX(*bar, target, duration);
  pf::Ref<Box_control_TrapLv30> self(this);
  barTween.SetEase(pf::Ease::Linear)
      .OnUpdate([self] {
        // Runs on each tween step, so a hero who dies mid-slide halts the bar there; the sound is
        // stopped here too because the slide is cut short.
        Box_control_TrapLv30* box = self.Get();
        const HeroController* hero = HeroController::Instance.Get();
        if (!box || !hero || !hero->IsDie()) return;
        box->barTween.Kill();
        box->StopSound();
      })
      .OnComplete([self] {
        if (Box_control_TrapLv30* box = self.Get()) box->StopSound();
      });
}

void Box_control_TrapLv30::Place(float t, bool alongY) {
  pf::Transform* bar = Bar.Get();
  // Infinite and NaN input is dropped, as clamping would let NaN through. With PossIn 1 and
  // PossOut 3, a value of 0.25 places the bar at 1.5, and 7 is clamped to 1 and gives 3.
  if (!bar || !std::isfinite(t)) return;
  (alongY ? possBar.y : possBar.x) = PossIn + std::clamp(t, 0.0f, 1.0f) * (PossOut - PossIn);
  bar->SetLocalPosition(possBar);
}

void Box_control_TrapLv30::OnTriggerBegin(pf::Collider2D& other) {
  if (NonTriggerHero || other.gameObject().tag() != GameConfig::Hero) return;
  HeroController* hero = HeroController::Instance.Get();
  pf::Transform* bar = Bar.Get();
  // A locked hero is not picked up, so a contact during a lock leaves his parent unchanged.
  if (!hero || hero->IsLock || !bar) return;
  hero->transform().SetParent(bar);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::Box_control_TrapLv30) {
  using pinfall::Box_control_TrapLv30;
  return pf::Describe<Box_control_TrapLv30>("Box_control_TrapLv30")
      .Field("PossIn", &Box_control_TrapLv30::PossIn)
      .Field("PossOut", &Box_control_TrapLv30::PossOut)
      .Field("Bar", &Box_control_TrapLv30::Bar)
      .Field("MoveTime", &Box_control_TrapLv30::MoveTime)
      .Field("_playAwake", &Box_control_TrapLv30::_playAwake)
      .Field("NonTriggerHero", &Box_control_TrapLv30::NonTriggerHero)
      .Operation("ChangInOutBool", &Box_control_TrapLv30::ChangInOutBool)
      .Operation("ChangInOutBool_TransY", &Box_control_TrapLv30::ChangInOutBool_TransY)
      .Operation("ChangInOutFloat", &Box_control_TrapLv30::ChangInOutFloat)
      .Operation("ChangInOutFloat_TransY", &Box_control_TrapLv30::ChangInOutFloat_TransY);
}
