// PointerRaycaster: something that can say what lies under a screen point. The input
// system asks its raycasters in order of `priority` (the canvas first, then the world's
// physics) and takes the first hit, which is how the canvas shadows the world.
#pragma once

#include "engine/core/vec2.h"
#include "engine/input/pointer_event.h"

namespace pf {

class GameObject;

/// The answer of a raycaster.
struct PointerHit {
  /// The graphic's or collider's object; null = nothing was hit.
  GameObject* object = nullptr;
  PointerHitSource source = PointerHitSource::None;
  /// The point in world units (world hits), or canvas units (canvas hits).
  Vec2 point;
};

/// Registered with Input::AddRaycaster; the registrant keeps it alive until it removes it.
class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  /// Lower goes first. The canvas uses 0, the physics pointer ray caster 100.
  virtual int priority() const = 0;
  /// What is under `screenPosition` (game screen pixels, y up), topmost first. Called
  /// during input processing only; must not change the world.
  virtual PointerHit Raycast(Vec2 screenPosition) = 0;
  /// Where `object` appears on the game screen, if this raycaster knows it (a canvas
  /// element's centre); replays use it to tap objects by id.
  virtual bool Locate(const GameObject& object, Vec2& screenPosition) const { return false; }
};

}  // namespace pf
