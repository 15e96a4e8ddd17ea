/*
 * Steps an object along its own rotated axes each frame and returns it to a stored point at the
 * left bound.
 */
#include "game/level/decorations/cloud_move.h"

#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pinfall {

void CloudMove::OnStart() {
  // Copying the whole position gives both points the starting height; values loaded from level
  // data are overwritten here.
  MinPoss = MaxPoss = transform().position();
  const pf::Camera* camera = pf::Camera::main();
  const float s = camera ? camera->orthographicSize() : 0.0f;
  MinPoss.x = -s;
  MaxPoss.x = s;
}

void CloudMove::OnUpdate() {
  // The jump restores the starting height too and drops any overshoot: with s = 5, x = -5.02
  // becomes 5, then this frame's step follows.
  if (transform().position().x <= MinPoss.x) transform().SetPosition(MaxPoss);
  const pf::Vec2 step = DirectMove * (Speed * engine().time().deltaTime());
  if (!std::isfinite(step.x) || !std::isfinite(step.y)) return;
  transform().SetPosition(transform().position() + pf::Rotate(step, transform().rotation()));
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::CloudMove) {
  using pinfall::CloudMove;
  return pf::Describe<CloudMove>("CloudMove")
      .Field("DirectMove", &CloudMove::DirectMove)
      .Field("Speed", &CloudMove::Speed)
      .Field("MinPoss", &CloudMove::MinPoss)
      .Field("MaxPoss", &CloudMove::MaxPoss);
}
