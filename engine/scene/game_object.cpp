/*
 * Builds an object around its transform and attaches further components, handing lifecycle work to
 * the world. Activation is likewise left to the world, as it affects the whole subtree.
 */
#include "engine/scene/game_object.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace pf {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)) {
  // Wired up by hand because Attach rejects a Transform and would notify the world about an object
  // still being constructed.
  auto transform = std::make_unique<Transform>();
  transform->owner_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

// Components go in reverse order of attachment, the transform last, so a component's
// destructor may still read the ones added before it.
GameObject::~GameObject() {
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Scene", Str("object '", name_, "': layer ", layer, " is outside 0..31; kept ", layer_));
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) { world_->SetActive(*this, active); }

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  PF_ASSERT(component != nullptr, "AddComponent needs a component");
  PF_ASSERT(component->owner_ == nullptr, "a component can be attached to one object only");
  PF_ASSERT(dynamic_cast<Transform*>(component.get()) == nullptr,
            "every object already has its Transform; use transform()");
  // The owner is set and the component stored before the world is told, because hooks run from
  // there may use gameObject() or look the component up.
  component->owner_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  world_->OnAttached(*this, ref);
  return ref;
}

}  // namespace pf
