/*
 * Moves the bridge between listed x positions with a coroutine that covers part of the remaining
 * distance each frame. MoveToPoss advances the index, stops the running move and starts another,
 * so at most one routine drives the transform.
 */
#include "game/level/ropes/rope_bridge_lv84.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pinfall {

namespace {
// Squared distance, so arrival means within 0.00001 units.
constexpr float kArrivedSquared = 1e-10f;
}

void RopeBridgeLv84::OnCreate() {
  rigidbody2D = gameObject().GetComponent<pf::Rigidbody2D>();
  audioSource = gameObject().GetComponent<pf::AudioSource>();
}

void RopeBridgeLv84::MoveToPoss() {
  if (pf::AudioSource* source = audioSource.Get()) source->Play();
  if (Poss.empty()) {
    pf::Log::Error("RopeBridgeLv84", pf::Str(gameObject().name(), ": Poss lists no position to move to"));
    return;
  }
  index = index + 1;
  // With three entries, index 2 steps to 3 and wraps to 0; an out-of-range starting index lands on
  // 0 too.
  if (index < 0 || index >= static_cast<int>(Poss.size())) index = 0;
  const float x = Poss[static_cast<std::size_t>(index)];
  // The index has already moved on, so the next call passes over a non-finite entry.
  if (!std::isfinite(x)) return;
  StopRoutine(move_);
  // The height is taken at the call and is the target for the whole move.
  move_ = StartRoutine(MoveRoutine({x, transform().position().y}));
}

pf::Routine RopeBridgeLv84::MoveRoutine(pf::Vec2 target) {
  while ((transform().position() - target).LengthSquared() >= kArrivedSquared) {
    co_await pf::NextFrame();
    const pf::Vec2 at = transform().position();
    // At Speed 1 a 0.02 second frame covers 2% of what is left; the cap at 1 stops a long frame
    // from overshooting.
    const float share = std::clamp(Speed * engine().time().deltaTime(), 0.0f, 1.0f);
    const pf::Vec2 next = at + (target - at) * share;
    // A share too small to move the float any more counts as arrived.
    if (next == at) co_return;
    transform().SetPosition(next);
  }
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::RopeBridgeLv84) {
  using pinfall::RopeBridgeLv84;
  return pf::Describe<RopeBridgeLv84>("RopeBridgeLv84")
      .Field("Poss", &RopeBridgeLv84::Poss)
      .Field("Speed", &RopeBridgeLv84::Speed)
      .Field("index", &RopeBridgeLv84::index)
      .Operation("MoveToPoss", &RopeBridgeLv84::MoveToPoss);
}
