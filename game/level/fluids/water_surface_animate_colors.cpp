/*
 * Drives a water surface's two colours from one running clock, and separately sets a rigid body's
 * centre of mass once at creation. The colour component looks for its surface in OnCreate and then
 * feeds both gradients the same phase on each update, so top and bottom stay in step.
 */
#include "game/level/fluids/water_surface_animate_colors.h"

#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/fluid/water_surface.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"

namespace pinfall {

void WaterSurfaceAnimateColors::OnCreate() {
  if (!water) water = gameObject().GetComponent<pf::WaterSurface>();
}

void WaterSurfaceAnimateColors::OnUpdate() {
  time += engine().time().deltaTime() * speed;
  pf::WaterSurface* surface = water.Get();
  if (!surface) return;
  // Only the fraction of the clock matters: 2.25 gives 0.25. fmod keeps the sign, so with a
  // negative speed -0.25 stays -0.25 and the added 1 makes it 0.75, inside the gradient's range.
  float phase = std::fmod(time, 1.0f);
  if (phase < 0.0f) phase += 1.0f;
  surface->SetTopColor(topColor.Evaluate(phase));
  surface->SetBottomColor(bottomColor.Evaluate(phase));
  // Called after both colours are set, so one refresh covers the pair.
  surface->RefreshColors();
}

void WaterSurfaceCenterOfMass::OnCreate() {
  if (pf::Rigidbody2D* body = gameObject().GetComponent<pf::Rigidbody2D>()) body->SetCenterOfMass(CenterOfMass);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::WaterSurfaceAnimateColors) {
  return pf::Describe<pinfall::WaterSurfaceAnimateColors>("WaterSurfaceAnimateColors")
      .Field("water", &pinfall::WaterSurfaceAnimateColors::water)
      .Field("topColor", &pinfall::WaterSurfaceAnimateColors::topColor)
      .Field("bottomColor", &pinfall::WaterSurfaceAnimateColors::bottomColor)
      .Field("speed", &pinfall::WaterSurfaceAnimateColors::speed)
      .Field("time", &pinfall::WaterSurfaceAnimateColors::time);
}
PF_REGISTER_COMPONENT(pinfall::WaterSurfaceCenterOfMass) {
  return pf::Describe<pinfall::WaterSurfaceCenterOfMass>("WaterSurfaceCenterOfMass")
      .Field("CenterOfMass", &pinfall::WaterSurfaceCenterOfMass::CenterOfMass);
}
