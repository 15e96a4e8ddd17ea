/*
 * Drives a resizable sprite and its end piece between two lengths from one stepping routine.
 * BarsChange replaces a running routine, the routine flips isShow before its first step, and Apply
 * writes both parts on each step. OnEnable draws the finished ends for isShow without stepping, so
 * isShow has to name the target state even in mid-change.
 */
#include "game/level/mechanisms/button_bars_lv5.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pinfall {

namespace {
constexpr float kStepSeconds = 0.01f;
}

void ButtonBarsLv5::OnEnable() {
  if (isShow) Apply(endValueShow, -startValue0);
  else Apply(startValue0, -endValueShow);
}

void ButtonBarsLv5::Apply(float length, float endX) {
  if (pf::SpriteRenderer* body = spriteRenderer.Get()) body->size.x = length;
  if (pf::Transform* end = barTrans.Get()) {
    end->SetLocalPosition({endX, end->localPosition().y});
    end->SetLocalZ(0.0f);
  }
}

void ButtonBarsLv5::BarsChange(bool) {
  StopRoutine(change_);
  change_ = StartRoutine(Change());
}

pf::Routine ButtonBarsLv5::Change() {
  if (pf::AudioSource* source = audioSource.Get()) {
    source->Stop();
    source->Play();
  }
  float step = speed;
  // The negated test catches NaN too; a step of zero would leave the loops below without an end.
  if (!(step > 0.0f)) {
    pf::Log::Error("ButtonBarsLv5",
                   pf::Str(gameObject().name(), ": speed must be above 0, got ", speed, "; using 0.1"));
    step = 0.1f;
  }
  const float s = startValue0, e = endValueShow;
  // The end piece runs between -endValueShow (retracted) and -startValue0 (extended), the
  // places OnEnable shows; a retraction starts from the extended one.
  const float endLow = std::min(-e, -s), endHigh = std::max(-e, -s);
  // With startValue0 1, endValueShow 3 and speed 0.1, length goes from 1 to 3 while endX goes from
  // -3 to -1, in about 20 steps. When endValueShow is not above startValue0 neither loop runs and
  // only isShow changes, so std::clamp is not reached with crossed bounds.
  if (!isShow) {
    isShow = true;
    float length = s, endX = -e;
    while (length < e) {
      length = std::clamp(length + step, s, e);
      endX = std::clamp(endX + step, endLow, endHigh);
      Apply(length, endX);
      co_await pf::Wait(kStepSeconds);
    }
  } else {
    isShow = false;
    float length = e, endX = -s;
    while (length > s) {
      length = std::clamp(length - step, s, e);
      endX = std::clamp(endX - step, endLow, endHigh);
      Apply(length, endX);
      co_await pf::Wait(kStepSeconds);
    }
  }
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::ButtonBarsLv5) {
  using pinfall::ButtonBarsLv5;
  return pf::Describe<ButtonBarsLv5>("ButtonBarsLv5")
      .Field("audioSource", &ButtonBarsLv5::audioSource)
      .Field("spriteRenderer", &ButtonBarsLv5::spriteRenderer)
      .Field("barTrans", &ButtonBarsLv5::barTrans)
      .Field("startValue0", &ButtonBarsLv5::startValue0)
      .Field("endValueShow", &ButtonBarsLv5::endValueShow)
      .Field("isShow", &ButtonBarsLv5::isShow)
      .Field("speed", &ButtonBarsLv5::speed)
      .Operation("BarsChange", &ButtonBarsLv5::BarsChange);
}
