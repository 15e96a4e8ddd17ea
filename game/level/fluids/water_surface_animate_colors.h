// WaterSurfaceAnimateColors and WaterSurfaceCenterOfMass: small helpers of water bodies.
// The first cycles a water surface's top and bottom colours through two gradients; the
// second gives the water's rigid body a designer-chosen centre of mass (so a floating
// tank rights itself).
#pragma once

#include "engine/core/vec2.h"
#include "engine/fluid/color_gradient.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class WaterSurface;
}

namespace pinfall {

/// Cycles the colours of its own water surface.
class WaterSurfaceAnimateColors final : public pf::Behaviour {
 public:
  pf::Ref<pf::WaterSurface> water;  ///< its own water surface when unset
  pf::ColorGradient topColor;       ///< editor-set
  pf::ColorGradient bottomColor;    ///< editor-set
  float speed = 1.0f;               ///< gradient cycles per second
  float time = 0.0f;

  void OnCreate() override;
  void OnUpdate() override;
};

/// Sets its rigid body's centre of mass when created.
class WaterSurfaceCenterOfMass final : public pf::Behaviour {
 public:
  pf::Vec2 CenterOfMass;  ///< body frame, world units (editor-set)
  void OnCreate() override;
};

}  // namespace pinfall
