// BackGroundFullScreen: stretches a level's background sprite to cover exactly what the
// main camera sees, whatever the screen's shape, and puts it one unit behind the camera's
// depth, once before the first frame.
#pragma once

#include "engine/scene/behaviour.h"

namespace pinfall {

/// Sits on an object with a SpriteRenderer.
class BackGroundFullScreen final : public pf::Behaviour {
 public:
  /// Scales and places the object over the main camera's view.
  void Fit();

  void OnStart() override;
};

}  // namespace pinfall
