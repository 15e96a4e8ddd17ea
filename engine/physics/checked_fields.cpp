/*
 * Refuses unsound geometry and numbers while a scene is being read. Each Read parses into a local,
 * tests it, and writes to the field last, so a refused value leaves the field as it was. A parse
 * failure returns false without a second message from here.
 */
#include "engine/physics/checked_fields.h"

#include <cmath>

#include "engine/data/component_registry.h"

namespace pf {

bool AllFinite(std::span<const Vec2> points) {
  for (Vec2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

bool IsValidPolygon(std::span<const Vec2> points) {
  if (points.size() < 3 || !AllFinite(points)) return false;
  // Not all on one line: some point lies clearly off the line through the first point
  // and the point farthest from it.
  const Vec2 a = points[0];
  // Taking the farthest point gives the longest baseline, which keeps the distance test below
  // steady.
  Vec2 b = a;
  float far = 0;
  for (Vec2 p : points)
    if (const float d = (p - a).LengthSquared(); d > far) {
      far = d;
      b = p;
    }
  const float len = std::sqrt(far);
  // All points practically coincide with the first; leaving here also avoids dividing by a
  // near-zero length.
  if (len < 1e-4f) return false;
  // Cross product over baseline length is the distance from the line. For (0,0), (4,0), (0,3) the
  // baseline is 4 long and the third point gives 12 / 4 = 3, so the outline is valid.
  for (Vec2 p : points)
    if (std::fabs(Vec2::Cross(b - a, p - a)) / len > 1e-4f) return true;
  return false;
}

bool FieldCodec<PositiveFloat>::Read(FieldReader& reader, PositiveFloat& v) {
  float f = 0;
  if (!reader.ReadFloat(f)) return false;
  if (!(f > 0)) {
    reader.Fail("a number above 0");
    return false;
  }
  v.value = f;
  return true;
}

bool FieldCodec<NonNegativeFloat>::Read(FieldReader& reader, NonNegativeFloat& v) {
  float f = 0;
  if (!reader.ReadFloat(f)) return false;
  // Zero passes here, unlike in PositiveFloat; NaN does not.
  if (!(f >= 0)) {
    reader.Fail("a number of 0 or more");
    return false;
  }
  v.value = f;
  return true;
}

bool FieldCodec<PositiveSize>::Read(FieldReader& reader, PositiveSize& v) {
  Vec2 s;
  if (!reader.ReadVec2(s)) return false;
  if (!(s.x > 0 && s.y > 0)) {
    reader.Fail("a size above 0 on both axes");
    return false;
  }
  v.value = s;
  return true;
}

bool FieldCodec<PolygonPoints>::Read(FieldReader& reader, PolygonPoints& v) {
  std::vector<Vec2> points;
  if (!FieldCodec<std::vector<Vec2>>::Read(reader, points)) return false;
  if (!IsValidPolygon(points)) {
    reader.Fail("at least 3 points that are not all on one line");
    return false;
  }
  v.value = std::move(points);
  return true;
}

bool FieldCodec<PolylinePoints>::Read(FieldReader& reader, PolylinePoints& v) {
  std::vector<Vec2> points;
  if (!FieldCodec<std::vector<Vec2>>::Read(reader, points)) return false;
  if (points.size() < 2) {
    reader.Fail("at least 2 points");
    return false;
  }
  v.value = std::move(points);
  return true;
}

}  // namespace pf
