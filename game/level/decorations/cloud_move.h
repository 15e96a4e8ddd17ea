// CloudMove: a cloud that drifts across the sky and comes round again. At start its wrap
// edges are set at -s and +s on X, s being the main camera's half-height (beyond the
// edges of a portrait view), at the cloud's own height. Every frame, once it has drifted
// to the left edge it jumps to the right one, then moves by DirectMove x Speed x frame
// time along its own axes. Only a leftward drift wraps.
//
// Level designer: `DirectMove` ((-1, 0)), `Speed` (world units a second), usually a
// sprite on the Background sorting layer.
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"

namespace pinfall {

/// The drifting cloud.
class CloudMove final : public pf::Behaviour {
 public:
  pf::Vec2 DirectMove{-1, 0};
  float Speed = 0.0f;
  pf::Vec2 MinPoss;
  pf::Vec2 MaxPoss;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace pinfall
