// SpringDefault: a spring that throws whatever sits on it by physics alone. Firing plays
// its animation and the jump sound and switches on its pusher, a solid box that springs
// up through what stands there, for 0.3 s; 0.3 s later it can fire again. A call while
// it fires is ignored. How high and far things fly follows from where the pusher sits
// and how the physics resolves it.
//
// Fields: SpringAction (the firing animation of the object's skeleton), pusher (the
// solid box collider, found on the object and switched off at creation).
// Called by: a control's callback list, SpringActive().
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class BoxCollider2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// The physics spring.
class SpringDefault final : public pf::Behaviour {
 public:
  /// Seconds the pusher is out, then seconds until the spring is ready again.
  static constexpr float kPushSeconds = 0.3f;
  static constexpr float kRestSeconds = 0.3f;

  /// The firing animation.
  std::string SpringAction;
  /// The object's skeleton and pusher, found when it is created.
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  pf::Ref<pf::BoxCollider2D> pusher;
  /// A firing is in progress.
  bool _active = false;

  /// Fires, unless a firing is in progress.
  void SpringActive();

  void OnCreate() override;
  void OnDisable() override;

 private:
  pf::Routine Fire();
};

}  // namespace pinfall
