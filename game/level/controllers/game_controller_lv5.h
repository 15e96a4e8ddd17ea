// GameControllerLv5: the latch that holds a cart at the top of its track, and a pipe
// entry. Box_MachineClick swings the latch open and, once it is open, sets the cart
// rolling; Pipein(active) opens the pipe's mouth (its collider on and its effect shown)
// exactly when `active` is false, so a switch wired to it closes the pipe when on.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class BoxCollider2D;
class GameObject;
class Transform;
}  // namespace pf

namespace pinfall {

class CartLv5;
class HeroController;

/// The latch and pipe-entry controller.
class GameControllerLv5 final : public pf::Behaviour {
 public:
  /// The latch's open angle, degrees, and the seconds of its swing.
  static constexpr float kLatchOpen = -100.0f;
  static constexpr float kLatchSeconds = 0.3f;

  pf::Ref<pinfall::HeroController> HeroController;
  pf::Ref<pf::Transform> Latch;
  pf::Ref<pinfall::CartLv5> CartLv5;
  pf::Tween TweenLatchRotation;
  pf::Ref<pf::BoxCollider2D> PipeinCollider;
  pf::Ref<pf::GameObject> FxPipein;

  /// Opens the latch; the cart rolls once it is open.
  void Box_MachineClick();
  /// The pipe entry is open exactly when `active` is false.
  void Pipein(bool active);
};

}  // namespace pinfall
