/*
 * Connects a collider to the physics world and answers questions about its extent and contacts.
 * Enabling looks up the engine's world and attaches to it, and disabling detaches. The setters
 * store their value and, while attached, have the world state rebuild shapes, contacts, mass or
 * material. Bounds come from the derived class's AppendShapes and the transform alone, so they
 * need no world, while the point and touch queries read what the world keeps and answer false
 * without one.
 */
#include "engine/physics/collider_2d.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/physics_world_state.h"
#include "engine/physics/rigidbody_2d.h"

namespace pf {

Collider2D::~Collider2D() = default;

void Collider2D::OnCreate() {
  // A material set before this runs wins over the loaded one. loadedMaterial_ remains the owner,
  // so it must live as long as material_ refers to it.
  if (loadedMaterial_ && !material_) material_ = loadedMaterial_.get();
}

void Collider2D::OnEnable() {
  world_ = PhysicsWorld::Find(engine());
  if (!world_) {
    Log::Debug("Physics", Str("'", gameObject().name(), "': no PhysicsWorld in this engine; the collider is inert"));
    return;
  }
  world_->state_->AttachCollider(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->state_->DetachCollider(*this);
}

void Collider2D::OnDestroy() {
  // OnDisable leaves world_ set, so it can still be used here; it is null if the collider was
  // never enabled or found no world.
  if (world_) world_->state_->ForgetIgnores(*this);
}

void Collider2D::ShapeChanged() {
  if (attached_ && world_) world_->state_->RebuildFixtures(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    Log::Error("Physics", Str("'", gameObject().name(), "': SetOffset: the offset is not finite; unchanged"));
    return;
  }
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  if (attached_ && world_) {
    // A trigger contact and a collision are different contacts: end one, begin the other.
    world_->state_->DetachCollider(*this);
    // The flag changes between the two calls, so the detach still sees the old kind and the attach
    // sees the new one.
    isTrigger_ = trigger;
    world_->state_->AttachCollider(*this);
  } else {
    isTrigger_ = trigger;
  }
}

void Collider2D::SetDensity(float density) {
  if (!(density > 0) || !std::isfinite(density)) {
    Log::Error("Physics", Str("'", gameObject().name(), "': SetDensity: expected a number above 0, got ", density));
    return;
  }
  density_.value = density;
  if (!attached_) return;
  // Box2D does not recompute a body's mass when a fixture's density changes, so the mass is
  // applied once after all fixtures are updated.
  for (b2Fixture* f : fixtures_) f->SetDensity(density);
  if (rigidbody_) world_->state_->ApplyMass(*rigidbody_);
}

PhysicsMaterial2D* Collider2D::sharedMaterial() const { return material_.Get(); }

void Collider2D::SetSharedMaterial(Ref<PhysicsMaterial2D> material) {
  material_ = material;
  if (attached_ && world_) world_->state_->ApplyMaterial(*this);
}

Bounds2D Collider2D::bounds() const {
  // Scratch for the shapes: bounds are asked for inside contact callbacks, which must
  // not allocate once warm. Main thread only, like everything here.
  static std::vector<ColliderShape> shapes;
  shapes.clear();
  AppendShapes(shapes);
  const Affine2& m = transform().localToWorld();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // The box starts inside out so that the first point replaces both corners. If no shape was
  // appended, lo stays above hi and the final check returns the zero box.
  Vec2 lo{kInf, kInf}, hi{-kInf, -kInf};
  auto grow = [&](Vec2 p, float r) {
    lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
    hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
  };
  for (const ColliderShape& s : shapes) {
    switch (s.kind) {
      case ColliderShape::Kind::Box: {
        const Vec2 h = s.size * 0.5f;
        // All four corners are needed because a rotation can make any of them the outermost: a 2
        // by 2 box turned 45 degrees covers about 2.83 on each axis.
        grow(m.Apply(s.center + Vec2{-h.x, -h.y}), 0);
        grow(m.Apply(s.center + Vec2{h.x, -h.y}), 0);
        grow(m.Apply(s.center + Vec2{h.x, h.y}), 0);
        grow(m.Apply(s.center + Vec2{-h.x, h.y}), 0);
        break;
      }
      case ColliderShape::Kind::Circle: {
        const Vec2 scale = physics_detail::AxisScale(m);
        // A radius of 0.5 under a scale of 2 by 3 grows the box by 1.5 on every side.
        grow(m.Apply(s.center), s.radius * std::max(scale.x, scale.y));
        break;
      }
      case ColliderShape::Kind::Capsule: {
        const physics_detail::CapsuleParts parts = physics_detail::CapsuleOf(s, m);
        // The box around the two end circles also holds the straight sides between them, so no
        // other points are needed.
        grow(parts.ends[0], parts.radius);
        grow(parts.ends[1], parts.radius);
        break;
      }
      case ColliderShape::Kind::Segment:
      case ColliderShape::Kind::Polygon:
        for (int i = 0; i < s.count; ++i) grow(m.Apply(s.points[static_cast<std::size_t>(i)]), 0);
        break;
    }
  }
  if (!(lo.x <= hi.x && lo.y <= hi.y) || !std::isfinite(lo.x) || !std::isfinite(hi.y))
    return {transform().position(), {0, 0}};
  return Bounds2D::FromMinMax(lo, hi);
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  if (!attached_ || !world_) return false;
  world_->SyncTransforms();
  if (!body_ || !body_->IsEnabled()) return false;
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(physics_detail::ToB2(point))) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  if (!world_) return false;
  const auto& pairs = world_->state_->pairs;
  // Pairs form a chain of indices starting at pairHead_ and ending at a negative one. A pair that
  // exists but is not yet reported does not count as touching.
  for (int i = pairHead_; i >= 0; i = pairs.Next(i, this))
    if (pairs[i].Other(this) == &other && pairs[i].reported) return true;
  return false;
}

bool Collider2D::IsTouchingLayers(LayerMask mask) const {
  if (!world_) return false;
  const auto& pairs = world_->state_->pairs;
  for (int i = pairHead_; i >= 0; i = pairs.Next(i, this))
    if (pairs[i].reported && mask.Contains(pairs[i].Other(this)->gameObject().layer())) return true;
  return false;
}

TypeDescription Collider2D::Description() {
  // The loader fills loadedMaterial_ rather than material_; OnCreate joins the two.
  return pf::Describe<Collider2D>("Collider2D")
      .Field("offset", &Collider2D::offset_)
      .Field("isTrigger", &Collider2D::isTrigger_)
      .Field("usedByEffector", &Collider2D::usedByEffector_)
      .Field("density", &Collider2D::density_)
      .Field("sharedMaterial", &Collider2D::loadedMaterial_)
      .Operation("SetEnabled", &Behaviour::SetEnabled)
      .Operation("SetIsTrigger", &Collider2D::SetIsTrigger);
}

PF_REGISTER_COMPONENT(Collider2D) { return Collider2D::Description(); }

}  // namespace pf
