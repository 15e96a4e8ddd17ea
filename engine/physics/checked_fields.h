// Checked fields: the few physics values that must be sound before a body can be built
// (a box of size 0, a polygon whose points lie on one line, a negative mass). Scene files
// fill them through codecs that refuse bad values, so the loader reports them as load
// errors naming the file, object, component and field, and the scene is not built.
// Components keep them privately and hand out plain floats and vectors.
#pragma once

#include <span>
#include <vector>

#include "engine/core/vec2.h"

namespace pf {

class FieldReader;
template <typename T>
struct FieldCodec;

/// A number above zero (a radius, a mass, a density).
struct PositiveFloat {
  /// The number itself.
  float value = 1.0f;
};
/// A number of zero or more (a drag, a joint distance).
struct NonNegativeFloat {
  /// The number itself.
  float value = 0.0f;
};
/// A size above zero on both axes.
struct PositiveSize {
  /// Width and height.
  Vec2 value{1.0f, 1.0f};
};
/// The outline of a polygon: at least 3 points, not all on one line.
struct PolygonPoints {
  /// The corners in order, either winding.
  std::vector<Vec2> value;
};
/// The points of a polyline: at least 2.
struct PolylinePoints {
  /// The points in order.
  std::vector<Vec2> value;
};

/// True when `points` enclose an area: at least 3 finite points, not all on one line.
bool IsValidPolygon(std::span<const Vec2> points);
/// True when every point is finite.
bool AllFinite(std::span<const Vec2> points);

/// Scene-file readers of the values above: each refuses a bad value with a message
/// saying what was expected, which the loader reports with the file, object and field.
template <>
struct FieldCodec<PositiveFloat> {
  static bool Read(FieldReader& reader, PositiveFloat& v);
};
template <>
struct FieldCodec<NonNegativeFloat> {
  static bool Read(FieldReader& reader, NonNegativeFloat& v);
};
template <>
struct FieldCodec<PositiveSize> {
  static bool Read(FieldReader& reader, PositiveSize& v);
};
template <>
struct FieldCodec<PolygonPoints> {
  static bool Read(FieldReader& reader, PolygonPoints& v);
};
template <>
struct FieldCodec<PolylinePoints> {
  static bool Read(FieldReader& reader, PolylinePoints& v);
};

}  // namespace pf
