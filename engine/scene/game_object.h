// GameObject: a named, tagged thing in a scene with a transform and an ordered list of
// components. Created through World::CreateObject (or the scene loader), destroyed through
// World::Destroy at the end of the frame. SetActive is immediate: it runs OnEnable and
// OnDisable down the hierarchy, parent first, before it returns.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace pf {

class Scene;
class World;

/// A scene object. Owned by its Scene; observed elsewhere through Ref<GameObject>.
class GameObject final : public Object {
 public:
  /// Objects are created by World::CreateObject; this constructor is for it alone.
  GameObject(World& world, Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer, 0..31 (names come from the project settings).
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  Scene& scene() const { return *scene_; }

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active and every ancestor active: only then do its behaviours run.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Sets the own active flag; enables or disables the behaviours of the whole subtree
  /// at once (parent first).
  void SetActive(bool active);
  /// True once World::Destroy was asked for this object or an ancestor.
  bool IsPendingDestroy() const { return pendingDestroy_; }

  /// Creates a component of type T and attaches it. On an active object outside a
  /// loader's construction, T's OnCreate and OnEnable run before this returns.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  /// Attaches an already built component (the loader's path).
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  /// The first component of type T (or derived from it), or null.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
    return out;
  }
  /// This object's T, or the first one found depth-first among its descendants. Inactive
  /// descendants are skipped unless `includeInactive`.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// This object's T, or the nearest ancestor's.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children()) child->gameObject().CollectInChildren(out, includeInactive);
  }
  Component& Attach(std::unique_ptr<Component> component);

  World* world_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the world once the object is woken
  bool pendingDestroy_ = false;
  bool underConstruction_ = false;  // built by a loader; lifecycle waits for it
  Transform* transform_ = nullptr;  // components_[0]
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace pf
