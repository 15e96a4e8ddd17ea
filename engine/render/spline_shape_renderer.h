// SplineShapeRenderer: a shape drawn along a smooth curve through control points, in its
// object's local space: a closed loop is filled with its first material and edged with
// its second; an open one is the edge alone. The second material is a band pattern laid
// along the curve that scrolls with `materialOffset`, the way a belt, a rope loop or a
// conveyor moves while the shape stays put.
//
// The curve is a Catmull-Rom spline through every point (closed shapes wrap round), cut
// into `subdivisions` straight pieces per span. The sampled outline is kept between
// frames and remade only when the points change, so a steady frame allocates nothing.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/renderer.h"

namespace pf {

/// The spline shape.
class SplineShapeRenderer final : public Renderer {
 public:
  /// Control points in the object's local units (at least 2; 3 for a closed shape).
  std::vector<Vec2> points;
  /// Joins the last point back to the first and fills the inside.
  bool closed = true;
  /// Straight pieces per span between two control points (1 draws a polygon).
  int subdivisions = 8;
  /// The first material: the fill of a closed shape (clear = no fill).
  Color fillColor = Color::FromRgb(0x5A4632);
  /// The edge's width in local units (0 = no edge).
  float edgeWidth = 0.16f;
  /// The second material: the edge's base colour and its bands.
  Color edgeColor = Color::FromRgb(0xB98A4E);
  Color bandColor = Color::FromRgb(0x6B4A22);
  /// Length of one band and the gap after it, in local units along the curve.
  float bandPeriod = 0.25f;
  /// Share of each period that is band, 0..1.
  float bandDuty = 0.4f;
  /// The second material's texture offset: its y runs along the curve (the edge's v), so
  /// (0, t) moves the bands t periods forward; x runs across the edge, where a band
  /// pattern looks the same.
  Vec2 materialOffset{0, 0};

  /// The sampled curve in local units (remade when the points changed).
  const std::vector<Vec2>& Outline();
  /// Length of the sampled curve in local units (closed shapes include the way back).
  float OutlineLength();

  /// Adds the fill, the edge and its bands.
  void Draw(DrawList& list, const RenderContext& context) override;

 private:
  void Sample();
  std::vector<Vec2> sampled_;
  std::vector<Vec2> sampledFrom_;
  bool sampledClosed_ = false;
  int sampledSubdivisions_ = 0;
  float sampledLength_ = 0;
};

}  // namespace pf
