// LazeController: a laser. Every frame it is on, it casts its beam from the line
// renderer's object along that object's angle, bouncing off "Mirror"-tagged objects at
// most twice, draws the beam with the line renderer and lays an edge collider along the
// same corners, so the beam is solid and whatever tag the edge's object carries kills.
// A beam that hits nothing within reach of the laser is a lone point and draws nothing.
//
// The edge collider sits on its own object (not the laser's), which is shown only while
// the laser is on; switches turn it on and off through SetActiveLaze.
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class EdgeCollider2D;
class LineRenderer;
}  // namespace pf

namespace pinfall {

/// The laser.
class LazeController final : public pf::Behaviour {
 public:
  /// Reach of each segment of the beam, world units.
  static constexpr float kRayLength = 10.0f;
  /// How far past a mirror's hit point the next segment starts, so it does not hit the
  /// same mirror again.
  static constexpr float kMirrorStep = 0.1f;
  /// The origin and at most three hit points.
  static constexpr int kMaxPoints = 4;

  /// What the beam can hit. The edge collider's own layer should not be in it.
  pf::LayerMask LayerHit;
  /// Draws the beam; its object's position is the beam's origin and its local rotation
  /// the beam's angle. World-space points.
  pf::Ref<pf::LineRenderer> lineRenderer;
  /// The beam's solid body, on an object of its own.
  pf::Ref<pf::EdgeCollider2D> edgeCollider;
  /// The beam's corners in world units, rebuilt every frame.
  std::vector<pf::Vec2> CountPoint;
  /// The same corners in the edge collider's local space.
  std::vector<pf::Vec2> CountPointCollider;
  /// Laser on.
  bool _activeLaze = false;

  void OnStart() override;
  void OnUpdate() override;

  /// Turns the laser on or off; off hides the beam at once and takes its body away, on
  /// draws it from the next frame update (the same frame when called from input).
  void SetActiveLaze(bool active);

 private:
  void RebuildBeam();
  void LayEdge();
};

}  // namespace pinfall
