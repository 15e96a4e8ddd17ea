// RopeSimulation: a rope or chain hung between a start point and an end point that sags
// under its own weight, swings, holds a load on its end and can be cut.
//
// The rope itself is a string of verlet points stepped once per fixed step, not Box2D
// bodies: nothing collides with it, so a chain of a hundred links costs a few hundred
// nanoseconds a step and never jitters under a heavy load. A load is a real body: while
// the end point is a dynamic Rigidbody2D, a rope-only DistanceJoint2D on the load keeps
// it within `length` of the start, so it swings and tugs in the physics world while the
// points follow it. Where other bodies must stand on or knock into a rope (a bridge of
// planks), build it from bodies instead (the game's segmented rope does).
//
// Both ends are transforms: the start is `startPoint` (this object when null), the end is
// `endPoint` (hanging free when null). A start that carries a Rigidbody2D becomes the
// joint's other body, so a rope under a moving hook drags its load along.
//
// Use from code (a ball on a rope of variable length):
//   rope.AttachBody(ball);   // the ball hangs on the end, held at length()
//   rope.SetLength(2.5f);    // reel in or out; the joint follows at the next step
//   rope.Cut();              // the ball falls, the rope hangs free from its start
//
// Points are laid when the rope starts (a straight line, or straight down when free) and
// settle in a few steps. The point buffers are sized then and whenever the segment count
// changes, so a fixed step allocates nothing.
#pragma once

#include <span>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {

class DistanceJoint2D;
class Rigidbody2D;
class Transform;
class TypeDescription;

/// A simulated rope between two transforms.
class RopeSimulation final : public Behaviour {
 public:
  /// Where the rope hangs from; null = this object's transform.
  Ref<Transform> startPoint;
  /// What the rope's far end is tied to; null = it hangs free from its start.
  Ref<Transform> endPoint;
  /// Length in world units; 0 (or less) takes the distance between the ends when the rope
  /// starts (a free rope without a length is 1 long).
  float length = 0;
  /// Number of segments (at least 1; more looks rounder and costs more).
  int segmentCount = 12;
  /// Constraint passes per step (at least 1; more makes a long rope less stretchy).
  int iterations = 10;
  /// Share of each point's speed lost per step, 0..1 (air drag that calms the swing).
  float damping = 0.02f;
  /// Multiplies the physics world's gravity for the rope's own points.
  float gravityScale = 1.0f;
  /// A dynamic body on the end point is held by a rope joint (it hangs on the rope).
  bool carryLoad = true;

  /// Ties the end to `body` (replacing any end) and holds it at `length` from the start.
  void AttachBody(Rigidbody2D& body);
  /// Ties the end to a transform; a dynamic body on it is held as by AttachBody when
  /// carryLoad is set. Null frees the end, as Cut does.
  void SetEndPoint(Ref<Transform> end);
  /// Frees the end: the load (if any) is let go and the rope hangs from its start.
  void Cut();
  /// True while the end is tied to something.
  bool HasEnd() const { return endPoint.Get() != nullptr; }
  /// Changes the length (clamped to at least 0.01); the joint and the segments follow at
  /// the next step.
  void SetLength(float newLength);
  /// The length in force (after the start's measuring).
  float currentLength() const { return length_; }
  /// The rope's points in world units, start first; empty before the rope starts.
  std::span<const Vec2> points() const { return points_; }
  /// The start point's world position now.
  Vec2 StartPosition() const;
  /// Steps the points once by `dt` seconds (the fixed step calls it; tests and tools may
  /// too). Ends are read from their transforms.
  void StepRope(float dt);

  /// Measures the length, lays the points and ties a load already on the end.
  void OnStart() override;
  /// Steps the points once per fixed step, before the physics step.
  void OnFixedUpdate() override;
  /// Enabling again ties the load that disabling let go.
  void OnEnable() override;
  /// Lets the load go (its joint is removed).
  void OnDisable() override;

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 private:
  void Lay();
  void TieLoad();
  void ReleaseLoad();
  void SyncJoint();

  std::vector<Vec2> points_;
  std::vector<Vec2> previous_;
  float length_ = 1.0f;
  int laidSegments_ = 0;
  Ref<DistanceJoint2D> joint_;
  Vec2 jointAnchor_;
  float jointLength_ = 0;
  bool started_ = false;
};

}  // namespace pf
