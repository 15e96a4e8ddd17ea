// Stepping the physics world (transforms in, step, poses out) and the PhysicsWorld
// system. The world state's other parts: physics_bodies.cpp, physics_fixtures.cpp,
// physics_contacts.cpp, physics_joints.cpp.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/physics_world_state.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"

namespace pf {
namespace physics_detail {

// Finds what game code moved by comparing each transform's stamp with the one stored at the last
// sync, so unmoved objects cost little. A collider without an ownBody_ must have a rigidbody_,
// which is read here unchecked.
void WorldState::SyncTransforms() {
  for (Rigidbody2D* rb : bodies)
    if (rb->transform().worldStamp() != rb->stamp_) PushPose(*rb);
  for (Collider2D* c : colliders) {
    GameObject& object = c->gameObject();
    if (c->layer_ != object.layer()) {
      // Stored before ApplyFilter, because ShouldCollide reads layer_.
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
      // An exact comparison, so that a stamp change which left the pose alone does not move the
      // body again.
      if (Finite(p) && std::isfinite(angle) && (bp.x != p.x || bp.y != p.y || c->ownBody_->GetAngle() != angle))
        c->ownBody_->SetTransform(ToB2(p), angle);
    }
    const Affine2 frame = FrameOf(*c);
    // Rebuilding destroys the fixtures and their contacts, so it is done only when the collider's
    // place or scale relative to its body has really changed.
    if (!NearlyEqual(frame, c->frame_)) {
      c->frame_ = frame;
      RebuildFixtures(*c);
    }
  }
}

// Copies the poses of the bodies that moved into their transforms, then stores the new stamps so
// that the next SyncTransforms does not mistake these writes for moves by game code.
void WorldState::WriteBack() {
  moved.clear();
  // The range of depths met. When all moved bodies share one depth, their order does not matter
  // and the sort is skipped.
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
      // Deepest first; std::sort is not stable, so the index in `bodies` settles ties and keeps
      // the result repeatable.
      return x.depth != y.depth ? x.depth > y.depth : x.order < y.order;
    });
  // For example, an unrotated carrier goes from x 0 to 1 while its child's body ends at 5: the
  // child is written first with local x 5, then the carrier's move brings it to 6.
  for (const Moved& m : moved) {
    Rigidbody2D& rb = *m.body;
    Transform& t = rb.transform();
    const Vec2 p = FromB2(rb.body_->GetPosition());
    const float angle = rb.body_->GetAngle();
    if (t.parent()) {
      t.SetPosition(p);
      t.SetRotation(angle * kRad2Deg);
    } else {
      // Without a parent, local and world pose are the same, so the plain local setters do.
      t.SetLocalPosition(p);
      t.SetLocalRotation(angle * kRad2Deg);
    }
    rb.syncedPosition_ = p;
    rb.syncedAngle_ = angle;
    // Read after both setters, since each may change the stamp. The colliders' stamps follow for
    // the same reason.
    rb.stamp_ = t.worldStamp();
    for (Collider2D* c : rb.colliders_) c->stamp_ = c->transform().worldStamp();
  }
}

// The order matters. Transforms go in first so that joints and effectors work from current bodies;
// joints and forces must be in place before the solver runs; poses are written back before events
// go out, so handlers see where things ended up. Box2D locks the world during world.Step, so
// bodies, fixtures and joints are changed outside it.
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

// Defined here because destroying the unique_ptr needs WorldState to be a complete type.
PhysicsWorld::~PhysicsWorld() = default;

// For callers that cannot work without a physics world: it asserts where Find returns null.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  PhysicsWorld* world = Find(engine);
  PF_ASSERT(world != nullptr, "PhysicsWorld::Of: this engine has no physics world; add one when the engine is set up");
  return *world;
}

PhysicsWorld* PhysicsWorld::Find(Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Current() {
  Engine* engine = Engine::Current();
  return engine ? Find(*engine) : nullptr;
}

const PhysicsSettings& PhysicsWorld::settings() const { return state_->settings; }

Vec2 PhysicsWorld::gravity() const { return state_->settings.gravity; }

// Gravity is held twice, in the settings that gravity() reads and in the Box2D world that uses it,
// so both are set together. A non-finite value would spread into every falling body.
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

// Layers outside 0..31 count as ignored, since LayersCollide is false for them.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !state_->settings.LayersCollide(a, b); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("Physics", Str("IgnoreLayerCollision: layers must be 0..31, got ", a, " and ", b));
    return;
  }
  state_->settings.SetLayersCollide(a, b, !ignore);
  // Only colliders on the two layers can be affected. Box2D keeps earlier filter results on its
  // contacts, so the new matrix has to be announced to them.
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
  // lower_bound gives both the answer and the insertion point, so the list stays sorted for the
  // binary searches. A request that changes nothing returns before any refiltering.
  auto it = std::lower_bound(s.ignoredPairs.begin(), s.ignoredPairs.end(), key);
  const bool present = it != s.ignoredPairs.end() && *it == key;
  if (ignore && !present) s.ignoredPairs.insert(it, key);
  else if (!ignore && present) s.ignoredPairs.erase(it);
  else return;
  s.ApplyFilter(a);
  s.ApplyFilter(b);
}

// A collider without a serial has never been part of an ignored pair.
bool PhysicsWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
  if (a.serial_ == 0 || b.serial_ == 0) return false;
  return std::binary_search(state_->ignoredPairs.begin(), state_->ignoredPairs.end(),
                            physics_detail::WorldState::PairKey(a, b));
}

// The negated test also turns away a NaN step.
void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  if (!(fixedDeltaTime > 0)) return;
  state_->Step(fixedDeltaTime);
}

void PhysicsWorld::SyncTransforms() { state_->SyncTransforms(); }

int PhysicsWorld::bodyCount() const { return state_->world.GetBodyCount() - 1; }  // less the ground

// The step length goes to the engine's clock here because Step works with the time it is passed
// and never reads settings.fixedDeltaTime.
std::unique_ptr<PhysicsWorld> PhysicsWorld::Create(Engine& engine) {
  const PhysicsSettings settings = PhysicsSettings::FromProject();
  engine.time().fixedDeltaTime = settings.fixedDeltaTime;
  return std::make_unique<PhysicsWorld>(engine, settings);
}

}  // namespace pf
