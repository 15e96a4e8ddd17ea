// The bodies of the physics world: construction of the Box2D world, listing, enabling
// and destroying rigidbodies, their pose, mass and material, and how colliders find
// and change the body they ride on.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/physics_world_state.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"

namespace pf::physics_detail {

// ---------------------------------------------------------------------------------------
// World state
// ---------------------------------------------------------------------------------------

WorldState::WorldState(PhysicsWorld& owner_, const PhysicsSettings& settings_)
    : owner(owner_), settings(settings_), world(ToB2(settings_.gravity)), counter(*this), filter(*this) {
  world.SetContactListener(&counter);
  world.SetContactFilter(&filter);
  world.SetDestructionListener(&destruction);
  b2BodyDef def;
  def.type = b2_staticBody;
  ground = world.CreateBody(&def);
}

WorldState::~WorldState() {
  // Components outliving the system (only if the engine is torn down out of order) are
  // cut loose rather than left pointing into the freed world.
  for (Rigidbody2D* rb : bodies) {
    rb->body_ = nullptr;
    rb->world_ = nullptr;
    rb->listIndex_ = -1;
  }
  for (Collider2D* c : colliders) {
    c->fixtures_.clear();
    c->body_ = c->ownBody_ = nullptr;
    c->rigidbody_ = nullptr;
    c->world_ = nullptr;
    c->attached_ = false;
    c->listIndex_ = c->triggerIndex_ = -1;
    c->pairHead_ = -1;
    c->pairCount_ = 0;
  }
  for (DistanceJoint2D* j : joints) {
    j->joint_ = nullptr;
    j->world_ = nullptr;
    j->listIndex_ = -1;
  }
  for (PointEffector2D* e : effectors) {
    e->world_ = nullptr;
    e->listIndex_ = -1;
  }
  world.SetContactListener(nullptr);
  world.SetContactFilter(nullptr);
  world.SetDestructionListener(nullptr);
}

void WorldState::JointGone(DistanceJoint2D& j) {
  // The body of one end was destroyed: the joint is gone and stays gone until the
  // component is enabled again or given another body.
  j.joint_ = nullptr;
  j.pending_ = false;
  j.failed_ = true;
}

void WorldState::FixtureGone(Collider2D& c, b2Fixture* fixture) {
  auto& list = c.fixtures_;
  list.erase(std::remove(list.begin(), list.end(), fixture), list.end());
}

// --- Bodies ----------------------------------------------------------------------------

void WorldState::ListBody(Rigidbody2D& rb) {
  if (rb.listIndex_ >= 0) return;
  rb.listIndex_ = static_cast<int>(bodies.size());
  bodies.push_back(&rb);
}

void WorldState::UnlistBody(Rigidbody2D& rb) {
  if (rb.listIndex_ < 0) return;
  const std::size_t i = static_cast<std::size_t>(rb.listIndex_);
  bodies[i] = bodies.back();
  bodies[i]->listIndex_ = rb.listIndex_;
  bodies.pop_back();
  rb.listIndex_ = -1;
}

void WorldState::EnableBody(Rigidbody2D& rb) {
  Transform& t = rb.transform();
  if (!rb.body_) {
    b2BodyDef def;
    def.type = ToB2(rb.bodyType_);
    Vec2 p = t.position();
    float angle = t.rotation() * kDeg2Rad;
    if (!Finite(p) || !std::isfinite(angle)) {
      Log::Error("Physics", Str(ObjectPath(rb.gameObject()),
                                ": Rigidbody2D: the transform is not finite; body placed at the origin"));
      p = {};
      angle = 0;
    }
    def.position = ToB2(p);
    def.angle = angle;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.linearDamping = rb.drag_.value;
    def.angularDamping = rb.angularDrag_.value;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.bullet = rb.collisionDetection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = world.CreateBody(&def);
    rb.syncedPosition_ = p;
    rb.syncedAngle_ = angle;
    rb.stamp_ = t.worldStamp();
  } else {
    rb.body_->SetEnabled(rb.simulated_);
    rb.stamp_ = 0;  // the transform may have moved while the body was away
    PushPose(rb);
    FindContactsSoon(*rb.body_);
  }
  ListBody(rb);
  // Colliders that woke before this body (earlier components, children) join it now.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->attached_ && c->rigidbody_ != &rb && ResolveRigidbody(*c) == &rb) Rehome(*c);
  ApplyMass(rb);
}

void WorldState::DisableBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  for (Collider2D* c : rb.colliders_) EndPairsOf(*c);
  rb.body_->SetEnabled(false);
  UnlistBody(rb);
  Deliver();
}

void WorldState::DestroyBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  const std::vector<Collider2D*> attached = rb.colliders_;
  for (Collider2D* c : attached) {
    if (c->gameObject().IsPendingDestroy()) DetachCollider(*c);
    else Rehome(*c, &rb);
  }
  rb.colliders_.clear();
  UnlistBody(rb);
  world.DestroyBody(rb.body_);
  rb.body_ = nullptr;
}

void WorldState::PushPose(Rigidbody2D& rb) {
  Transform& t = rb.transform();
  rb.stamp_ = t.worldStamp();
  const Vec2 p = t.position();
  const float angle = t.rotation() * kDeg2Rad;
  if (!Finite(p) || !std::isfinite(angle)) {
    Log::Error("Physics",
               Str(ObjectPath(rb.gameObject()), ": the transform is not finite; the body stays where it was"));
    return;
  }
  const b2Vec2 bp = rb.body_->GetPosition();
  if (bp.x != p.x || bp.y != p.y || rb.body_->GetAngle() != angle) {
    rb.body_->SetTransform(ToB2(p), angle);
    if (rb.body_->GetType() != b2_staticBody) WakeWithTouching(*rb.body_);
  }
  rb.syncedPosition_ = p;
  rb.syncedAngle_ = angle;
}

void WorldState::WakeWithTouching(b2Body& body) {
  // A pin or gate slid away by code must not leave what slept on it hanging in the air:
  // Box2D wakes a sleeping body only through an awake neighbour whose contact changes.
  body.SetAwake(true);
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
    if (edge->other->GetType() == b2_dynamicBody) edge->other->SetAwake(true);
}

void WorldState::FindContactsSoon(b2Body& body) {
  // Setting the pose raises Box2D's "new contacts" flag; the pose itself is unchanged.
  body.SetTransform(body.GetPosition(), body.GetAngle());
}

void WorldState::ApplyMass(Rigidbody2D& rb) {
  b2Body* body = rb.body_;
  if (!body || body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  const float shapeMass = md.mass;
  // Inertia about the shapes' centroid, then moved to the chosen centre.
  float inertiaAtCenter = md.I - shapeMass * b2Dot(md.center, md.center);
  const b2Vec2 center = rb.customCenter_ ? ToB2(rb.center_) : md.center;
  float mass = shapeMass;
  if (!rb.useAutoMass_ || shapeMass <= 0) {
    mass = rb.mass_.value;
    inertiaAtCenter = shapeMass > 0 ? inertiaAtCenter * (mass / shapeMass) : 0.0f;
  }
  md.mass = mass;
  md.center = center;
  // Box2D takes the inertia about the body origin and subtracts the centre's share again;
  // with no shapes yet (or rounding at a far centre) that would leave no positive inertia,
  // which it refuses, so such a body simply does not turn until its shapes arrive.
  md.I = inertiaAtCenter > 1e-6f * mass ? inertiaAtCenter + mass * b2Dot(center, center) : 0.0f;
  body->SetMassData(&md);
}

void WorldState::ApplyMaterial(Rigidbody2D& rb) {
  for (Collider2D* c : rb.colliders_)
    if (!c->material_) ApplyMaterial(*c);
}

// --- Colliders -------------------------------------------------------------------------

Rigidbody2D* WorldState::ResolveRigidbody(const Collider2D& c, const Rigidbody2D* except) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>();
    if (!rb || rb == except) continue;
    return rb->body_ ? rb : nullptr;
  }
  return nullptr;
}

Affine2 WorldState::FrameOf(const Collider2D& c) const {
  const Transform& t = c.transform();
  if (!c.rigidbody_ || &c.rigidbody_->transform() == &t) {
    const Vec2 s = t.lossyScale();
    return {s.x, 0, 0, s.y, 0, 0};
  }
  const Transform& bt = c.rigidbody_->transform();
  return RigidPose(bt.position(), bt.rotation()).Inverse() * t.localToWorld();
}

void WorldState::AttachCollider(Collider2D& c, const Rigidbody2D* except) {
  if (c.attached_) return;
  c.world_ = &owner;
  if (c.serial_ == 0) c.serial_ = nextSerial++;
  Rigidbody2D* rb = ResolveRigidbody(c, except);
  if (rb) {
    c.rigidbody_ = rb;
    c.body_ = rb->body_;
    rb->colliders_.push_back(&c);
  } else {
    const Transform& t = c.transform();
    Vec2 p = t.position();
    float angle = t.rotation() * kDeg2Rad;
    if (!Finite(p) || !std::isfinite(angle)) {
      Log::Error("Physics",
                 Str(ObjectPath(c.gameObject()), ": the transform is not finite; collider placed at the origin"));
      p = {};
      angle = 0;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(p);
    def.angle = angle;
    c.ownBody_ = world.CreateBody(&def);
    c.body_ = c.ownBody_;
    c.rigidbody_ = nullptr;
  }
  c.layer_ = c.gameObject().layer();
  c.stamp_ = c.transform().worldStamp();
  c.frame_ = FrameOf(c);
  c.listIndex_ = static_cast<int>(colliders.size());
  colliders.push_back(&c);
  if (c.isTrigger_) ListTrigger(c);
  c.attached_ = true;
  BuildFixtures(c);
  if (rb) ApplyMass(*rb);
  WakeOverlapping(c);
}

void WorldState::WakeOverlapping(const Collider2D& c) {
  // Box2D updates a contact only when one of its bodies is awake: a zone switched on
  // around a body at rest would never report it.
  struct Waker final : b2QueryCallback {
    const b2Body* own = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
      b2Body* body = fixture->GetBody();
      if (body != own && body->GetType() == b2_dynamicBody) body->SetAwake(true);
      return true;
    }
  } waker;
  if (!c.body_ || !c.body_->IsEnabled()) return;
  waker.own = c.body_;
  if (c.body_->GetType() == b2_dynamicBody) c.body_->SetAwake(true);
  for (const b2Fixture* fixture : c.fixtures_) {
    const b2Shape* shape = fixture->GetShape();
    for (int i = 0; i < shape->GetChildCount(); ++i) {
      b2AABB box;
      shape->ComputeAABB(&box, c.body_->GetTransform(), i);
      world.QueryAABB(&waker, box);
    }
  }
}

void WorldState::DetachCollider(Collider2D& c, bool deliver) {
  if (!c.attached_) return;
  EndPairsOf(c);
  DestroyFixtures(c);
  if (Rigidbody2D* rb = c.rigidbody_) {
    auto& list = rb->colliders_;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    ApplyMass(*rb);
  }
  if (c.ownBody_) world.DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
  c.body_ = nullptr;
  c.rigidbody_ = nullptr;
  const std::size_t i = static_cast<std::size_t>(c.listIndex_);
  colliders[i] = colliders.back();
  colliders[i]->listIndex_ = c.listIndex_;
  colliders.pop_back();
  c.listIndex_ = -1;
  UnlistTrigger(c);
  c.attached_ = false;
  if (deliver) Deliver();
}

void WorldState::Rehome(Collider2D& c, const Rigidbody2D* except) {
  if (!c.attached_) return;
  Rigidbody2D* target = ResolveRigidbody(c, except);
  if (target == c.rigidbody_ && (target || c.ownBody_)) return;
  // Its pairs stay: contacts that form again on the new body are not reported again.
  DestroyFixtures(c);
  if (Rigidbody2D* old = c.rigidbody_) {
    auto& list = old->colliders_;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    ApplyMass(*old);
  }
  if (c.ownBody_) world.DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
  if (target) {
    c.rigidbody_ = target;
    c.body_ = target->body_;
    target->colliders_.push_back(&c);
  } else {
    const Transform& t = c.transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    const Vec2 p = t.position();
    const float angle = t.rotation() * kDeg2Rad;
    if (Finite(p) && std::isfinite(angle)) {
      def.position = ToB2(p);
      def.angle = angle;
    }
    c.ownBody_ = world.CreateBody(&def);
    c.body_ = c.ownBody_;
    c.rigidbody_ = nullptr;
  }
  c.stamp_ = c.transform().worldStamp();
  c.frame_ = FrameOf(c);
  BuildFixtures(c);
  if (target) ApplyMass(*target);
}

void WorldState::ListTrigger(Collider2D& c) {
  if (c.triggerIndex_ >= 0) return;
  c.triggerIndex_ = static_cast<int>(triggers.size());
  triggers.push_back(&c);
}

void WorldState::UnlistTrigger(Collider2D& c) {
  if (c.triggerIndex_ < 0) return;
  const std::size_t i = static_cast<std::size_t>(c.triggerIndex_);
  triggers[i] = triggers.back();
  triggers[i]->triggerIndex_ = c.triggerIndex_;
  triggers.pop_back();
  c.triggerIndex_ = -1;
}

}  // namespace pf::physics_detail
