#include "game/core/vector_and_angle.h"

#include <cmath>

namespace pinfall {

float VectorAndAngle::Angle(pf::Vec2 v) { return Angle(v.x, v.y); }

float VectorAndAngle::Angle(float x, float y) { return std::atan2(y, x) * pf::kRad2Deg; }

float VectorAndAngle::AngleBetween(pf::Vec2 a, pf::Vec2 b) {
  return std::acos(pf::Vec2::Dot(a, b) / (a.Length() * b.Length())) * pf::kRad2Deg;
}

pf::Vec2 VectorAndAngle::Reflect(pf::Vec2 v, pf::Vec2 normal) { return v - normal * (2.0f * pf::Vec2::Dot(v, normal)); }

void VectorAndAngle::Reflect(pf::Vec2* v, pf::Vec2 normal) { *v = Reflect(*v, normal); }

pf::Vec2 VectorAndAngle::RotateBy(pf::Vec2 v, float a, bool bUseRadians) {
  const float radians = bUseRadians ? a : a * pf::kDeg2Rad;
  // Sine and cosine in double, narrowed once at the end, so that quarter turns land on
  // the axes as closely as a float can.
  const double c = std::cos(static_cast<double>(radians));
  const double s = std::sin(static_cast<double>(radians));
  return {static_cast<float>(c * v.x - s * v.y), static_cast<float>(s * v.x + c * v.y)};
}

void VectorAndAngle::RotateBy(pf::Vec2* v, float a, bool bUseRadians) { *v = RotateBy(*v, a, bUseRadians); }

pf::Vec2 VectorAndAngle::Orth(pf::Vec2 v) { return {-v.y, v.x}; }

}  // namespace pinfall
