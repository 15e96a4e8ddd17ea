// The physics world's inner state, shared by the .cpp files of engine/physics and by no
// one else (it brings in Box2D). Sections:
//   contact pairs   — one entry per pair of colliders with touching shapes, each on an
//                     intrusive list of both colliders, so a collider finds its pairs
//                     without a search and a pool slot is reused without allocating
//   contact events  — begins and ends waiting for delivery
//   WorldState      — the Box2D world, the lists of live components, and the operations
//                     the components and the system call; its definitions are split
//                     along the same seams: physics_bodies.cpp, physics_fixtures.cpp,
//                     physics_contacts.cpp, physics_joints.cpp, physics_world.cpp (stepping)
//   small helpers   — checks and conversions the physics files share
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"

namespace pf {

class DistanceJoint2D;
class PointEffector2D;

namespace physics_detail {

// ---------------------------------------------------------------------------------------
// Contact pairs
// ---------------------------------------------------------------------------------------

/// What a collision begin tells its receivers, captured when the first shapes touched
/// (inside the step, before the solver changed the velocities).
struct CollisionSnapshot {
  int count = 0;
  Vec2 points[2];
  float separations[2] = {0, 0};
  Vec2 normal;            // from pair.a towards pair.b
  Vec2 relativeVelocity;  // velocity of b's body minus a's
};

/// Two colliders whose shapes touch (or touched and must still be reported). `a` is the
/// one made first. Touching is `touching > 0` (Box2D contacts) or `manual` (an overlap of
/// a trigger on a non-dynamic body found by the world itself).
struct ContactPair {
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  int next[2] = {-1, -1};  // list links: [0] in a's list, [1] in b's
  int prev[2] = {-1, -1};
  std::uint32_t uid = 0;  // 0 while the slot is free
  int touching = 0;
  std::uint32_t manualPass = 0;
  bool manual = false;
  bool reported = false;  // its begin was delivered and its end not yet
  bool dirty = false;     // changed since the last delivery
  bool trigger = false;   // as decided when it began
  CollisionSnapshot snapshot;

  bool IsTouching() const { return touching > 0 || manual; }
  Collider2D* Other(const Collider2D* c) const { return c == a ? b : a; }
  int Side(const Collider2D* c) const { return c == a ? 0 : 1; }
};

/// A pair slot and the uid it had when noted, so stale notes are recognised.
struct PairRef {
  int index = -1;
  std::uint32_t uid = 0;
};

/// The pool of pairs.
class ContactPairs {
 public:
  ContactPair& operator[](int index) { return pool_[static_cast<std::size_t>(index)]; }
  const ContactPair& operator[](int index) const { return pool_[static_cast<std::size_t>(index)]; }
  bool Valid(PairRef ref) const {
    return ref.index >= 0 && ref.index < static_cast<int>(pool_.size()) &&
           pool_[static_cast<std::size_t>(ref.index)].uid == ref.uid;
  }
  PairRef RefOf(int index) const { return {index, pool_[static_cast<std::size_t>(index)].uid}; }

  /// The pair of `a` and `b` (either order), or -1.
  int Find(const Collider2D* a, const Collider2D* b) const;
  /// Adds the pair of `a` and `b`, which must not exist yet.
  int Add(Collider2D* a, Collider2D* b);
  /// Unlinks and frees a pair.
  void Remove(int index);
  /// The pair after `index` in `c`'s list, or -1.
  int Next(int index, const Collider2D* c) const {
    const ContactPair& p = pool_[static_cast<std::size_t>(index)];
    return p.next[p.Side(c)];
  }
  int liveCount() const { return live_; }

 private:
  std::vector<ContactPair> pool_;
  std::vector<int> free_;
  std::uint32_t nextUid_ = 1;
  int live_ = 0;
};

// ---------------------------------------------------------------------------------------
// Contact events
// ---------------------------------------------------------------------------------------

enum class ContactEventKind : std::uint8_t { TriggerBegin, TriggerEnd, CollisionBegin, CollisionEnd };

struct ContactEvent {
  ContactEventKind kind = ContactEventKind::TriggerBegin;
  Ref<Collider2D> a;
  Ref<Collider2D> b;
  // The bodies as they were when the pair changed: an end caused by taking a collider
  // out of the world still names the body it was part of.
  Ref<Rigidbody2D> rigidbodyA;
  Ref<Rigidbody2D> rigidbodyB;
  CollisionSnapshot snapshot;
};

// ---------------------------------------------------------------------------------------
// Shape geometry shared by the fixture builder and the bounds
// ---------------------------------------------------------------------------------------

/// A capsule under a map: a straight middle (a box) between two circles.
struct CapsuleParts {
  Vec2 center;
  float angle = 0;  // of the capsule's x axis
  float radius = 0;
  float halfStraight = 0;  // half the length between the two circle centres
  Vec2 ends[2];            // the circle centres
  Vec2 boxHalf;            // half sizes of the middle box along the capsule's axes
};
CapsuleParts CapsuleOf(const ColliderShape& shape, const Affine2& map);

// ---------------------------------------------------------------------------------------
// WorldState
// ---------------------------------------------------------------------------------------

struct WorldState;

class ContactCounter final : public b2ContactListener {
 public:
  explicit ContactCounter(WorldState& state) : state_(state) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  WorldState& state_;
};

class LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(WorldState& state) : state_(state) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  WorldState& state_;
};

class DestructionWatch final : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;
};

// Box2D 2.4 offers the user data only through non-const accessors.
inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline Rigidbody2D* RigidbodyOf(const b2Body* b) {
  return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer);
}
inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

struct WorldState {
  WorldState(PhysicsWorld& owner, const PhysicsSettings& settings);
  ~WorldState();

  PhysicsWorld& owner;
  PhysicsSettings settings;
  b2World world;
  b2Body* ground = nullptr;  // the world's anchor for joints without a connected body
  ContactCounter counter;
  LayerFilter filter;
  DestructionWatch destruction;

  std::vector<Rigidbody2D*> bodies;      // rigid bodies whose Box2D body exists
  std::vector<Collider2D*> colliders;    // attached colliders
  std::vector<Collider2D*> triggers;     // attached trigger colliders
  std::vector<DistanceJoint2D*> joints;  // enabled joints
  std::vector<PointEffector2D*> effectors;
  std::vector<std::uint64_t> ignoredPairs;  // sorted serial pairs (low << 32 | high)
  std::uint32_t nextSerial = 1;

  ContactPairs pairs;
  std::vector<PairRef> dirty;
  std::vector<ContactEvent> events;
  bool delivering = false;
  std::uint32_t manualPass = 0;
  std::vector<PairRef> manualPairs, manualScratch;

  // Reused buffers (nothing allocates in a steady step).
  std::vector<ColliderShape> shapes;
  struct Moved {
    Rigidbody2D* body;
    int depth;
    int order;
  };
  std::vector<Moved> moved;
  std::vector<std::pair<b2Body*, Collider2D*>> effectorFound;

  // --- Bodies ---
  void EnableBody(Rigidbody2D& rb);
  void DisableBody(Rigidbody2D& rb);
  void DestroyBody(Rigidbody2D& rb);
  void PushPose(Rigidbody2D& rb);
  /// Makes Box2D look for the body's contacts at the start of the next step rather than
  /// at its end, so a contact that continues across a type change is not broken for a step.
  static void FindContactsSoon(b2Body& body);
  /// Wakes `body` and the dynamic bodies in contact with it (after code moved it).
  static void WakeWithTouching(b2Body& body);
  /// Wakes the dynamic bodies whose shapes may overlap `c`'s (after it was switched on).
  void WakeOverlapping(const Collider2D& c);
  void ApplyMass(Rigidbody2D& rb);
  void ApplyMaterial(Rigidbody2D& rb);
  void ListBody(Rigidbody2D& rb);
  void UnlistBody(Rigidbody2D& rb);

  // --- Colliders ---
  /// The rigid body a collider belongs to now (skipping `except`), or null.
  Rigidbody2D* ResolveRigidbody(const Collider2D& c, const Rigidbody2D* except = nullptr) const;
  void AttachCollider(Collider2D& c, const Rigidbody2D* except = nullptr);
  /// Ends the collider's contacts now (end callbacks delivered unless `deliver` is false)
  /// and takes it out of the world.
  void DetachCollider(Collider2D& c, bool deliver = true);
  /// Moves a collider to the body it should be on now (its contacts carry over).
  void Rehome(Collider2D& c, const Rigidbody2D* except = nullptr);
  void BuildFixtures(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  void RebuildFixtures(Collider2D& c);
  Affine2 FrameOf(const Collider2D& c) const;
  void ApplyMaterial(Collider2D& c);
  void ApplyFilter(Collider2D& c);
  void ListTrigger(Collider2D& c);
  void UnlistTrigger(Collider2D& c);

  // --- Filtering ---
  bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
  static std::uint64_t PairKey(const Collider2D& a, const Collider2D& b);
  /// Forgets the ignored pairs of a collider that is going away.
  void ForgetIgnores(const Collider2D& c);

  // --- Contacts ---
  void OnBeginContact(b2Contact* contact);
  void OnEndContact(b2Contact* contact);
  void MarkDirty(int index);
  /// Ends every pair of `c`: reported ones queue an end event.
  void EndPairsOf(Collider2D& c);
  void FindManualOverlaps();
  void CollectEvents();
  void Deliver();

  // --- Joints and effectors ---
  void MakePendingJoints();
  void DestroyJoint(DistanceJoint2D& joint);
  void ApplyEffectors(float dt);
  static bool EffectorUsesMarked(const PointEffector2D& e);
  static bool InEffectorArea(const Collider2D& c, bool anyMarked);
  static Vec2 EffectorSource(const PointEffector2D& e, const Collider2D& area);
  Vec2 FieldForce(const PointEffector2D& e, Vec2 source, Vec2 target);
  Vec2 EffectorForceAt(Vec2 point, int layer);

  // --- Access for the query and drawing code (friends reach the components' privates) ---
  static std::uint32_t SerialOf(const Collider2D& c) { return c.serial_; }
  static bool IsAttached(const Collider2D& c) { return c.attached_; }
  static b2Body* BodyOf(const Collider2D& c) { return c.body_; }
  static const std::vector<b2Fixture*>& FixturesOf(const Collider2D& c) { return c.fixtures_; }
  static b2Joint* JointOf(const DistanceJoint2D& j);
  static void JointGone(DistanceJoint2D& j);
  static void FixtureGone(Collider2D& c, b2Fixture* fixture);

  // --- Stepping ---
  void SyncTransforms();
  void WriteBack();
  void Step(float dt);
};

/// Scale of an affine map along its two axes.
inline Vec2 AxisScale(const Affine2& m) { return {Vec2{m.a, m.b}.Length(), Vec2{m.c, m.d}.Length()}; }

// ---------------------------------------------------------------------------------------
// Small helpers the physics files share
// ---------------------------------------------------------------------------------------

// Shapes smaller than this (half a box side, a radius) are left out: Box2D cannot give
// them mass, and a collider scaled to nothing should not collide.
constexpr float kMinHalfExtent = 0.5f * b2_linearSlop;
constexpr float kMinPolygonArea = 1e-5f;

inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool Finite(const Affine2& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) &&
         std::isfinite(m.ty);
}

inline bool NearlyEqual(const Affine2& x, const Affine2& y) {
  auto near = [](float p, float q) { return std::fabs(p - q) <= 1e-5f * (1.0f + std::fabs(p)); };
  return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) && near(x.tx, y.tx) && near(x.ty, y.ty);
}

// The rigid part (no scale) of a transform's world pose.
inline Affine2 RigidPose(Vec2 p, float degrees) {
  const double r = static_cast<double>(degrees) * static_cast<double>(kDeg2Rad);
  const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
  return {c, s, -s, c, p.x, p.y};
}

inline b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

inline std::string ObjectPath(const GameObject& o) {
  std::string path = o.name();
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

inline int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace physics_detail
}  // namespace pf
