// TrailRenderer: a fading ribbon behind a moving object (a falling lava ball, the
// tutorial's hand). It remembers where its object was over the last `time` seconds of
// game time, sampled after each frame's update, and draws a line through those points
// that narrows and fades from the object back to the oldest point.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/renderer.h"

namespace pf {

/// The trail component.
class TrailRenderer final : public Renderer {
 public:
  /// Seconds a point stays in the trail.
  float time = 0.5f;
  /// Width at the object and at the oldest point.
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  Color startColor = Color::White();   ///< colour at the object
  Color endColor = Color(1, 1, 1, 0);  ///< colour at the oldest point
  /// The object must move this far before a new point is kept.
  float minVertexDistance = 0.05f;
  /// While false no new points are added (the old ones still age away).
  bool emitting = true;

  /// Forgets every point (after a teleport, so no streak crosses the screen).
  void Clear() { points_.clear(); }
  /// Points held now, oldest first (for tests).
  int pointCount() const { return static_cast<int>(points_.size()); }

  /// Starts afresh and joins the render system.
  void OnEnable() override;
  /// Drops expired points and keeps the object's new position.
  void OnLateUpdate() override;
  /// Adds the ribbon command.
  void Draw(DrawList& list, const RenderContext& context) override;

 private:
  struct Point {
    Vec2 position;
    double born = 0;
  };
  std::vector<Point> points_;
  std::vector<Vec2> scratch_;
};

}  // namespace pf
