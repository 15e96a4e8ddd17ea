// CameraScreenSolution: fits extra orthographic cameras (a level's second camera, a
// background camera) to narrow screens with the same rule as the main camera, using the
// main camera's aspect, once before the first frame.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Camera;
}

namespace pinfall {

/// Fits the cameras it lists.
class CameraScreenSolution final : public pf::Behaviour {
 public:
  /// The cameras to fit.
  std::vector<pf::Ref<pf::Camera>> lstCamera;

  /// Below 9:16 (main camera's aspect), each listed camera's half-height becomes 3.6 / aspect.
  void SetCamera();

  void OnStart() override;
};

}  // namespace pinfall
