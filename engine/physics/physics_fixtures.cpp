// The fixtures of the physics world: Box2D shapes built from each collider's shape,
// material and layer filter, and the per-pair ignore rules.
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

namespace {

struct Surface {
  float friction;
  float restitution;
};

// The collider's own material wins, then its body's sharedMaterial, then friction 0.4 with no
// bounce. Values are limited here because the material reader sets no upper bound: a bounciness of
// 3 loads and becomes 1.
Surface SurfaceOf(const Collider2D& c, const PhysicsMaterial2D* own, const Rigidbody2D* rb) {
  const PhysicsMaterial2D* m = own ? own : (rb ? rb->sharedMaterial() : nullptr);
  if (!m) return {0.4f, 0.0f};
  return {std::max(0.0f, m->friction), std::clamp(m->bounciness, 0.0f, 1.0f)};
}

// The placement of a box or capsule under `m`: its centre, its half sizes along its own
// axes and the angle of its x axis (mirroring folded away: both shapes are symmetric).
struct Placement {
  Vec2 center;
  Vec2 half;
  float angle;
  Vec2 axisX;
  Vec2 axisY;
  bool orthogonal;
};

// The columns of `m` are the images of the x and y axes, so their lengths are the scales. A
// negative determinant turns the x axis round: scale (-2, 1) gives ux (-2, 0), flipped to (2, 0),
// so a box 1 wide gets angle 0 and half.x 1.
Placement Place(const Affine2& m, Vec2 center, Vec2 size) {
  Placement p;
  Vec2 ux{m.a, m.b}, uy{m.c, m.d};
  const float lx = ux.Length(), ly = uy.Length();
  p.center = m.Apply(center);
  p.half = {0.5f * size.x * lx, 0.5f * size.y * ly};
  if (m.a * m.d - m.b * m.c < 0) ux = -ux;
  // A zero scale leaves no direction to normalise, so the plain x axis stands in; half.x is then 0
  // and addBox rejects such a box.
  p.axisX = lx > 0 ? ux / lx : Vec2{1, 0};
  p.axisY = {-p.axisX.y, p.axisX.x};
  p.angle = std::atan2(p.axisX.y, p.axisX.x);
  // Scaled by both lengths, this limits the cosine between the axes to 1e-4 whatever the scale.
  // Beyond that the frame is sheared and a half size with an angle no longer describes a box.
  p.orthogonal = std::fabs(Vec2::Dot(ux, uy)) <= 1e-4f * lx * ly;
  return p;
}

}  // namespace

// The radius comes from the size across the capsule, and the straight part is what remains along
// it. Upright and unscaled, size (1, 3) gives radius 0.5, halfStraight 1.5 - 0.5 = 1, end centres
// 1 above and below, and boxHalf (0.5, 1). If it is wider than long, halfStraight is 0.
CapsuleParts CapsuleOf(const ColliderShape& s, const Affine2& m) {
  const Placement p = Place(m, s.center, s.size);
  CapsuleParts parts;
  parts.center = p.center;
  parts.angle = p.angle;
  if (s.vertical) {
    parts.radius = p.half.x;
    const float straight = std::max(0.0f, p.half.y - p.half.x);
    parts.halfStraight = straight;
    parts.ends[0] = p.center + p.axisY * straight;
    parts.ends[1] = p.center - p.axisY * straight;
    parts.boxHalf = {p.half.x, straight};
  } else {
    parts.radius = p.half.y;
    const float straight = std::max(0.0f, p.half.x - p.half.y);
    parts.halfStraight = straight;
    parts.ends[0] = p.center + p.axisX * straight;
    parts.ends[1] = p.center - p.axisX * straight;
    parts.boxHalf = {straight, p.half.y};
  }
  return parts;
}

// Appends to fixtures_ without clearing it, so the old fixtures must be gone first, as
// RebuildFixtures arranges. frame_ must be current too: it maps the collider into the space of
// body_, in which Box2D takes its shapes.
void WorldState::BuildFixtures(Collider2D& c) {
  if (!c.body_) return;
  shapes.clear();
  c.AppendShapes(shapes);
  const Affine2& m = c.frame_;
  if (!Finite(m)) return;
  const Surface surface = SurfaceOf(c, c.material_.Get(), c.rigidbody_);
  b2FixtureDef def;
  def.friction = surface.friction;
  def.restitution = surface.restitution;
  def.density = c.density_.value;
  def.isSensor = c.isTrigger_;
  // The way back from a Box2D fixture to its collider, so the collider must outlive its fixtures.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    c.fixtures_.push_back(c.body_->CreateFixture(&def));
    def.shape = nullptr;  // Box2D copied the shape; the local it points at is about to go
  };
  auto addBox = [&](Vec2 center, Vec2 half, float angle) {
    // Written as !(x >= min) so that a NaN size is rejected as well; x < min would let it through.
    if (!(half.x >= kMinHalfExtent && half.y >= kMinHalfExtent) || !Finite(center)) return;
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, ToB2(center), angle);
    add(box);
  };
  auto addCircle = [&](Vec2 center, float radius) {
    if (!(radius >= kMinHalfExtent) || !Finite(center)) return;
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    add(circle);
  };
  auto addPolygon = [&](const Vec2* points, int count) {
    std::array<Vec2, b2_maxPolygonVertices> hull;
    // Box2D takes only convex polygons of 3 to b2_maxPolygonVertices points and asserts on
    // degenerate ones, so the points are reduced to a hull and slivers are dropped before Set sees
    // them.
    const int n = ConvexHull(std::span<const Vec2>(points, static_cast<std::size_t>(count)), b2_linearSlop, hull);
    if (n < 3 ||
        0.5f * SignedDoubleArea(std::span<const Vec2>(hull.data(), static_cast<std::size_t>(n))) < kMinPolygonArea)
      return;
    b2Vec2 vs[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) vs[i] = ToB2(hull[static_cast<std::size_t>(i)]);
    b2PolygonShape polygon;
    polygon.Set(vs, n);
    add(polygon);
  };
  for (const ColliderShape& s : shapes) {
    switch (s.kind) {
      case ColliderShape::Kind::Box: {
        const Placement p = Place(m, s.center, s.size);
        if (p.orthogonal) {
          addBox(p.center, p.half, p.angle);
        } else {
          // A sheared box is a parallelogram, which SetAsBox cannot express, so its corners are
          // transformed one by one and added as a polygon.
          const Vec2 h = s.size * 0.5f;
          const Vec2 corners[4] = {m.Apply(s.center + Vec2{-h.x, -h.y}), m.Apply(s.center + Vec2{h.x, -h.y}),
                                   m.Apply(s.center + Vec2{h.x, h.y}), m.Apply(s.center + Vec2{-h.x, h.y})};
          addPolygon(corners, 4);
        }
        break;
      }
      case ColliderShape::Kind::Circle: {
        const Vec2 scale = AxisScale(m);
        // A circle stays a circle under uneven scale and takes the larger one: radius 0.5 at scale
        // (2, 3) becomes 1.5.
        addCircle(m.Apply(s.center), s.radius * std::max(scale.x, scale.y));
        break;
      }
      case ColliderShape::Kind::Capsule: {
        const CapsuleParts parts = CapsuleOf(s, m);
        if (!(parts.radius >= kMinHalfExtent)) break;
        // With next to no straight part, addBox would reject the middle and the two ends would
        // coincide, so a single circle does.
        if (parts.halfStraight < kMinHalfExtent) {
          addCircle(parts.center, parts.radius);
        } else {
          addBox(parts.center, parts.boxHalf, parts.angle);
          addCircle(parts.ends[0], parts.radius);
          addCircle(parts.ends[1], parts.radius);
        }
        break;
      }
      case ColliderShape::Kind::Segment: {
        const Vec2 a = m.Apply(s.points[0]), b = m.Apply(s.points[1]);
        if (!Finite(a) || !Finite(b) || (b - a).Length() < b2_linearSlop) break;
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(a), ToB2(b));
        add(edge);
        break;
      }
      case ColliderShape::Kind::Polygon: {
        Vec2 pts[8];
        const int n = std::min(s.count, 8);
        for (int i = 0; i < n; ++i) pts[i] = m.Apply(s.points[static_cast<std::size_t>(i)]);
        // Checked before the hull is built, since comparisons with NaN would give it no meaningful
        // order of points.
        if (n >= 3 && AllFinite(std::span<const Vec2>(pts, static_cast<std::size_t>(n)))) addPolygon(pts, n);
        break;
      }
    }
  }
}

// Box2D frees a body's fixtures together with the body, so once body_ is null the stored pointers
// are only forgotten, not destroyed.
void WorldState::DestroyFixtures(Collider2D& c) {
  if (!c.body_) {
    c.fixtures_.clear();
    return;
  }
  for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
  c.fixtures_.clear();
}

// Box2D recomputes a body's mass from its fixtures as they come and go, so ApplyMass has to run
// after both steps.
void WorldState::RebuildFixtures(Collider2D& c) {
  if (!c.attached_) return;
  DestroyFixtures(c);
  BuildFixtures(c);
  if (c.rigidbody_) ApplyMass(*c.rigidbody_);
}

void WorldState::ApplyMaterial(Collider2D& c) {
  const Surface surface = SurfaceOf(c, c.material_.Get(), c.rigidbody_);
  for (b2Fixture* f : c.fixtures_) {
    f->SetFriction(surface.friction);
    f->SetRestitution(surface.restitution);
  }
  // Existing contacts mixed their friction when they began; mix it again.
  if (!c.body_) return;
  for (b2ContactEdge* e = c.body_->GetContactList(); e; e = e->next) {
    b2Contact* contact = e->contact;
    // The list holds the contacts of the whole body, which may carry other colliders; theirs keep
    // their mix.
    if (ColliderOf(contact->GetFixtureA()) == &c || ColliderOf(contact->GetFixtureB()) == &c) {
      contact->ResetFriction();
      contact->ResetRestitution();
    }
  }
}

// Refilter flags existing contacts for a new check and lets the broad phase find new pairs, so
// both newly barred and newly allowed pairs are noticed at the next step. Change the layer, matrix
// or ignore list before calling this.
void WorldState::ApplyFilter(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) f->Refilter();
}

// --- Filtering -------------------------------------------------------------------------

std::uint64_t WorldState::PairKey(const Collider2D& a, const Collider2D& b) {
  // The smaller serial goes in the high half, so the order of the arguments does not matter:
  // serials 5 and 3 both ways give 3 << 32 | 5. Serials must fit in 32 bits.
  const std::uint64_t lo = std::min(a.serial_, b.serial_), hi = std::max(a.serial_, b.serial_);
  return lo << 32 | hi;
}

// Serial 0 means none was given yet, so no pair can name this collider. Erasing keeps the
// remaining keys in order, which the binary searches depend on.
void WorldState::ForgetIgnores(const Collider2D& c) {
  if (c.serial_ == 0) return;
  const std::uint64_t serial = c.serial_;
  std::erase_if(ignoredPairs,
                [serial](std::uint64_t key) { return (key >> 32) == serial || (key & 0xFFFFFFFFu) == serial; });
}

// Reads the cached layer_, which SyncTransforms refreshes, not the game object's current layer.
// ignoredPairs must be sorted.
bool WorldState::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
  if (!settings.LayersCollide(a.layer_, b.layer_)) return false;
  if (!ignoredPairs.empty() && std::binary_search(ignoredPairs.begin(), ignoredPairs.end(), PairKey(a, b)))
    return false;
  return true;
}

// --- Contacts --------------------------------------------------------------------------

}  // namespace pf::physics_detail
