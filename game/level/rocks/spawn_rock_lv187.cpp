/*
 * Checks the limit, picks a random point near the mark, then instantiates, places and activates a
 * rock there. CountRock is a registered field, so a scene may start with part of the allowance
 * already used.
 */
#include "game/level/rocks/spawn_rock_lv187.h"

#include "engine/core/random.h"
#include "engine/data/component_registry.h"
#include "engine/data/templates.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pinfall {

void SpawnRockLv187::SpawnRock() {
  if (CountRock >= CountRockMax) return;
  const pf::Transform* mark = Rock.Get();
  // Without a Rock to mark the spot, the spawner's own position serves.
  const pf::Vec2 origin = mark ? mark->position() : transform().position();
  ++CountRock;
  pf::Random& random = engine().random();
  pf::Vec2 scatter;
  // Draws from a square until the point falls in the unit circle, which spreads points evenly over
  // the disc: (0.9, 0.9) has squared length 1.62 and is drawn again. Scaling by kScatterRadius
  // comes afterwards.
  do {
    scatter = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  } while (scatter.LengthSquared() > 1.0f);
  if (pf::GameObject* copy = pf::Templates::Instantiate(gameObject().world(), RockTemplate)) {
    copy->transform().SetPosition(origin + scatter * kScatterRadius);
    copy->transform().SetRotation(0);
    copy->SetActive(true);
  }
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SpawnRockLv187) {
  using pinfall::SpawnRockLv187;
  return pf::Describe<SpawnRockLv187>("SpawnRockLv187")
      .Field("Rock", &SpawnRockLv187::Rock)
      .Field("RockTemplate", &SpawnRockLv187::RockTemplate)
      .Field("CountRockMax", &SpawnRockLv187::CountRockMax)
      .Field("CountRock", &SpawnRockLv187::CountRock)
      .Operation("SpawnRock", &SpawnRockLv187::SpawnRock);
}
