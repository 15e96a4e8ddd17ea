/*
 * Scrolls the chain's material and turns its gears in a per-frame routine, which
 * ChangeTankChainRunBool starts and stops together with the sound. Each frame builds on
 * startOffset.x and on the gears' own rotation, so a restarted run goes on from where the last one
 * stopped. ChangeTankChainRunFloat writes the same offset and rotations, and a run started after
 * it continues from there.
 */
#include "game/level/carriers/tank_chain_lv88.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pinfall {

namespace {
// Negative values wrap upwards: -0.25 gives 0.75, so a chain with a negative Speed also keeps its
// offset within 0 to 1.
float Frac(float v) { return std::clamp(v - std::floor(v), 0.0f, 1.0f); }
}  // namespace

void TankChainLv88::OnCreate() {
  audioSource = gameObject().GetComponent<pf::AudioSource>();
  chainRenderer = gameObject().GetComponent<pf::SpriteRenderer>();
  if (pf::SpriteRenderer* chain = chainRenderer.Get()) startOffset = chain->materialOffset;
  // This comes last because the run needs the source, renderer and offset fetched above.
  if (_playAwake) ChangeTankChainRunBool(true);
}

void TankChainLv88::SetOffsetX(float x) {
  startOffset.x = x;
  if (pf::SpriteRenderer* chain = chainRenderer.Get()) chain->materialOffset = startOffset;
}

void TankChainLv88::ChangeTankChainRunBool(bool t) {
  // A second start must not add a second runner, which would double the speed.
  StopRoutine(run_);
  if (t) {
    run_ = StartRoutine(Run());
    if (pf::AudioSource* source = audioSource.Get()) source->Play();
  } else if (pf::AudioSource* source = audioSource.Get()) {
    source->Stop();
  }
}

pf::Routine TankChainLv88::Run() {
  for (;;) {
    const float dt = engine().time().deltaTime();
    // One pattern period goes with one full gear turn: at Speed 2, a frame of 0.02 s adds 0.04 to
    // the offset and 14.4 degrees to each gear.
    SetOffsetX(Frac(startOffset.x + dt * Speed));
    for (const pf::Ref<pf::Transform>& gear : LstGear)
      if (pf::Transform* g = gear.Get()) g->SetLocalRotation(g->localRotation() + dt * Speed * 360.0f);
    // The loop has no exit of its own; ChangeTankChainRunBool ends it through run_.
    co_await pf::NextFrame();
  }
}

void TankChainLv88::ChangeTankChainRunFloat(float t) {
  // A NaN stored in startOffset.x would carry over into each later frame of Run.
  if (!std::isfinite(t)) return;
  // The fraction is not clamped, and the gears get the unwrapped product: Speed 2 and t = 0.75
  // give an offset of 0.5 and 540 degrees.
  SetOffsetX(Frac(Speed * t));
  for (const pf::Ref<pf::Transform>& gear : LstGear)
    if (pf::Transform* g = gear.Get()) g->SetLocalRotation(Speed * t * 360.0f);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TankChainLv88) {
  using pinfall::TankChainLv88;
  return pf::Describe<TankChainLv88>("TankChainLv88")
      .Field("Speed", &TankChainLv88::Speed)
      .Field("LstGear", &TankChainLv88::LstGear)
      .Field("_playAwake", &TankChainLv88::_playAwake)
      .Operation("ChangeTankChainRunBool", &TankChainLv88::ChangeTankChainRunBool)
      .Operation("ChangeTankChainRunFloat", &TankChainLv88::ChangeTankChainRunFloat);
}
