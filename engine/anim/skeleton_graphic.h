// SkeletonGraphic: an animated figure on the interface canvas (the character store's
// previews). Same interface as SkeletonAnimation; it advances with real time by default,
// because the store freezes game time while it is open and its previews must still move.
#pragma once

#include "engine/anim/skeleton_player.h"

namespace pf {

/// A figure drawn by the canvas; `unscaledTime` starts true.
class SkeletonGraphic final : public SkeletonPlayer {
 public:
  /// Starts with `unscaledTime` true.
  SkeletonGraphic() { unscaledTime = true; }
};

}  // namespace pf
