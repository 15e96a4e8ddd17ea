/*
 * Drops a limited number of rocks from a template and lets a gauge follow each drop through a
 * delayed routine. ButtonSpawnRock raises CountRock, and HideGauge reads it after its wait.
 */
#include "game/level/pipes/pipe_lv127.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/data/component_registry.h"
#include "engine/data/templates.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pinfall {

namespace {
constexpr float kScatterRadius = 0.1f;
constexpr float kDelayStep = 0.05f;
}  // namespace

void PipeLv127::ButtonSpawnRock() {
  if (CountRock >= kMaxRocks) return;
  ++CountRock;
  pf::Random& random = engine().random();
  pf::Vec2 scatter;
  // Draws again until the point lies in the unit circle, which spreads rocks evenly over a disc.
  // For example (0.9, 0.9) has squared length 1.62 and is rejected. Scaled, no rock starts more
  // than 0.1 from the pipe.
  do {
    scatter = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  } while (scatter.LengthSquared() > 1.0f);
  if (pf::GameObject* rock = pf::Templates::Instantiate(gameObject().world(), Rock)) {
    rock->transform().SetPosition(transform().position() + scatter * kScatterRadius);
    rock->transform().SetRotation(0);
    rock->SetActive(true);
  }
  // The routine gets the delay before it grows: from 0.4, the five drops wait 0.4, 0.45, 0.5, 0.55
  // and 0.6 seconds.
  StartRoutine(HideGauge(time));
  time += kDelayStep;
}

// The count is read when the wait is over, so a quick second press empties both entries.
pf::Routine PipeLv127::HideGauge(float delay) {
  co_await pf::Wait(delay);
  // Keeps the loop inside a gauge with fewer entries than rocks dropped.
  const int hide = std::min(CountRock, static_cast<int>(bar.size()));
  for (int i = 0; i < hide; ++i)
    if (pf::GameObject* entry = bar[i].Get()) entry->SetActive(false);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PipeLv127) {
  using pinfall::PipeLv127;
  return pf::Describe<PipeLv127>("PipeLv127")
      .Field("Rock", &PipeLv127::Rock)
      .Field("bar", &PipeLv127::bar)
      .Field("time", &PipeLv127::time)
      .Operation("ButtonSpawnRock", &PipeLv127::ButtonSpawnRock);
}
