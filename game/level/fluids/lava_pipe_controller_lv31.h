// LavaPipeControllerLv31: the two flaps of level 31's lava pipe. Level bindings (buttons,
// levers) call OpenPipeLava and ClosePipeLava; each turns both flaps over 0.3 s from
// where they stand, and the "off" sign shows once the right flap is open.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class GameObject;
class Transform;
}  // namespace pf

namespace pinfall {

/// Opens and closes the pipe flaps.
class LavaPipeControllerLv31 final : public pf::Behaviour {
 public:
  static constexpr float kTurnSeconds = 0.3f;
  pf::Ref<pf::Transform> PipeLeft;   ///< editor-set
  pf::Ref<pf::Transform> PipeRight;  ///< editor-set
  /// Local Euler rotations of the open flaps, [x, y, z] degrees; only z turns a 2D flap.
  std::vector<float> RotationLeft{0.0f, 0.0f, -30.0f};
  std::vector<float> RotationRight{0.0f, 0.0f, 30.0f};
  pf::Ref<pf::GameObject> StatusOff;  ///< editor-set

  void OnStart() override;
  void OpenPipeLava();
  void ClosePipeLava();

 private:
  void KillTweens();
  pf::Tween left_;
  pf::Tween right_;
};

}  // namespace pinfall
