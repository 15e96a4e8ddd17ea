/*
 * Moves a chain of points by Verlet integration, then pulls overlong segments back toward their
 * rest length in repeated passes. The start and end transforms are read at every step and pin the
 * outer points, so the chain follows them and never moves them. A dynamic load is held by a
 * separate distance joint, made when an end is tied, refreshed at the top of each step and dropped
 * on release. Tying waits until the start has measured the length and laid the points.
 */
#include "engine/physics/rope_simulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pf {

namespace {
constexpr float kMinLength = 0.01f;
// A start without a body of its own must move this far before the joint is remade there.
constexpr float kAnchorSlack = 1e-4f;
}  // namespace

TypeDescription RopeSimulation::Description() {
  return pf::Describe<RopeSimulation>("RopeSimulation")
      .Field("startPoint", &RopeSimulation::startPoint)
      .Field("endPoint", &RopeSimulation::endPoint)
      .Field("length", &RopeSimulation::length)
      .Field("segmentCount", &RopeSimulation::segmentCount)
      .Field("iterations", &RopeSimulation::iterations)
      .Field("damping", &RopeSimulation::damping)
      .Field("gravityScale", &RopeSimulation::gravityScale)
      .Field("carryLoad", &RopeSimulation::carryLoad)
      .Operation("Cut", &RopeSimulation::Cut)
      .Operation("SetLength", &RopeSimulation::SetLength);
}

PF_REGISTER_COMPONENT(RopeSimulation) { return RopeSimulation::Description(); }

Vec2 RopeSimulation::StartPosition() const {
  const Transform* start = startPoint.Get();
  return start ? start->position() : transform().position();
}

void RopeSimulation::OnStart() {
  if (!std::isfinite(length) || !std::isfinite(damping) || !std::isfinite(gravityScale)) {
    Log::Error("Rope", Str(gameObject().name(), ": RopeSimulation needs finite length, damping and gravityScale"));
    length = 0;
    damping = 0.02f;
    gravityScale = 1;
  }
  // A positive field wins, then the distance between the ends, then 1. The floor keeps length_
  // above zero, which SetLength later divides by.
  if (length > 0) {
    length_ = std::max(kMinLength, length);
  } else if (const Transform* end = endPoint.Get()) {
    length_ = std::max(kMinLength, (end->position() - StartPosition()).Length());
  } else {
    length_ = 1.0f;
  }
  started_ = true;
  // Laying needs length_ for a free rope, and TieLoad passes it to the joint, so both follow the
  // measuring.
  Lay();
  TieLoad();
}

void RopeSimulation::Lay() {
  const int n = std::max(1, segmentCount);
  laidSegments_ = n;
  points_.resize(static_cast<std::size_t>(n) + 1);
  previous_.resize(points_.size());
  const Vec2 start = StartPosition();
  const Transform* end = endPoint.Get();
  const Vec2 to = end ? end->position() : start + Vec2{0, -length_};
  for (int i = 0; i <= n; ++i) points_[static_cast<std::size_t>(i)] = Vec2::Lerp(start, to, static_cast<float>(i) / n);
  // Equal current and previous positions mean zero velocity, so a newly laid rope starts at rest.
  previous_ = points_;
}

void RopeSimulation::AttachBody(Rigidbody2D& body) {
  // The old joint goes first, because TieLoad overwrites joint_ and the previous load would stay
  // tied.
  ReleaseLoad();
  endPoint = Ref<Transform>(body.transform());
  if (started_) TieLoad();
}

void RopeSimulation::SetEndPoint(Ref<Transform> end) {
  ReleaseLoad();
  endPoint = end;
  if (started_) TieLoad();
}

void RopeSimulation::Cut() {
  ReleaseLoad();
  endPoint = nullptr;
}

void RopeSimulation::SetLength(float newLength) {
  if (!std::isfinite(newLength)) {
    Log::Error("Rope", Str(gameObject().name(), ": RopeSimulation.SetLength needs a finite length"));
    return;
  }
  const float old = length_;
  length = std::max(kMinLength, newLength);
  length_ = length;
  // Before the start there are no points to scale; OnStart reads the new length field.
  if (!started_ || !(old > 0)) return;
  // Scale the rope about its start, so reeling in does not fold it into zigzags that
  // take seconds to shake out.
  const Vec2 start = StartPosition();
  // Going from 4 to 2 gives 0.5, so a point 3 below the start moves to 1.5 below. Previous
  // positions scale too, otherwise the shift would count as velocity.
  const float ratio = length_ / old;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    points_[i] = start + (points_[i] - start) * ratio;
    previous_[i] = start + (previous_[i] - start) * ratio;
  }
}

void RopeSimulation::TieLoad() {
  if (!carryLoad) return;
  Transform* end = endPoint.Get();
  if (!end) return;
  Rigidbody2D* body = end->gameObject().GetComponent<Rigidbody2D>();
  // Kinematic and static ends get no joint; the last point just follows their transform.
  if (!body || body->bodyType() != RigidbodyType2D::Dynamic) return;
  DistanceJoint2D& joint = end->gameObject().AddComponent<DistanceJoint2D>();
  joint.SetAutoConfigureDistance(false);
  joint.SetAutoConfigureConnectedAnchor(false);
  joint.SetMaxDistanceOnly(true);
  joint_ = joint;
  // No real length is negative, so SyncJoint is forced to write the distance, and the anchor of a
  // start without a body, even if they match an earlier joint's.
  jointLength_ = -1;
  SyncJoint();
}

void RopeSimulation::ReleaseLoad() {
  if (DistanceJoint2D* joint = joint_.Get()) {
    // Disabling removes the Box2D joint at once; the component itself goes at frame end.
    joint->SetEnabled(false);
    joint->gameObject().world().Destroy(*joint);
  }
  joint_ = nullptr;
}

void RopeSimulation::SyncJoint() {
  DistanceJoint2D* joint = joint_.Get();
  if (!joint) return;
  Transform* start = startPoint.Get();
  if (!start) start = &transform();
  Rigidbody2D* startBody = start->gameObject().GetComponent<Rigidbody2D>();
  // The start lies at its own body's origin, hence the zero anchor. Later steps skip this while
  // the body is unchanged.
  if (startBody && joint->connectedBody() != startBody) {
    joint->SetConnectedBody(Ref<Rigidbody2D>(startBody));
    joint->SetConnectedAnchor({});
  } else if (!startBody) {
    // Without a body the anchor is a world point, so it must be rewritten whenever the start
    // moves.
    const Vec2 at = start->position();
    if (joint->connectedBody() || (at - jointAnchor_).LengthSquared() > kAnchorSlack * kAnchorSlack ||
        jointLength_ < 0) {
      joint->SetConnectedBody(nullptr);
      joint->SetConnectedAnchor(at);
      jointAnchor_ = at;
    }
  }
  if (jointLength_ != length_) {
    joint->SetDistance(length_);
    jointLength_ = length_;
  }
}

void RopeSimulation::OnFixedUpdate() { StepRope(engine().time().fixedDeltaTime); }

void RopeSimulation::OnEnable() {
  // The first enabling may come before the length is measured; OnStart ties the load then.
  if (started_) TieLoad();
}

void RopeSimulation::OnDisable() { ReleaseLoad(); }

void RopeSimulation::StepRope(float dt) {
  if (!started_) return;
  // Changing segmentCount lays the rope straight again, dropping its sag and swing.
  if (std::max(1, segmentCount) != laidSegments_) Lay();
  // Covers an endPoint cleared directly rather than through Cut.
  if (joint_.Get() && !endPoint.Get()) ReleaseLoad();
  SyncJoint();

  const std::size_t n = points_.size() - 1;
  const Vec2 start = StartPosition();
  const Transform* end = endPoint.Get();
  // A rope drawn in a world without physics (a tool, a picture) still hangs.
  const PhysicsWorld* physics = PhysicsWorld::Current();
  const Vec2 gravity = physics ? physics->gravity() : Vec2{0, -9.81f};
  // Acceleration times dt squared is a displacement: -9.81 at a dt of 0.02 adds about -0.0039 per
  // step.
  const Vec2 pull = gravity * (gravityScale * dt * dt);
  const float keep = 1.0f - std::clamp(damping, 0.0f, 1.0f);
  for (std::size_t i = 1; i <= n; ++i) {
    // The old position is saved before the update, since it becomes the next step's previous one.
    const Vec2 p = points_[i];
    points_[i] += (p - previous_[i]) * keep + pull;
    previous_[i] = p;
  }
  points_[0] = start;
  previous_[0] = start;
  if (end) {
    points_[n] = end->position();
    // With no stored motion, an end that is cut loose starts from rest.
    previous_[n] = points_[n];
  }

  const float rest = length_ / static_cast<float>(n);
  const int passes = std::max(1, iterations);
  // Correcting one segment stretches its neighbour, so the error shrinks over passes rather than
  // vanishing in one.
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 d = points_[i + 1] - points_[i];
      const float len = d.Length();
      // A rope pulls but never pushes: a slack stretch just hangs, and a fold shakes out
      // under its own weight instead of standing stiff.
      if (len <= rest) continue;
      // With rest 0.5 and len 0.7 the fix is 0.2 long: two free points move 0.1 each, while a
      // pinned one leaves all 0.2 to the other.
      const Vec2 fix = d * ((len - rest) / len);
      const bool firstPinned = i == 0;
      const bool secondPinned = end && i + 1 == n;
      // Happens only with a single segment tied at both ends, where neither point may move.
      if (firstPinned && secondPinned) continue;
      if (firstPinned) {
        points_[i + 1] -= fix;
      } else if (secondPinned) {
        points_[i] += fix;
      } else {
        points_[i] += fix * 0.5f;
        points_[i + 1] -= fix * 0.5f;
      }
    }
  }
}

}  // namespace pf
