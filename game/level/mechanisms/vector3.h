// Vector3: the three-number values some mechanisms keep (a captured local position with
// its depth, Euler angles of which only Z turns anything in 2D). Scene files write them
// as [x, y, z]; [x, y] leaves z at 0.
#pragma once

#include "engine/data/component_registry.h"

namespace pinfall {

/// Three floats: x, y and z (depth, or the angle about the view axis).
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr bool operator==(const Vector3&) const = default;
};

}  // namespace pinfall

template <>
struct pf::FieldCodec<pinfall::Vector3> {
  static bool Read(pf::FieldReader& r, pinfall::Vector3& v) {
    const int n = r.ArraySize();
    if (n < 0) return false;
    if (n != 2 && n != 3) {
      r.Fail("[x, y] or [x, y, z]");
      return false;
    }
    float out[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < n; ++i) {
      pf::FieldReader e = r.Element(i);
      if (!e.ReadFloat(out[i])) return false;
    }
    v = {out[0], out[1], out[2]};
    return true;
  }
};
