/*
 * Moves a bar between PossIn and PossOut along one local axis, in two ways. The bool operations
 * slide it there with a tween and sound, and the float operations place it at once at a fraction
 * of the way. The auto move is a repeating timer that flips a direction and calls the same slide.
 * Creation must come first, as it records the position that the placing starts from.
 */
#include "game/level/mechanisms/bar_in_out.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace pinfall {

namespace {
constexpr const char* kTag = "BarInOut";
}

void BarInOut::OnCreate() {
  audioSource = gameObject().GetComponent<pf::AudioSource>();
  if (pf::Transform* bar = Bar.Get()) {
    possBar = bar->localPosition();
    possBarZ_ = bar->localZ();
  } else {
    // Creation goes on after this error; Slide and Place return early without a bar.
    pf::Log::Error(kTag, pf::Str(gameObject().name(), ": BarInOut needs its Bar (the transform that slides)"));
  }
}

void BarInOut::OnStart() {
  // X wins when both flags are set, because one timer serves both axes.
  if (HaveAutoMoveX) MoveRepeatX();
  else if (HaveAutoMoveY) MoveRepeatY();
}

void BarInOut::ChangInOutBool(bool t) { Slide(t, false); }
void BarInOut::ChangInOutBool_TransY(bool t) { Slide(t, true); }
void BarInOut::ChangInOutFloat(float t) { Place(t, false); }
void BarInOut::ChangInOutFloat_TransY(float t) { Place(t, true); }
void BarInOut::MoveRepeatX() { StartAutoMove(false); }
void BarInOut::MoveRepeatY() { StartAutoMove(true); }

void BarInOut::Slide(bool t, bool alongY) {
  pf::Transform* bar = Bar.Get();
  if (!bar) return;
  if (pf::AudioSource* source = audioSource.Get()) source->Play();
  // The old tween is stopped first, or two would pull the bar towards different targets.
  barTween.Kill();
  // True goes to PossIn, whereas in Place it is 0 that gives PossIn and 1 that gives PossOut.
  const float target = t ? PossIn : PossOut;
  const float current = alongY ? bar->localPosition().y : bar->localPosition().x;
  // A negative time from the scene would run the tween backwards; it means "at once".
  const float moveTime = std::max(0.0f, MoveTime);
  // With SpeedFollowVec, MoveTime is seconds per unit, so the speed stays constant: 0.5 over 4
  // units takes 2 s. Without it, the same slide takes 0.5 s whatever the distance.
  const float duration = SpeedFollowVec ? moveTime * std::fabs(current - target) : moveTime;
  barTween = alongY ? pf::Tweens::MoveLocalY(*bar, target, duration) : pf::Tweens::MoveLocalX(*bar, target, duration);
  // The callback holds its own reference and checks it when the tween ends, so it needs neither
  // this component nor a source that still exists.
  pf::Ref<pf::AudioSource> source = audioSource;
  barTween.SetEase(pf::Ease::Linear).OnComplete([source] {
    if (pf::AudioSource* s = source.Get()) s->Stop();
  });
}

void BarInOut::Place(float t, bool alongY) {
  pf::Transform* bar = Bar.Get();
  if (!bar) return;
  // Clamping would let NaN through and put it into the position; infinities are refused here too.
  if (!std::isfinite(t)) return;
  // With PossIn 2 and PossOut 6, 0.25 gives 2 + 0.25 * 4 = 3. Values outside 0 to 1 stop at the
  // ends.
  const float value = PossIn + std::clamp(t, 0.0f, 1.0f) * (PossOut - PossIn);
  (alongY ? possBar.y : possBar.x) = value;
  // Writes both axes from possBar, so the other axis takes its remembered value, not the bar's
  // present one. Slide does not update possBar.
  bar->SetLocalPosition(possBar);
  bar->SetLocalZ(possBarZ_);
}

void BarInOut::StartAutoMove(bool alongY) {
  float period = TimeRepeatAutoMove;
  // Written as a negated test so that NaN is refused along with zero and negative periods. The
  // fallback stays in the local variable and leaves the field as set.
  if (!(period > 0.0f)) {
    pf::Log::Error(
        kTag, pf::Str(gameObject().name(), ": TimeRepeatAutoMove must be above 0 seconds, got ", period, "; using 2"));
    period = 2.0f;
  }
  // A second start must not add a second timer, which would flip the direction twice a tick.
  CancelInvoke(autoMoveTimer_);
  autoMoveTimer_ = InvokeRepeating(
      [this, alongY] {
        // Flipped before the slide: starting from false, the first tick heads for PossIn and the
        // second for PossOut.
        _autoMoveDirect = !_autoMoveDirect;
        Slide(_autoMoveDirect, alongY);
      },
      std::max(0.0f, TimeStartAutoMove), period);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BarInOut) {
  using pinfall::BarInOut;
  return pf::Describe<BarInOut>("BarInOut")
      .Field("PossIn", &BarInOut::PossIn)
      .Field("PossOut", &BarInOut::PossOut)
      .Field("Bar", &BarInOut::Bar)
      .Field("MoveTime", &BarInOut::MoveTime)
      .Field("SpeedFollowVec", &BarInOut::SpeedFollowVec)
      .Field("HaveAutoMoveX", &BarInOut::HaveAutoMoveX)
      .Field("HaveAutoMoveY", &BarInOut::HaveAutoMoveY)
      .Field("TimeStartAutoMove", &BarInOut::TimeStartAutoMove)
      .Field("TimeRepeatAutoMove", &BarInOut::TimeRepeatAutoMove)
      .Field("_autoMoveDirect", &BarInOut::_autoMoveDirect)
      .Operation("ChangInOutBool", &BarInOut::ChangInOutBool)
      .Operation("ChangInOutBool_TransY", &BarInOut::ChangInOutBool_TransY)
      .Operation("ChangInOutFloat", &BarInOut::ChangInOutFloat)
      .Operation("ChangInOutFloat_TransY", &BarInOut::ChangInOutFloat_TransY)
      .Operation("MoveRepeatX", &BarInOut::MoveRepeatX)
      .Operation("MoveRepeatY", &BarInOut::MoveRepeatY);
}
