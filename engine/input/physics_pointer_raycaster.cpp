/*
 * Answers what world object lies under the pointer. Raycast takes a game screen point through
 * window pixels to world units with a camera, then asks either the injected query_ or
 * TopmostCollider. TopmostCollider gathers the overlapping colliders in hits_ and keeps the one
 * with the highest DrawRank. OnEnable and OnDisable register and unregister the component with
 * Input, so it is asked only while enabled.
 */
#include "engine/input/physics_pointer_raycaster.h"

#include "engine/data/component_registry.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"

namespace pf {

PF_REGISTER_COMPONENT(PhysicsPointerRaycaster) {
  return pf::Describe<PhysicsPointerRaycaster>("PhysicsPointerRaycaster")
      .Field("eventMask", &PhysicsPointerRaycaster::eventMask);
}

namespace {

// How high an object draws: its renderer's (or the nearest parent's) layer and order.
struct DrawRank {
  // With no active renderer the rank keeps layer -1, below the layer 0 that RankOf uses when there
  // is no RenderSystem.
  int layer = -1, order = 0;
  float depth = 0;
  // Layer decides first, then order, then depth: layer 2 with order 0 is above layer 1 with order
  // 50.
  bool Above(const DrawRank& o) const {
    if (layer != o.layer) return layer > o.layer;
    if (order != o.order) return order > o.order;
    return depth < o.depth;  // a smaller depth is nearer
  }
};

DrawRank RankOf(const GameObject& object, const SortingLayers* layers) {
  // Starts at the object itself, so a collider on a child without a renderer takes its parent's
  // rank; disabled renderers are passed over.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (const auto* r = dynamic_cast<const Renderer*>(c.get()); r && r->isActiveAndEnabled())
        return {layers ? layers->IndexOf(r->sortingLayer) : 0, r->order, r->transform().z()};
  return {};
}

}  // namespace

GameObject* PhysicsPointerRaycaster::TopmostCollider(Vec2 world) {
  PhysicsWorld* physics = PhysicsWorld::Find(engine());
  if (!physics) return nullptr;
  physics->OverlapPointAll(world, eventMask, hits_);
  RenderSystem* render = engine().GetSystem<RenderSystem>();
  const SortingLayers* layers = render ? &render->sortingLayers() : nullptr;
  GameObject* best = nullptr;
  DrawRank bestRank;
  for (const Collider2D* c : hits_) {
    const DrawRank rank = RankOf(c->gameObject(), layers);
    // Equal ranks: the collider made later wins, as its object is drawn later.
    if (!best || !bestRank.Above(rank)) {
      best = &c->gameObject();
      bestRank = rank;
    }
  }
  // Drops the collider pointers so none outlive this query, while the vector keeps its capacity
  // for the next one.
  hits_.clear();
  return best;
}

PointerHit PhysicsPointerRaycaster::Raycast(Vec2 screen) {
  const Input* input = Input::Find(engine());
  if (!input) return {};
  const Camera* camera = gameObject().GetComponent<Camera>();
  // A camera on this object is preferred; a missing or disabled one falls back to the main camera.
  if (!camera || !camera->isActiveAndEnabled()) camera = Camera::Main(engine().world());
  if (!camera) return {};
  const Vec2 world = camera->ScreenToWorld(input->ScreenToWindow(screen));
  GameObject* hit = query_ ? query_(world, eventMask) : TopmostCollider(world);
  if (!hit) return {};
  return {hit, PointerHitSource::World, world};
}

void PhysicsPointerRaycaster::OnEnable() {
  if (Input* input = Input::Find(engine())) input->AddRaycaster(this);
}

void PhysicsPointerRaycaster::OnDisable() {
  if (Input* input = Input::Find(engine())) input->RemoveRaycaster(this);
}

}  // namespace pf
