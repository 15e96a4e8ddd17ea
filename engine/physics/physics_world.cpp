// Sections: contact pairs; Box2D callbacks; world state (bodies, colliders, filtering,
// contacts, joints and effectors, stepping); the PhysicsWorld system.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/physics_world_state.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"

namespace pf {
namespace physics_detail {

namespace {

// Shapes smaller than this (half a box side, a radius) are left out: Box2D cannot give
// them mass, and a collider scaled to nothing should not collide.
constexpr float kMinHalfExtent = 0.5f * b2_linearSlop;
constexpr float kMinPolygonArea = 1e-5f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const Affine2& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool NearlyEqual(const Affine2& x, const Affine2& y) {
  auto near = [](float p, float q) { return std::fabs(p - q) <= 1e-5f * (1.0f + std::fabs(p)); };
  return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) && near(x.tx, y.tx) &&
         near(x.ty, y.ty);
}

// The rigid part (no scale) of a transform's world pose.
Affine2 RigidPose(Vec2 p, float degrees) {
  const double r = static_cast<double>(degrees) * static_cast<double>(kDeg2Rad);
  const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
  return {c, s, -s, c, p.x, p.y};
}

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

std::string ObjectPath(const GameObject& o) {
  std::string path = o.name();
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Contact pairs
// ---------------------------------------------------------------------------------------

int ContactPairs::Find(const Collider2D* a, const Collider2D* b) const {
  const Collider2D* walk = a->pairCount_ <= b->pairCount_ ? a : b;
  const Collider2D* other = walk == a ? b : a;
  for (int i = walk->pairHead_; i >= 0; i = Next(i, walk))
    if (pool_[static_cast<std::size_t>(i)].Other(walk) == other) return i;
  return -1;
}

int ContactPairs::Add(Collider2D* a, Collider2D* b) {
  int index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<int>(pool_.size());
    pool_.emplace_back();
  }
  ContactPair& p = pool_[static_cast<std::size_t>(index)];
  p = ContactPair{};
  p.a = a;
  p.b = b;
  p.uid = nextUid_++;
  if (nextUid_ == 0) nextUid_ = 1;
  Collider2D* ends[2] = {a, b};
  for (int side = 0; side < 2; ++side) {
    Collider2D* c = ends[side];
    p.next[side] = c->pairHead_;
    p.prev[side] = -1;
    if (c->pairHead_ >= 0) {
      ContactPair& head = pool_[static_cast<std::size_t>(c->pairHead_)];
      head.prev[head.Side(c)] = index;
    }
    c->pairHead_ = index;
    ++c->pairCount_;
  }
  ++live_;
  return index;
}

void ContactPairs::Remove(int index) {
  ContactPair& p = pool_[static_cast<std::size_t>(index)];
  Collider2D* ends[2] = {p.a, p.b};
  for (int side = 0; side < 2; ++side) {
    Collider2D* c = ends[side];
    const int prev = p.prev[side], next = p.next[side];
    if (prev >= 0) {
      ContactPair& q = pool_[static_cast<std::size_t>(prev)];
      q.next[q.Side(c)] = next;
    } else {
      c->pairHead_ = next;
    }
    if (next >= 0) {
      ContactPair& q = pool_[static_cast<std::size_t>(next)];
      q.prev[q.Side(c)] = prev;
    }
    --c->pairCount_;
  }
  p = ContactPair{};
  free_.push_back(index);
  --live_;
}

// ---------------------------------------------------------------------------------------
// Box2D callbacks (only counting happens here: the world is locked)
// ---------------------------------------------------------------------------------------

void ContactCounter::BeginContact(b2Contact* contact) { state_.OnBeginContact(contact); }
void ContactCounter::EndContact(b2Contact* contact) { state_.OnEndContact(contact); }

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return true;
  return state_.ShouldCollide(*ca, *cb);
}

void DestructionWatch::SayGoodbye(b2Joint* joint) {
  if (auto* j = reinterpret_cast<DistanceJoint2D*>(joint->GetUserData().pointer)) WorldState::JointGone(*j);
}

void DestructionWatch::SayGoodbye(b2Fixture* fixture) {
  if (Collider2D* c = ColliderOf(fixture)) WorldState::FixtureGone(*c, fixture);
}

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
      Log::Error("Physics", Str(ObjectPath(rb.gameObject()), ": Rigidbody2D: the transform is not finite; body placed at the origin"));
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
    Log::Error("Physics", Str(ObjectPath(rb.gameObject()), ": the transform is not finite; the body stays where it was"));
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
      Log::Error("Physics", Str(ObjectPath(c.gameObject()), ": the transform is not finite; collider placed at the origin"));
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

namespace {

struct Surface {
  float friction;
  float restitution;
};

Surface SurfaceOf(const Collider2D& c, const PhysicsMaterial2D* own, const Rigidbody2D* rb) {
  const PhysicsMaterial2D* m = own ? own : (rb ? rb->sharedMaterial() : nullptr);
  if (!m) return {0.4f, 0.0f};
  return {std::max(0.0f, m->friction), std::clamp(m->bounciness, 0.0f, 1.0f)};
}

// The placement of a box or capsule under `m`: its centre, its half sizes along its own
// axes and the angle of its x axis (mirroring folded away: both shapes are symmetric).
struct Placement {
  Vec2 center;
  Vec2 half;
  float angle;
  Vec2 axisX;
  Vec2 axisY;
  bool orthogonal;
};

Placement Place(const Affine2& m, Vec2 center, Vec2 size) {
  Placement p;
  Vec2 ux{m.a, m.b}, uy{m.c, m.d};
  const float lx = ux.Length(), ly = uy.Length();
  p.center = m.Apply(center);
  p.half = {0.5f * size.x * lx, 0.5f * size.y * ly};
  if (m.a * m.d - m.b * m.c < 0) ux = -ux;
  p.axisX = lx > 0 ? ux / lx : Vec2{1, 0};
  p.axisY = {-p.axisX.y, p.axisX.x};
  p.angle = std::atan2(p.axisX.y, p.axisX.x);
  p.orthogonal = std::fabs(Vec2::Dot(ux, uy)) <= 1e-4f * lx * ly;
  return p;
}

}  // namespace

CapsuleParts CapsuleOf(const ColliderShape& s, const Affine2& m) {
  const Placement p = Place(m, s.center, s.size);
  CapsuleParts parts;
  parts.center = p.center;
  parts.angle = p.angle;
  if (s.vertical) {
    parts.radius = p.half.x;
    const float straight = std::max(0.0f, p.half.y - p.half.x);
    parts.halfStraight = straight;
    parts.ends[0] = p.center + p.axisY * straight;
    parts.ends[1] = p.center - p.axisY * straight;
    parts.boxHalf = {p.half.x, straight};
  } else {
    parts.radius = p.half.y;
    const float straight = std::max(0.0f, p.half.x - p.half.y);
    parts.halfStraight = straight;
    parts.ends[0] = p.center + p.axisX * straight;
    parts.ends[1] = p.center - p.axisX * straight;
    parts.boxHalf = {straight, p.half.y};
  }
  return parts;
}

void WorldState::BuildFixtures(Collider2D& c) {
  if (!c.body_) return;
  shapes.clear();
  c.AppendShapes(shapes);
  const Affine2& m = c.frame_;
  if (!Finite(m)) return;
  const Surface surface = SurfaceOf(c, c.material_.Get(), c.rigidbody_);
  b2FixtureDef def;
  def.friction = surface.friction;
  def.restitution = surface.restitution;
  def.density = c.density_.value;
  def.isSensor = c.isTrigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    c.fixtures_.push_back(c.body_->CreateFixture(&def));
  };
  auto addBox = [&](Vec2 center, Vec2 half, float angle) {
    if (!(half.x >= kMinHalfExtent && half.y >= kMinHalfExtent) || !Finite(center)) return;
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, ToB2(center), angle);
    add(box);
  };
  auto addCircle = [&](Vec2 center, float radius) {
    if (!(radius >= kMinHalfExtent) || !Finite(center)) return;
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    add(circle);
  };
  auto addPolygon = [&](const Vec2* points, int count) {
    std::array<Vec2, b2_maxPolygonVertices> hull;
    const int n = ConvexHull(std::span<const Vec2>(points, static_cast<std::size_t>(count)), b2_linearSlop, hull);
    if (n < 3 || 0.5f * SignedDoubleArea(std::span<const Vec2>(hull.data(), static_cast<std::size_t>(n))) < kMinPolygonArea)
      return;
    b2Vec2 vs[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) vs[i] = ToB2(hull[static_cast<std::size_t>(i)]);
    b2PolygonShape polygon;
    polygon.Set(vs, n);
    add(polygon);
  };
  for (const ColliderShape& s : shapes) {
    switch (s.kind) {
      case ColliderShape::Kind::Box: {
        const Placement p = Place(m, s.center, s.size);
        if (p.orthogonal) {
          addBox(p.center, p.half, p.angle);
        } else {
          const Vec2 h = s.size * 0.5f;
          const Vec2 corners[4] = {m.Apply(s.center + Vec2{-h.x, -h.y}), m.Apply(s.center + Vec2{h.x, -h.y}),
                                   m.Apply(s.center + Vec2{h.x, h.y}), m.Apply(s.center + Vec2{-h.x, h.y})};
          addPolygon(corners, 4);
        }
        break;
      }
      case ColliderShape::Kind::Circle: {
        const Vec2 scale = AxisScale(m);
        addCircle(m.Apply(s.center), s.radius * std::max(scale.x, scale.y));
        break;
      }
      case ColliderShape::Kind::Capsule: {
        const CapsuleParts parts = CapsuleOf(s, m);
        if (!(parts.radius >= kMinHalfExtent)) break;
        if (parts.halfStraight < kMinHalfExtent) {
          addCircle(parts.center, parts.radius);
        } else {
          addBox(parts.center, parts.boxHalf, parts.angle);
          addCircle(parts.ends[0], parts.radius);
          addCircle(parts.ends[1], parts.radius);
        }
        break;
      }
      case ColliderShape::Kind::Segment: {
        const Vec2 a = m.Apply(s.points[0]), b = m.Apply(s.points[1]);
        if (!Finite(a) || !Finite(b) || (b - a).Length() < b2_linearSlop) break;
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(a), ToB2(b));
        add(edge);
        break;
      }
      case ColliderShape::Kind::Polygon: {
        Vec2 pts[8];
        const int n = std::min(s.count, 8);
        for (int i = 0; i < n; ++i) pts[i] = m.Apply(s.points[static_cast<std::size_t>(i)]);
        if (n >= 3 && AllFinite(std::span<const Vec2>(pts, static_cast<std::size_t>(n)))) addPolygon(pts, n);
        break;
      }
    }
  }
}

void WorldState::DestroyFixtures(Collider2D& c) {
  if (!c.body_) {
    c.fixtures_.clear();
    return;
  }
  for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
  c.fixtures_.clear();
}

void WorldState::RebuildFixtures(Collider2D& c) {
  if (!c.attached_) return;
  DestroyFixtures(c);
  BuildFixtures(c);
  if (c.rigidbody_) ApplyMass(*c.rigidbody_);
}

void WorldState::ApplyMaterial(Collider2D& c) {
  const Surface surface = SurfaceOf(c, c.material_.Get(), c.rigidbody_);
  for (b2Fixture* f : c.fixtures_) {
    f->SetFriction(surface.friction);
    f->SetRestitution(surface.restitution);
  }
  // Existing contacts mixed their friction when they began; mix it again.
  if (!c.body_) return;
  for (b2ContactEdge* e = c.body_->GetContactList(); e; e = e->next) {
    b2Contact* contact = e->contact;
    if (ColliderOf(contact->GetFixtureA()) == &c || ColliderOf(contact->GetFixtureB()) == &c) {
      contact->ResetFriction();
      contact->ResetRestitution();
    }
  }
}

void WorldState::ApplyFilter(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) f->Refilter();
}

// --- Filtering -------------------------------------------------------------------------

std::uint64_t WorldState::PairKey(const Collider2D& a, const Collider2D& b) {
  const std::uint64_t lo = std::min(a.serial_, b.serial_), hi = std::max(a.serial_, b.serial_);
  return lo << 32 | hi;
}

void WorldState::ForgetIgnores(const Collider2D& c) {
  if (c.serial_ == 0) return;
  const std::uint64_t serial = c.serial_;
  std::erase_if(ignoredPairs, [serial](std::uint64_t key) { return (key >> 32) == serial || (key & 0xFFFFFFFFu) == serial; });
}

bool WorldState::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
  if (!settings.LayersCollide(a.layer_, b.layer_)) return false;
  if (!ignoredPairs.empty() && std::binary_search(ignoredPairs.begin(), ignoredPairs.end(), PairKey(a, b)))
    return false;
  return true;
}

// --- Contacts --------------------------------------------------------------------------

void WorldState::MarkDirty(int index) {
  ContactPair& p = pairs[index];
  if (p.dirty) return;
  p.dirty = true;
  dirty.push_back(pairs.RefOf(index));
}

void WorldState::OnBeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  const bool flip = ca->serial_ > cb->serial_;
  Collider2D* a = flip ? cb : ca;
  Collider2D* b = flip ? ca : cb;
  int index = pairs.Find(a, b);
  if (index < 0) index = pairs.Add(a, b);
  ContactPair& p = pairs[index];
  ++p.touching;
  if (p.touching == 1 && !p.reported && !p.manual) {
    // The velocities are still those from before this step's solve.
    CollisionSnapshot& s = p.snapshot;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    s.count = std::min(contact->GetManifold()->pointCount, 2);
    const Vec2 n = FromB2(wm.normal);
    s.normal = flip ? -n : n;
    for (int i = 0; i < s.count; ++i) {
      s.points[i] = FromB2(wm.points[i]);
      s.separations[i] = wm.separations[i];
    }
    const Vec2 va = FromB2((flip ? fb : fa)->GetBody()->GetLinearVelocity());
    const Vec2 vb = FromB2((flip ? fa : fb)->GetBody()->GetLinearVelocity());
    s.relativeVelocity = vb - va;
  }
  MarkDirty(index);
}

void WorldState::OnEndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  const int index = pairs.Find(ca, cb);
  if (index < 0) return;  // its collider was taken out of the world and its pairs ended
  ContactPair& p = pairs[index];
  if (p.touching > 0) --p.touching;
  MarkDirty(index);
}

void WorldState::EndPairsOf(Collider2D& c) {
  while (c.pairHead_ >= 0) {
    const int index = c.pairHead_;
    const ContactPair& p = pairs[index];
    if (p.reported) {
      ContactEvent e;
      e.kind = p.trigger ? ContactEventKind::TriggerEnd : ContactEventKind::CollisionEnd;
      e.a = p.a;
      e.b = p.b;
      e.rigidbodyA = p.a->rigidbody_;
      e.rigidbodyB = p.b->rigidbody_;
      events.push_back(e);
    }
    pairs.Remove(index);
  }
}

namespace {

// Finds the fixtures overlapping one trigger shape, among non-dynamic bodies.
class ManualOverlapQuery final : public b2QueryCallback {
 public:
  ManualOverlapQuery(WorldState& state, Collider2D& trigger, b2Fixture* fixture, int child)
      : state_(state), trigger_(trigger), fixture_(fixture), child_(child) {}

  bool ReportFixture(b2Fixture* other) override {
    Collider2D* c = ColliderOf(other);
    const b2Body* body = other->GetBody();
    if (!c || c == &trigger_ || body == fixture_->GetBody() || body->GetType() == b2_dynamicBody) return true;
    if (!state_.ShouldCollide(trigger_, *c)) return true;
    bool overlap = false;
    for (int j = 0, n = other->GetShape()->GetChildCount(); j < n && !overlap; ++j)
      overlap = b2TestOverlap(fixture_->GetShape(), child_, other->GetShape(), j, fixture_->GetBody()->GetTransform(),
                              body->GetTransform());
    if (!overlap) return true;
    Collider2D* a = WorldState::SerialOf(trigger_) < WorldState::SerialOf(*c) ? &trigger_ : c;
    Collider2D* b = a == c ? &trigger_ : c;
    int index = state_.pairs.Find(a, b);
    if (index < 0) index = state_.pairs.Add(a, b);
    ContactPair& p = state_.pairs[index];
    if (!p.manual) {
      p.manual = true;
      if (!p.reported && p.touching == 0) p.snapshot = CollisionSnapshot{};
      state_.MarkDirty(index);
    }
    if (p.manualPass != state_.manualPass) {
      p.manualPass = state_.manualPass;
      state_.manualScratch.push_back(state_.pairs.RefOf(index));
    }
    return true;
  }

 private:
  WorldState& state_;
  Collider2D& trigger_;
  b2Fixture* fixture_;
  int child_;
};

}  // namespace

void WorldState::FindManualOverlaps() {
  ++manualPass;
  if (manualPass == 0) manualPass = 1;
  manualScratch.clear();
  for (Collider2D* t : triggers) {
    b2Body* body = t->body_;
    if (!body || !body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
    for (b2Fixture* f : t->fixtures_)
      for (int child = 0, n = f->GetShape()->GetChildCount(); child < n; ++child) {
        ManualOverlapQuery query(*this, *t, f, child);
        world.QueryAABB(&query, f->GetAABB(child));
      }
  }
  for (const PairRef& ref : manualPairs) {
    if (!pairs.Valid(ref)) continue;
    ContactPair& p = pairs[ref.index];
    if (p.manual && p.manualPass != manualPass) {
      p.manual = false;
      MarkDirty(ref.index);
    }
  }
  std::swap(manualPairs, manualScratch);
}

void WorldState::CollectEvents() {
  for (const PairRef& ref : dirty) {
    if (!pairs.Valid(ref)) continue;
    ContactPair& p = pairs[ref.index];
    p.dirty = false;
    const bool touching = p.IsTouching();
    if (touching && !p.reported) {
      p.reported = true;
      p.trigger = p.a->isTrigger_ || p.b->isTrigger_;
      ContactEvent e;
      e.kind = p.trigger ? ContactEventKind::TriggerBegin : ContactEventKind::CollisionBegin;
      e.a = p.a;
      e.b = p.b;
      e.rigidbodyA = p.a->rigidbody_;
      e.rigidbodyB = p.b->rigidbody_;
      e.snapshot = p.snapshot;
      events.push_back(e);
    } else if (!touching && p.reported) {
      p.reported = false;
      ContactEvent e;
      e.kind = p.trigger ? ContactEventKind::TriggerEnd : ContactEventKind::CollisionEnd;
      e.a = p.a;
      e.b = p.b;
      e.rigidbodyA = p.a->rigidbody_;
      e.rigidbodyB = p.b->rigidbody_;
      events.push_back(e);
    }
    if (!touching) pairs.Remove(ref.index);
  }
  dirty.clear();
}

namespace {

Vec2 VelocityOf(const Rigidbody2D* rb) { return rb ? rb->velocity() : Vec2{}; }

// Calls `hook` on every running behaviour of the collider's object and, when its body is
// on another object, of that object too.
template <typename Hook>
void ForEachReceiver(Collider2D& self, const Rigidbody2D* body, Hook&& hook) {
  GameObject* objects[2] = {&self.gameObject(), body ? &body->gameObject() : nullptr};
  if (objects[1] == objects[0]) objects[1] = nullptr;
  for (GameObject* o : objects) {
    if (!o || !o->activeInHierarchy() || o->IsPendingDestroy()) continue;
    // By index: a callback may add components to the object.
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(o->components()[i].get());
      if (b && b->isActiveAndEnabled() && !b->IsPendingDestroy()) hook(*b);
    }
  }
}

void DeliverSide(const ContactEvent& e, Collider2D& self, Collider2D& other, bool selfIsA) {
  Rigidbody2D* selfBody = (selfIsA ? e.rigidbodyA : e.rigidbodyB).Get();
  Rigidbody2D* otherBody = (selfIsA ? e.rigidbodyB : e.rigidbodyA).Get();
  switch (e.kind) {
    case ContactEventKind::TriggerBegin:
      ForEachReceiver(self, selfBody, [&](Behaviour& b) { b.OnTriggerBegin(other); });
      return;
    case ContactEventKind::TriggerEnd:
      ForEachReceiver(self, selfBody, [&](Behaviour& b) { b.OnTriggerEnd(other); });
      return;
    case ContactEventKind::CollisionBegin:
    case ContactEventKind::CollisionEnd: break;
  }
  Collision2D collision;
  collision.collider = &other;
  collision.otherCollider = &self;
  collision.rigidbody = otherBody;
  collision.otherRigidbody = selfBody;
  collision.gameObject = &other.gameObject();
  collision.transform = &other.transform();
  if (e.kind == ContactEventKind::CollisionBegin) {
    const CollisionSnapshot& s = e.snapshot;
    collision.relativeVelocity = selfIsA ? s.relativeVelocity : -s.relativeVelocity;
    collision.contactCount = s.count;
    for (int i = 0; i < s.count; ++i) {
      collision.contacts[static_cast<std::size_t>(i)] = {s.points[i], selfIsA ? -s.normal : s.normal,
                                                         s.separations[i]};
    }
    ForEachReceiver(self, selfBody, [&](Behaviour& b) { b.OnCollisionBegin(collision); });
  } else {
    collision.relativeVelocity = VelocityOf(otherBody) - VelocityOf(selfBody);
    ForEachReceiver(self, selfBody, [&](Behaviour& b) { b.OnCollisionEnd(collision); });
  }
}

}  // namespace

void WorldState::Deliver() {
  if (delivering) return;  // the outer delivery reaches the events added meanwhile
  delivering = true;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ContactEvent e = events[i];
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a || !b) continue;
    DeliverSide(e, *a, *b, true);
    if ((a = e.a.Get()) == nullptr || (b = e.b.Get()) == nullptr) continue;
    DeliverSide(e, *b, *a, false);
  }
  events.clear();
  delivering = false;
}

// --- Joints and effectors --------------------------------------------------------------

void WorldState::MakePendingJoints() {
  for (DistanceJoint2D* j : joints) {
    if (!j->pending_ || j->joint_) continue;
    GameObject& object = j->gameObject();
    Rigidbody2D* own = object.GetComponent<Rigidbody2D>();
    if (!own) {
      Log::Error("Physics", Str(ObjectPath(object), ": DistanceJoint2D needs a Rigidbody2D on its own object; no joint is made"));
      j->pending_ = false;
      j->failed_ = true;
      continue;
    }
    if (!own->body_) continue;  // wakes later
    Rigidbody2D* connected = nullptr;
    b2Body* other = ground;
    if (!j->connectedBody_.id().IsNull()) {
      connected = j->connectedBody_.Get();
      if (!connected || connected == own) {
        Log::Error("Physics", Str(ObjectPath(object), ": DistanceJoint2D field \"connectedBody\": ",
                                  connected ? "is its own body" : "the body no longer exists", "; no joint is made"));
        j->pending_ = false;
        j->failed_ = true;
        continue;
      }
      if (!connected->body_) continue;
      other = connected->body_;
    }
    const Vec2 worldA = own->transform().TransformPoint(j->anchor_);
    if (j->autoConfigureConnectedAnchor_)
      j->connectedAnchor_ = connected ? connected->transform().InverseTransformPoint(worldA) : worldA;
    const Vec2 worldB = connected ? connected->transform().TransformPoint(j->connectedAnchor_) : j->connectedAnchor_;
    if (!Finite(worldA) || !Finite(worldB)) {
      Log::Error("Physics", Str(ObjectPath(object), ": DistanceJoint2D anchors are not finite; no joint is made"));
      j->pending_ = false;
      j->failed_ = true;
      continue;
    }
    if (j->autoConfigureDistance_) {
      j->distance_.value = Vec2::Distance(worldA, worldB);
      j->autoConfigureDistance_ = false;
    }
    b2DistanceJointDef def;
    def.bodyA = own->body_;
    def.bodyB = other;
    def.localAnchorA = own->body_->GetLocalPoint(ToB2(worldA));
    def.localAnchorB = other->GetLocalPoint(ToB2(worldB));
    def.length = std::max(j->distance_.value, b2_linearSlop);
    def.maxLength = def.length;
    def.minLength = j->maxDistanceOnly_ ? b2_linearSlop : def.length;
    def.collideConnected = j->enableCollision_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(j);
    j->joint_ = world.CreateJoint(&def);
    j->pending_ = false;
  }
}

void WorldState::DestroyJoint(DistanceJoint2D& j) {
  if (j.joint_) world.DestroyJoint(j.joint_);  // wakes both bodies
  j.joint_ = nullptr;
}

namespace {

// Collects the dynamic bodies overlapping one effector shape.
class EffectorQuery final : public b2QueryCallback {
 public:
  EffectorQuery(WorldState& state, const PointEffector2D& effector, Collider2D& source, b2Fixture* fixture, int child,
                std::vector<std::pair<b2Body*, Collider2D*>>& found)
      : state_(state), effector_(effector), source_(source), fixture_(fixture), child_(child), found_(found) {}

  bool ReportFixture(b2Fixture* other) override {
    b2Body* body = other->GetBody();
    Collider2D* c = ColliderOf(other);
    if (!c || body->GetType() != b2_dynamicBody || body == fixture_->GetBody()) return true;
    if (effector_.useColliderMask && !effector_.colliderMask.Contains(c->gameObject().layer())) return true;
    if (!state_.ShouldCollide(source_, *c)) return true;
    for (const auto& [b, unused] : found_)
      if (b == body) return true;
    bool overlap = false;
    for (int j = 0, n = other->GetShape()->GetChildCount(); j < n && !overlap; ++j)
      overlap = b2TestOverlap(fixture_->GetShape(), child_, other->GetShape(), j, fixture_->GetBody()->GetTransform(),
                              body->GetTransform());
    if (overlap) found_.emplace_back(body, c);
    return true;
  }

 private:
  WorldState& state_;
  const PointEffector2D& effector_;
  Collider2D& source_;
  b2Fixture* fixture_;
  int child_;
  std::vector<std::pair<b2Body*, Collider2D*>>& found_;
};

}  // namespace

// The area of an effector: its colliders marked for it, or else its triggers.
bool WorldState::EffectorUsesMarked(const PointEffector2D& e) {
  for (const auto& comp : e.gameObject().components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->attached_ && c->usedByEffector_) return true;
  return false;
}

bool WorldState::InEffectorArea(const Collider2D& c, bool anyMarked) {
  return c.attached_ && (anyMarked ? c.usedByEffector_ : c.isTrigger_) && c.body_->IsEnabled();
}

Vec2 WorldState::EffectorSource(const PointEffector2D& e, const Collider2D& area) {
  if (e.forceSource == EffectorSelection2D::Collider) return area.bounds().center;
  if (area.rigidbody_) return FromB2(area.body_->GetPosition());
  return e.gameObject().transform().position();
}

Vec2 WorldState::FieldForce(const PointEffector2D& e, Vec2 source, Vec2 target) {
  const float scale = std::max(std::isfinite(e.distanceScale) ? e.distanceScale : 1.0f, 0.0f);
  const Vec2 d = target - source;
  const float distance = d.Length();
  const Vec2 dir = distance > 1e-6f ? d / distance : Vec2{};
  float magnitude = e.forceMagnitude;
  if (e.forceVariation != 0) magnitude += owner.engine().random().Range(-e.forceVariation, e.forceVariation);
  const float scaled = std::max(distance * scale, 0.001f);
  float falloff = 1;
  if (e.forceMode == EffectorForceMode2D::InverseLinear) falloff = 1 / scaled;
  else if (e.forceMode == EffectorForceMode2D::InverseSquared) falloff = 1 / (scaled * scaled);
  return dir * (magnitude * falloff);
}

void WorldState::ApplyEffectors(float dt) {
  for (PointEffector2D* e : effectors) {
    GameObject& object = e->gameObject();
    const bool anyMarked = EffectorUsesMarked(*e);
    effectorFound.clear();
    Vec2 source = object.transform().position();
    for (const auto& comp : object.components()) {
      auto* c = dynamic_cast<Collider2D*>(comp.get());
      if (!c || !InEffectorArea(*c, anyMarked)) continue;
      source = EffectorSource(*e, *c);
      for (b2Fixture* f : c->fixtures_)
        for (int child = 0, n = f->GetShape()->GetChildCount(); child < n; ++child) {
          EffectorQuery query(*this, *e, *c, f, child, effectorFound);
          world.QueryAABB(&query, f->GetAABB(child));
        }
    }
    for (const auto& [body, collider] : effectorFound) {
      const Vec2 target =
          e->forceTarget == EffectorSelection2D::Collider ? collider->bounds().center : FromB2(body->GetWorldCenter());
      const Vec2 force = FieldForce(*e, source, target);
      if (Finite(force) && (force.x != 0 || force.y != 0)) body->ApplyForce(ToB2(force), ToB2(target), true);
      if (e->drag > 0 && std::isfinite(e->drag))
        body->SetLinearVelocity((1.0f / (1.0f + dt * e->drag)) * body->GetLinearVelocity());
      if (e->angularDrag > 0 && std::isfinite(e->angularDrag))
        body->SetAngularVelocity(body->GetAngularVelocity() / (1.0f + dt * e->angularDrag));
    }
  }
}

// A point takes each field once, from the first of the effector's area colliders that
// holds it, so an area built of several boxes does not blow twice as hard where they meet.
Vec2 WorldState::EffectorForceAt(Vec2 point, int layer) {
  Vec2 total;
  if (!Finite(point)) return total;
  const b2Vec2 p = ToB2(point);
  for (PointEffector2D* e : effectors) {
    if (e->useColliderMask && !e->colliderMask.Contains(layer)) continue;
    const bool anyMarked = EffectorUsesMarked(*e);
    for (const auto& comp : e->gameObject().components()) {
      auto* c = dynamic_cast<Collider2D*>(comp.get());
      if (!c || !InEffectorArea(*c, anyMarked)) continue;
      bool inside = false;
      for (b2Fixture* f : c->fixtures_) inside = inside || f->TestPoint(p);
      if (!inside) continue;
      const Vec2 force = FieldForce(*e, EffectorSource(*e, *c), point);
      if (Finite(force)) total += force;
      break;
    }
  }
  return total;
}

// --- Stepping --------------------------------------------------------------------------

void WorldState::SyncTransforms() {
  for (Rigidbody2D* rb : bodies)
    if (rb->transform().worldStamp() != rb->stamp_) PushPose(*rb);
  for (Collider2D* c : colliders) {
    GameObject& object = c->gameObject();
    if (c->layer_ != object.layer()) {
      c->layer_ = object.layer();
      ApplyFilter(*c);
    }
    const Transform& t = object.transform();
    if (t.worldStamp() == c->stamp_) continue;
    // Reparenting may have put a static collider under a body, or taken a child collider
    // away from its body. (A collider on its body's own object always stays with it.)
    if ((c->ownBody_ || &c->rigidbody_->transform() != &t) && ResolveRigidbody(*c) != c->rigidbody_) {
      Rehome(*c);
      continue;
    }
    c->stamp_ = t.worldStamp();
    // Ground moved by code must not leave what slept on it hanging in the air; wake it
    // while the contacts that say who rests here still exist.
    if (c->body_) WakeWithTouching(*c->body_);
    if (c->ownBody_) {
      const Vec2 p = t.position();
      const float angle = t.rotation() * kDeg2Rad;
      const b2Vec2 bp = c->ownBody_->GetPosition();
      if (Finite(p) && std::isfinite(angle) && (bp.x != p.x || bp.y != p.y || c->ownBody_->GetAngle() != angle))
        c->ownBody_->SetTransform(ToB2(p), angle);
    }
    const Affine2 frame = FrameOf(*c);
    if (!NearlyEqual(frame, c->frame_)) {
      c->frame_ = frame;
      RebuildFixtures(*c);
    }
  }
}

void WorldState::WriteBack() {
  moved.clear();
  int minDepth = 1 << 30, maxDepth = -1;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    Rigidbody2D* rb = bodies[i];
    b2Body* body = rb->body_;
    if (body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) continue;
    const b2Vec2 p = body->GetPosition();
    if (p.x == rb->syncedPosition_.x && p.y == rb->syncedPosition_.y && body->GetAngle() == rb->syncedAngle_) continue;
    const int depth = rb->transform().parent() ? Depth(rb->transform()) : 0;
    minDepth = std::min(minDepth, depth);
    maxDepth = std::max(maxDepth, depth);
    moved.push_back({rb, depth, static_cast<int>(i)});
  }
  // Children before their carriers: a child's pose is written relative to the carrier's
  // pose from before the step, and the carrier's own motion then carries it next step.
  if (minDepth != maxDepth)
    std::sort(moved.begin(), moved.end(), [](const Moved& x, const Moved& y) {
      return x.depth != y.depth ? x.depth > y.depth : x.order < y.order;
    });
  for (const Moved& m : moved) {
    Rigidbody2D& rb = *m.body;
    Transform& t = rb.transform();
    const Vec2 p = FromB2(rb.body_->GetPosition());
    const float angle = rb.body_->GetAngle();
    if (t.parent()) {
      t.SetPosition(p);
      t.SetRotation(angle * kRad2Deg);
    } else {
      t.SetLocalPosition(p);
      t.SetLocalRotation(angle * kRad2Deg);
    }
    rb.syncedPosition_ = p;
    rb.syncedAngle_ = angle;
    rb.stamp_ = t.worldStamp();
    for (Collider2D* c : rb.colliders_) c->stamp_ = c->transform().worldStamp();
  }
}

void WorldState::Step(float dt) {
  SyncTransforms();
  MakePendingJoints();
  ApplyEffectors(dt);
  world.Step(dt, settings.velocityIterations, settings.positionIterations);
  WriteBack();
  FindManualOverlaps();
  CollectEvents();
  Deliver();
}

}  // namespace physics_detail

// ---------------------------------------------------------------------------------------
// PhysicsWorld
// ---------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine, const PhysicsSettings& settings)
    : engine_(&engine), state_(std::make_unique<physics_detail::WorldState>(*this, settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Current() {
  Engine* engine = Engine::Current();
  return engine ? Of(*engine) : nullptr;
}

const PhysicsSettings& PhysicsWorld::settings() const { return state_->settings; }

Vec2 PhysicsWorld::gravity() const { return state_->settings.gravity; }

void PhysicsWorld::SetGravity(Vec2 gravity) {
  if (!physics_detail::Finite(gravity)) {
    Log::Error("Physics", "SetGravity: the value is not finite; gravity unchanged");
    return;
  }
  state_->settings.gravity = gravity;
  state_->world.SetGravity(physics_detail::ToB2(gravity));
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit) { state_->settings.queriesHitTriggers = hit; }
void PhysicsWorld::SetQueriesStartInColliders(bool start) { state_->settings.queriesStartInColliders = start; }

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !state_->settings.LayersCollide(a, b); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("Physics", Str("IgnoreLayerCollision: layers must be 0..31, got ", a, " and ", b));
    return;
  }
  state_->settings.SetLayersCollide(a, b, !ignore);
  for (Collider2D* c : state_->colliders)
    if (c->layer_ == a || c->layer_ == b) state_->ApplyFilter(*c);
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (&a == &b) return;
  auto& s = *state_;
  // Serials are given when a collider first enters the world; ignoring may come first.
  if (a.serial_ == 0) a.serial_ = s.nextSerial++;
  if (b.serial_ == 0) b.serial_ = s.nextSerial++;
  const std::uint64_t key = physics_detail::WorldState::PairKey(a, b);
  auto it = std::lower_bound(s.ignoredPairs.begin(), s.ignoredPairs.end(), key);
  const bool present = it != s.ignoredPairs.end() && *it == key;
  if (ignore && !present) s.ignoredPairs.insert(it, key);
  else if (!ignore && present) s.ignoredPairs.erase(it);
  else return;
  s.ApplyFilter(a);
  s.ApplyFilter(b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
  if (a.serial_ == 0 || b.serial_ == 0) return false;
  return std::binary_search(state_->ignoredPairs.begin(), state_->ignoredPairs.end(),
                            physics_detail::WorldState::PairKey(a, b));
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  if (!(fixedDeltaTime > 0)) return;
  state_->Step(fixedDeltaTime);
}

void PhysicsWorld::SyncTransforms() { state_->SyncTransforms(); }

int PhysicsWorld::bodyCount() const { return state_->world.GetBodyCount() - 1; }  // less the ground

PhysicsWorld& InstallPhysics(Engine& engine) {
  const PhysicsSettings settings = PhysicsSettings::FromProject();
  engine.time().fixedDeltaTime = settings.fixedDeltaTime;
  return engine.AddSystem(std::make_unique<PhysicsWorld>(engine, settings));
}

}  // namespace pf
