// Joints and effectors of the physics world: distance joints made once both ends have
// bodies, and point effectors pushing the dynamic bodies inside them.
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

// Each pending joint ends a call in one of three ways: made, failed for good with an error logged
// once, or still pending because a body is not there yet, to be tried again at the next step.
void WorldState::MakePendingJoints() {
  for (DistanceJoint2D* j : joints) {
    if (!j->pending_ || j->joint_) continue;
    GameObject& object = j->gameObject();
    Rigidbody2D* own = object.GetComponent<Rigidbody2D>();
    if (!own) {
      Log::Error("Physics",
                 Str(ObjectPath(object), ": DistanceJoint2D needs a Rigidbody2D on its own object; no joint is made"));
      j->pending_ = false;
      j->failed_ = true;
      continue;
    }
    if (!own->body_) continue;  // wakes later
    Rigidbody2D* connected = nullptr;
    // Without a connected body the joint is tied to the ground body, and connectedAnchor_ is then
    // a world position.
    b2Body* other = ground;
    // A null id means the field was left unset, which is allowed; an id that no longer resolves
    // means the body is gone, which is an error.
    if (!j->connectedBody_.id().IsNull()) {
      connected = j->connectedBody_.Get();
      if (!connected || connected == own) {
        Log::Error("Physics", Str(ObjectPath(object), ": DistanceJoint2D field \"connectedBody\": ",
                                  connected ? "is its own body" : "the body no longer exists", "; no joint is made"));
        j->pending_ = false;
        j->failed_ = true;
        continue;
      }
      // The other end has no Box2D body yet, so the joint stays pending.
      if (!connected->body_) continue;
      other = connected->body_;
    }
    const Vec2 worldA = own->transform().TransformPoint(j->anchor_);
    // The connected anchor is placed on the same world point as this end's anchor. If the distance
    // is configured automatically as well, it therefore measures about 0 and the length below is
    // raised to b2_linearSlop.
    if (j->autoConfigureConnectedAnchor_)
      j->connectedAnchor_ = connected ? connected->transform().InverseTransformPoint(worldA) : worldA;
    const Vec2 worldB = connected ? connected->transform().TransformPoint(j->connectedAnchor_) : j->connectedAnchor_;
    if (!Finite(worldA) || !Finite(worldB)) {
      Log::Error("Physics", Str(ObjectPath(object), ": DistanceJoint2D anchors are not finite; no joint is made"));
      j->pending_ = false;
      j->failed_ = true;
      continue;
    }
    // Measured once: with the flag cleared, a joint made again later keeps this distance instead
    // of measuring the new positions.
    if (j->autoConfigureDistance_) {
      j->distance_.value = Vec2::Distance(worldA, worldB);
      j->autoConfigureDistance_ = false;
    }
    b2DistanceJointDef def;
    def.bodyA = own->body_;
    def.bodyB = other;
    // Converting through the body is right only while its pose matches the transform that gave
    // worldA, which is why Step calls SyncTransforms first.
    def.localAnchorA = own->body_->GetLocalPoint(ToB2(worldA));
    def.localAnchorB = other->GetLocalPoint(ToB2(worldB));
    def.length = std::max(j->distance_.value, b2_linearSlop);
    def.maxLength = def.length;
    // With distance 3, maxDistanceOnly_ gives a rope free to be anywhere from b2_linearSlop to 3
    // long; otherwise minimum and maximum are both 3 and the joint acts as a rigid rod.
    def.minLength = j->maxDistanceOnly_ ? b2_linearSlop : def.length;
    def.collideConnected = j->enableCollision_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(j);
    j->joint_ = world.CreateJoint(&def);
    j->pending_ = false;
  }
}

// Does nothing to the world if no joint was made. pending_ is left as it is, so a caller wanting
// the joint back must set it.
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

  // Returns true throughout, because false would end the Box2D query early. The cheap tests come
  // first and the exact overlap test last, since the query itself compares only bounding boxes.
  bool ReportFixture(b2Fixture* other) override {
    b2Body* body = other->GetBody();
    Collider2D* c = ColliderOf(other);
    if (!c || body->GetType() != b2_dynamicBody || body == fixture_->GetBody()) return true;
    if (effector_.useColliderMask && !effector_.colliderMask.Contains(c->gameObject().layer())) return true;
    if (!state_.ShouldCollide(source_, *c)) return true;
    // One entry per body, so a body with several colliders in the area is pushed once; the first
    // overlapping collider found stands for it.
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

// Gathers the bodies in each effector's area first and pushes them afterwards. Box2D clears forces
// after a step by default, so this has to run before every world.Step.
void WorldState::ApplyEffectors(float dt) {
  for (PointEffector2D* e : effectors) {
    GameObject& object = e->gameObject();
    // The area: colliders marked for the effector, or else its triggers.
    bool anyMarked = false;
    for (const auto& comp : object.components())
      if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->attached_ && c->usedByEffector_) anyMarked = true;
    effectorFound.clear();
    // The fallback origin of the force. Area colliders replace it in the loop below, and with
    // several of them the last one decides.
    Vec2 source = object.transform().position();
    for (const auto& comp : object.components()) {
      auto* c = dynamic_cast<Collider2D*>(comp.get());
      if (!c || !c->attached_ || (anyMarked ? !c->usedByEffector_ : !c->isTrigger_)) continue;
      // A disabled body has no broad-phase proxies, so GetAABB below would have nothing to return.
      if (!c->body_->IsEnabled()) continue;
      if (e->forceSource == EffectorSelection2D::Collider) source = c->bounds().center;
      else if (c->rigidbody_) source = FromB2(c->body_->GetPosition());
      for (b2Fixture* f : c->fixtures_)
        for (int child = 0, n = f->GetShape()->GetChildCount(); child < n; ++child) {
          EffectorQuery query(*this, *e, *c, f, child, effectorFound);
          world.QueryAABB(&query, f->GetAABB(child));
        }
    }
    // A non-finite scale counts as 1 and a negative one as 0.
    const float scale = std::max(std::isfinite(e->distanceScale) ? e->distanceScale : 1.0f, 0.0f);
    for (const auto& [body, collider] : effectorFound) {
      const Vec2 target =
          e->forceTarget == EffectorSelection2D::Collider ? collider->bounds().center : FromB2(body->GetWorldCenter());
      const Vec2 d = target - source;
      const float distance = d.Length();
      // A target right on the source has no direction, so it gets no force, though drag still
      // applies.
      const Vec2 dir = distance > 1e-6f ? d / distance : Vec2{};
      float magnitude = e->forceMagnitude;
      // Drawn anew for each body at each step.
      if (e->forceVariation != 0) magnitude += owner.engine().random().Range(-e->forceVariation, e->forceVariation);
      // The floor keeps the divisions finite near the source. With magnitude 10 at scaled distance
      // 2, InverseLinear gives 5 and InverseSquared 2.5; a positive magnitude pushes away and a
      // negative one pulls.
      const float scaled = std::max(distance * scale, 0.001f);
      float falloff = 1;
      if (e->forceMode == EffectorForceMode2D::InverseLinear) falloff = 1 / scaled;
      else if (e->forceMode == EffectorForceMode2D::InverseSquared) falloff = 1 / (scaled * scaled);
      const Vec2 force = dir * (magnitude * falloff);
      // Applied at `target`, so a collider centre away from the centre of mass also makes the body
      // spin. The last argument wakes a sleeping body.
      if (Finite(force) && (force.x != 0 || force.y != 0)) body->ApplyForce(ToB2(force), ToB2(target), true);
      // Dividing, rather than subtracting a share, means that even a huge drag cannot reverse the
      // motion: drag 5 at dt 0.02 leaves 1 / 1.1, about 91 percent, of the velocity.
      if (e->drag > 0 && std::isfinite(e->drag))
        body->SetLinearVelocity((1.0f / (1.0f + dt * e->drag)) * body->GetLinearVelocity());
      if (e->angularDrag > 0 && std::isfinite(e->angularDrag))
        body->SetAngularVelocity(body->GetAngularVelocity() / (1.0f + dt * e->angularDrag));
    }
  }
}

// --- Stepping --------------------------------------------------------------------------

}  // namespace pf::physics_detail
