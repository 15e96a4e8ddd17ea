// FlagController: the marker that shows where a touch-driven creature is heading. Given
// the line the player's touch describes, it plants itself on the first surface of
// `LayerHit` along that line; when the line meets nothing the flag stays where it was.
#pragma once

#include "engine/core/vec2.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/behaviour.h"

namespace pinfall {

/// A destination flag placed by a line cast.
class FlagController final : public pf::Behaviour {
 public:
  /// Surfaces the flag may stand on (editor-set).
  pf::LayerMask LayerHit;

  /// Casts from `possHitStart` to `possHitEnd`; on a hit, moves the flag there (depth 0)
  /// and shows it.
  void SetPossition(pf::Vec2 possHitStart, pf::Vec2 possHitEnd);
};

}  // namespace pinfall
