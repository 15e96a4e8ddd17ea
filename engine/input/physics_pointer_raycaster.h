// PhysicsPointerRaycaster: lets the pointer reach colliders in the world. Put it on the
// main camera; while it is enabled, a press that no canvas element took is looked up with
// a zero-length ray at the world point under the pointer, and the collider's object (or
// the nearest parent with a behaviour) receives the pointer events. Where colliders
// overlap, the one whose object is drawn on top takes the touch (its renderer's sorting
// layer and order; objects without a renderer lie below). Disabling it is the game's
// "touch on level objects" switch: the world then ignores the pointer.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/input/pointer_raycaster.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"

namespace pf {

class Collider2D;
class GameObject;

/// The world's pointer raycaster.
class PhysicsPointerRaycaster final : public Behaviour, public PointerRaycaster, public PointerTransparent {
 public:
  /// Layers whose colliders the pointer can hit; by default all but "Ignore Raycast".
  LayerMask eventMask = LayerMask::DefaultRaycastLayers();

  /// The collider lookup: the object of the topmost collider at a world point on the
  /// given layers, or null. By default the physics world's point query.
  using PointQuery = std::function<GameObject*(Vec2 worldPoint, LayerMask layers)>;
  /// Replaces the lookup (tests, tools); an empty function restores the default.
  void SetQuery(PointQuery query) { query_ = std::move(query); }

  // --- PointerRaycaster ---
  int priority() const override { return 100; }
  PointerHit Raycast(Vec2 screenPosition) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  GameObject* TopmostCollider(Vec2 worldPoint);
  PointQuery query_;
  std::vector<Collider2D*> hits_;  // reused by every query
};

}  // namespace pf
