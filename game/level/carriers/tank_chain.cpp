/*
 * Scrolls a chain's sprite pattern and turns its gears, either over a timed stroke or straight
 * from a lever value. Both ways write through SetOffsetX and SetGearAngle. OnCreate has to run
 * first, since it finds the renderer and takes the starting offset whose y is kept from then on.
 */
#include "game/level/carriers/tank_chain.h"

#include <algorithm>
#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace pinfall {

void TankChain::OnCreate() {
  chainRenderer = gameObject().GetComponent<pf::SpriteRenderer>();
  if (pf::SpriteRenderer* chain = chainRenderer.Get()) startOffset = chain->materialOffset;
}

// isClick starts as false, so without isFirtClick a first "back" command would pass for a repeat
// and be dropped.
bool TankChain::CheckClickContinuity(bool t) const { return isFirtClick && t == isClick; }

void TankChain::SetOffsetX(float x) {
  startOffset.x = x;
  if (pf::SpriteRenderer* chain = chainRenderer.Get()) chain->materialOffset = startOffset;
}

void TankChain::SetGearAngle(float degrees) {
  for (const pf::Ref<pf::Transform>& gear : LstGear)
    if (pf::Transform* g = gear.Get()) g->SetLocalRotation(degrees);
}

void TankChain::TankChainRunBool(bool t) {
  if (CheckClickContinuity(t)) return;
  isClick = t;
  isFirtClick = true;
  const float duration = std::max(0.0f, RunTime);

  tweenAngle.Kill();
  tweenAngle = pf::Tweens::Value(*this, t ? Angle2 : Angle1, t ? Angle1 : Angle2, duration,
                                 [this](float angle) { SetGearAngle(angle); })
                   .SetSnapping(true)
                   .SetEase(pf::Ease::Linear);
  tweenRun.Kill();
  // With Speed 2, true scrolls from -2 to 2 and false from 2 to -2. A stroke begins at its own
  // fixed end, wherever the pattern stood before.
  tweenRun = pf::Tweens::Value(*this, t ? -Speed : Speed, t ? Speed : -Speed, duration, [this](float x) {
               SetOffsetX(x);
             }).SetEase(pf::Ease::Linear);
}

void TankChain::ChangeTankChainRunFloat(float t) {
  if (!std::isfinite(t)) return;
  // With Speed 2, a lever at 0.6 gives v = 0.4, so offset 0.4 and gears at 144 degrees; at 0.25, v
  // = -1 gives offset 0 and -360 degrees.
  const float v = std::clamp(t, 0.0f, 1.0f) * 2.0f * Speed - Speed;
  SetOffsetX(std::clamp(v - std::floor(v), 0.0f, 1.0f));
  SetGearAngle(v * 360.0f);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TankChain) {
  using pinfall::TankChain;
  return pf::Describe<TankChain>("TankChain")
      .Field("RunTime", &TankChain::RunTime)
      .Field("Speed", &TankChain::Speed)
      .Field("LstGear", &TankChain::LstGear)
      .Field("Angle1", &TankChain::Angle1)
      .Field("Angle2", &TankChain::Angle2)
      .Operation("TankChainRunBool", &TankChain::TankChainRunBool)
      .Operation("ChangeTankChainRunFloat", &TankChain::ChangeTankChainRunFloat)
      .Operation("CheckClickContinuity", &TankChain::CheckClickContinuity);
}
