// Component: a part of a GameObject, owned by it. Components are built first and then
// attached; use the runtime moments (OnCreate, OnStart...) of Behaviour, never the
// constructor, for anything that needs the object.
#pragma once

#include "engine/scene/object.h"

namespace pf {

class GameObject;
class Transform;

/// Base of everything attached to a GameObject. The object owns its components
/// (std::unique_ptr); a component never outlives its object.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  /// The object this component is attached to. Valid from attachment to destruction.
  GameObject& gameObject() const { return *owner_; }
  /// The object's transform (shorthand for gameObject().transform()).
  Transform& transform() const;
  /// True once Destroy was asked for this component or its object.
  bool IsPendingDestroy() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool pendingDestroy_ = false;
};

}  // namespace pf
