// HeadCollision: sits on the hero's head collider and keeps it from ever touching one
// given collider (the hero's own body, or a level part the head would snag on). The hero
// takes it at creation through its head collider's object.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Collider2D;
}

namespace pinfall {

/// Head contact settings of the hero.
class HeadCollision final : public pf::Behaviour {
 public:
  /// The collider the head must never collide with (editor-set; may be null).
  pf::Ref<pf::Collider2D> IgnoreCol;

  void OnCreate() override;
};

}  // namespace pinfall
