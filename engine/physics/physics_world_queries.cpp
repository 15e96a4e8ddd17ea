// The queries and the debug drawing of PhysicsWorld. Sections: filtering and ordering;
// point tests; rays; box casts; overlaps; debug lines.
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_state.h"
#include "engine/scene/game_object.h"

namespace pf {

using physics_detail::Finite;
using physics_detail::FromB2;
using physics_detail::ToB2;
using physics_detail::WorldState;

namespace {

// Casts never reach farther than this: a float fraction of a longer ray would lose
// millimetres, and every level fits well inside it.
constexpr float kMaxCastDistance = 1000.0f;

// --- Filtering and ordering ------------------------------------------------------------

struct QueryFilter {
  LayerMask mask;
  bool hitTriggers;
  // The null test comes first, so callbacks can pass in whatever ColliderOf returned. The
  // remaining tests read the collider's present state, so a change of layer or trigger flag counts
  // from the next query on.
  bool Accept(const Collider2D* c) const {
    return c && WorldState::IsAttached(*c) && mask.Contains(c->gameObject().layer()) &&
           (hitTriggers || !c->isTrigger());
  }
};

// Builds the hits of both rays and box casts. `centroid` is where the centre of the cast shape
// stood at the hit: the hit point itself for a ray, the moved box centre for a sweep. `fraction`
// is relative to the length really cast, after the cap.
RaycastHit2D MakeHit(Collider2D& c, Vec2 point, Vec2 normal, float distance, float fraction, Vec2 centroid) {
  RaycastHit2D hit;
  hit.collider = &c;
  hit.rigidbody = c.attachedRigidbody();
  hit.transform = &c.transform();
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  hit.fraction = fraction;
  hit.centroid = centroid;
  return hit;
}

// Keeps each collider's nearest hit and orders them nearest first (earliest made first
// on a tie), in place.
void NearestPerCollider(std::vector<RaycastHit2D>& hits) {
  auto serial = [](const RaycastHit2D& h) { return WorldState::SerialOf(*h.collider); };
  // Sorting by serial puts all hits of one collider side by side with the nearest in front, which
  // is what the erase below relies on. Hits A at 5, B at 3 and A at 2, with A made first, become A
  // 2, A 5, B 3.
  std::sort(hits.begin(), hits.end(), [&](const RaycastHit2D& x, const RaycastHit2D& y) {
    return serial(x) != serial(y) ? serial(x) < serial(y) : x.distance < y.distance;
  });
  // Keeps the first of each run of equal colliders, here A 2 and B 3.
  hits.erase(std::unique(hits.begin(), hits.end(),
                         [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.collider == y.collider; }),
             hits.end());
  // The list is still in serial order at this point, so it is sorted again by distance; the serial
  // settles equal distances and keeps the result independent of the order in which Box2D reported
  // the shapes.
  std::sort(hits.begin(), hits.end(), [&](const RaycastHit2D& x, const RaycastHit2D& y) {
    return x.distance != y.distance ? x.distance < y.distance : serial(x) < serial(y);
  });
}

// The sort also brings repeated pointers together. std::unique drops only neighbouring duplicates,
// so the erase would miss some without it: serials 7, 3, 7 become 3, 7, 7 and then 3, 7.
void InMadeOrder(std::vector<Collider2D*>& colliders) {
  std::sort(colliders.begin(), colliders.end(), [](const Collider2D* x, const Collider2D* y) {
    return WorldState::SerialOf(*x) < WorldState::SerialOf(*y);
  });
  colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
}

// --- Point tests -----------------------------------------------------------------------

// Calls `found` for each accepted collider with a shape containing `point` (a collider
// may come once per shape).
template <typename Found>
class PointQuery final : public b2QueryCallback {
 public:
  // Holds the filter and the callable by reference; both must outlive the query, which they do
  // because QueryAABB finishes before it returns.
  PointQuery(Vec2 point, const QueryFilter& filter, Found& found) : point_(point), filter_(filter), found_(found) {}
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = physics_detail::ColliderOf(f);
    // The broad phase compares boxes only, so TestPoint makes the exact decision. Box2D's edge and
    // chain shapes have no inside and never contain a point.
    if (filter_.Accept(c) && f->TestPoint(ToB2(point_))) found_(*c);
    return true;
  }

 private:
  Vec2 point_;
  const QueryFilter& filter_;
  Found& found_;
};

// Looks up candidates with a box reaching 0.0001 units to each side of the point. Its size does
// not loosen the result, as PointQuery tests the exact point afterwards.
template <typename Found>
void ForEachContaining(b2World& world, Vec2 point, const QueryFilter& filter, Found&& found) {
  // Found is deduced as a reference type when a named callable is passed; the reference is
  // stripped because PointQuery adds its own.
  PointQuery<std::remove_reference_t<Found>> query(point, filter, found);
  b2AABB box;
  box.lowerBound = ToB2(point - Vec2{1e-4f, 1e-4f});
  box.upperBound = ToB2(point + Vec2{1e-4f, 1e-4f});
  world.QueryAABB(&query, box);
}

// The earliest made accepted collider containing the point, or null.
Collider2D* FirstContaining(b2World& world, Vec2 point, const QueryFilter& filter) {
  Collider2D* best = nullptr;
  ForEachContaining(world, point, filter, [&](Collider2D& c) {
    // Candidates come in the order of Box2D's tree, which says nothing about age, so serials are
    // compared. A collider reported again for a second shape changes nothing.
    if (!best || WorldState::SerialOf(c) < WorldState::SerialOf(*best)) best = &c;
  });
  return best;
}

// --- Rays ------------------------------------------------------------------------------

class ClosestRay final : public b2RayCastCallback {
 public:
  explicit ClosestRay(const QueryFilter& filter) : filter_(filter) {}
  // The return value steers Box2D's ray: -1 ignores this fixture and goes on, a fraction shortens
  // the ray to that point, 1 leaves it as it is and 0 would stop it.
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = physics_detail::ColliderOf(f);
    // A rejected collider must not shorten the ray, so that a filtered-out trigger in front does
    // not hide the wall behind it.
    if (!filter_.Accept(c)) return -1.0f;
    // Fixtures are not reported in order along the ray, so a later report can be nearer: 0.6
    // followed by 0.4 replaces the hit. Equal fractions go to the collider made first.
    if (!hit || fraction < fraction_ ||
        (fraction == fraction_ && WorldState::SerialOf(*c) < WorldState::SerialOf(*hit))) {
      hit = c;
      point_ = FromB2(point);
      normal_ = FromB2(normal);
      fraction_ = fraction;
    }
    // Cuts the ray at this hit, which spares Box2D from testing shapes that lie farther away.
    return fraction;
  }
  // Stays null when no accepted collider was met; the point, normal and fraction mean something
  // only once it is set.
  Collider2D* hit = nullptr;
  Vec2 point_, normal_;
  float fraction_ = 1;

 private:
  const QueryFilter& filter_;
};

// Collects a hit for each accepted shape along the ray. It returns 1 to keep the ray at full
// length, so one hit does not cut off those behind it. Hits arrive unordered and possibly several
// per collider; RaycastAll passes them through NearestPerCollider.
class AllRays final : public b2RayCastCallback {
 public:
  AllRays(const QueryFilter& filter, float length, std::vector<RaycastHit2D>& out)
      : filter_(filter), length_(length), out_(out) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = physics_detail::ColliderOf(f);
    if (!filter_.Accept(c)) return -1.0f;
    // Box2D gives the hit as a fraction of the ray, so 0.25 on a ray of 20 units is a distance of
    // 5.
    out_.push_back(MakeHit(*c, FromB2(point), FromB2(normal), fraction * length_, fraction, FromB2(point)));
    return 1.0f;
  }

 private:
  const QueryFilter& filter_;
  float length_;
  std::vector<RaycastHit2D>& out_;
};

}  // namespace

// Works in two stages: a point test at the origin, then the ray itself. The first is needed
// because Box2D's ray test does not report a circle or polygon that the ray starts inside; with
// queriesStartInColliders off, such a shape is passed over and the ray can hit what lies beyond
// it.
RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  WorldState& s = *state_;
  // Only NaN is refused for the distance. Infinity is allowed and capped below, and a negative
  // distance counts as a point test.
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
    Log::Error("Physics", "Raycast: origin, direction or distance is not a number; nothing is hit");
    return {};
  }
  s.SyncTransforms();
  const QueryFilter filter{mask, s.settings.queriesHitTriggers};
  const float len = direction.Length();
  // Unit length makes `length` below a distance in world units. A direction too short to divide by
  // becomes zero, and the hit of such a point test then has a zero normal.
  const Vec2 dir = len > 1e-12f ? direction / len : Vec2{};
  // A point-only query makes this test whatever queriesStartInColliders says, since it has no
  // other way of finding anything.
  if (len <= 1e-12f || distance <= 0 || s.settings.queriesStartInColliders) {
    if (Collider2D* inside = FirstContaining(s.world, origin, filter))
      return MakeHit(*inside, origin, -dir, 0, 0, origin);
    // Must return here even when nothing was found: Box2D asserts that a ray has a length above
    // zero.
    if (len <= 1e-12f || distance <= 0) return {};
  }
  // The default kInfinity ends up as 1000 here, and the hit's fraction refers to this capped
  // length: a collider 250 units away gives 0.25.
  const float length = std::min(distance, kMaxCastDistance);
  ClosestRay ray(filter);
  s.world.RayCast(&ray, ToB2(origin), ToB2(origin + dir * length));
  if (!ray.hit) return {};
  return MakeHit(*ray.hit, ray.point_, ray.normal_, ray.fraction_ * length, ray.fraction_, ray.point_);
}

// Gathers the colliders at the origin and the hits along the ray into one list and sorts it out at
// the end. `results` is cleared before the arguments are checked, so a refused call leaves it
// empty and not filled with older hits.
int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                             std::vector<RaycastHit2D>& results) {
  results.clear();
  WorldState& s = *state_;
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
    Log::Error("Physics", "RaycastAll: origin, direction or distance is not a number; nothing is hit");
    return 0;
  }
  s.SyncTransforms();
  const QueryFilter filter{mask, s.settings.queriesHitTriggers};
  const float len = direction.Length();
  const Vec2 dir = len > 1e-12f ? direction / len : Vec2{};
  const bool pointOnly = len <= 1e-12f || distance <= 0;
  // These hits have distance 0, so a collider that surrounds the origin with one shape and has
  // another farther along the ray keeps the hit at the origin.
  if (pointOnly || s.settings.queriesStartInColliders)
    ForEachContaining(s.world, origin, filter,
                      [&](Collider2D& c) { results.push_back(MakeHit(c, origin, -dir, 0, 0, origin)); });
  if (!pointOnly) {
    const float length = std::min(distance, kMaxCastDistance);
    AllRays rays(filter, length, results);
    s.world.RayCast(&rays, ToB2(origin), ToB2(origin + dir * length));
  }
  NearestPerCollider(results);
  return static_cast<int>(results.size());
}

// Raycast normalises `d` itself, so the separate length is what ends the ray at `end`. Equal ends
// give length 0 and therefore a point test; a segment longer than 1000 units is searched only for
// its first 1000.
RaycastHit2D PhysicsWorld::Linecast(Vec2 start, Vec2 end, LayerMask mask) {
  const Vec2 d = end - start;
  return Raycast(start, d, d.Length(), mask);
}

// Shares the rules of Linecast, with the clearing, merging and ordering left to RaycastAll.
int PhysicsWorld::LinecastAll(Vec2 start, Vec2 end, LayerMask mask, std::vector<RaycastHit2D>& results) {
  const Vec2 d = end - start;
  return RaycastAll(start, d, d.Length(), mask, results);
}

// --- Box casts -------------------------------------------------------------------------

namespace {

// The query box: no skin of its own, so it reaches exactly its size.
bool MakeBox(Vec2 center, Vec2 size, float angle, b2PolygonShape& box, b2Transform& xf) {
  // On false, `box` and `xf` have not been set up and must not be used. A size of zero is refused
  // along with negative ones, as SetAsBox would make a polygon without area.
  if (!Finite(center) || !Finite(size) || !std::isfinite(angle) || !(size.x > 0 && size.y > 0)) return false;
  // SetAsBox takes half extents, so a size of 4 by 2 is passed as 2 and 1.
  box.SetAsBox(0.5f * size.x, 0.5f * size.y);
  box.m_radius = 0;
  xf.Set(ToB2(center), angle * kDeg2Rad);
  return true;
}

// The exact test behind the broad phase. A chain has one child per edge, so each child is tried
// until one overlaps; the other shape types have a single child. The fixture's own radius still
// counts in b2TestOverlap.
bool Overlaps(const b2Shape& shape, const b2Transform& xf, const b2Fixture* f) {
  for (int j = 0, n = f->GetShape()->GetChildCount(); j < n; ++j)
    if (b2TestOverlap(&shape, 0, f->GetShape(), j, xf, f->GetBody()->GetTransform())) return true;
  return false;
}

// Calls `found` for each accepted collider with a shape overlapping `shape` at `xf`.
template <typename Found>
class ShapeQuery final : public b2QueryCallback {
 public:
  ShapeQuery(const b2Shape& shape, const b2Transform& xf, const QueryFilter& filter, Found& found)
      : shape_(shape), xf_(xf), filter_(filter), found_(found) {}
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = physics_detail::ColliderOf(f);
    // Box2D reports a chain once for each child box that matches, and a collider may own several
    // fixtures, so `found` can receive the same collider more than once.
    if (filter_.Accept(c) && Overlaps(shape_, xf_, f)) found_(*c);
    return true;
  }

 private:
  const b2Shape& shape_;
  const b2Transform& xf_;
  const QueryFilter& filter_;
  Found& found_;
};

// Searches with the upright box around the turned shape, then lets ShapeQuery test the shape
// itself. A 2 by 2 box turned by 45 degrees has bounds about 2.83 wide, and colliders that touch
// only their corners are dropped by that second test.
template <typename Found>
void ForEachOverlapping(b2World& world, const b2Shape& shape, const b2Transform& xf, const QueryFilter& filter,
                        Found&& found) {
  ShapeQuery<std::remove_reference_t<Found>> query(shape, xf, filter, found);
  b2AABB aabb;
  shape.ComputeAABB(&aabb, xf, 0);
  world.QueryAABB(&query, aabb);
}

// Sweeps the box and reports, per shape touched, the hit (distance 0 when it starts
// inside and the settings allow that).
template <typename Found>
class SweepQuery final : public b2QueryCallback {
 public:
  // The proxy points at the vertices inside `box` and does not copy them, so the box, like the
  // transform, filter and callable held by reference, must stay alive and unchanged until the
  // query has run.
  SweepQuery(const b2PolygonShape& box, const b2Transform& xf, Vec2 dir, float length, bool startInside,
             const QueryFilter& filter, Found& found)
      : box_(box), xf_(xf), dir_(dir), length_(length), startInside_(startInside), filter_(filter), found_(found) {
    proxy_.Set(&box_, 0);
  }
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = physics_detail::ColliderOf(f);
    if (!filter_.Accept(c)) return true;
    const Vec2 origin = FromB2(xf_.p);
    for (int j = 0, n = f->GetShape()->GetChildCount(); j < n; ++j) {
      // A shape that already overlaps the box at the start is not cast against. It yields one hit
      // at distance 0 or, with startInside_ off, none at all; the other shapes of the same
      // collider are still tried.
      if (b2TestOverlap(&box_, 0, f->GetShape(), j, xf_, f->GetBody()->GetTransform())) {
        if (startInside_) found_(MakeHit(*c, origin, -dir_, 0, 0, origin));
        continue;
      }
      // In Box2D's shape cast, A stands still and B moves by translationB, so the fixture is A and
      // the swept box B. Both transforms are those at the start of the sweep.
      b2ShapeCastInput in;
      in.proxyA.Set(f->GetShape(), j);
      in.proxyB = proxy_;
      in.transformA = f->GetBody()->GetTransform();
      in.transformB = xf_;
      in.translationB = ToB2(dir_ * length_);
      b2ShapeCastOutput out;
      // False means that the box never touches the shape; a lambda above 1 would lie past the end
      // of the sweep.
      if (!b2ShapeCast(&out, &in) || out.lambda > 1) continue;
      Vec2 normal = FromB2(out.normal);
      // Turns the normal against the sweep, so callers get the side facing the box: moving along
      // (1, 0), a normal of (1, 0) is reported as (-1, 0).
      if (Vec2::Dot(normal, dir_) > 0) normal = -normal;
      // Lambda is the part of the sweep covered at first touch: 0.25 of a length of 8 is a
      // distance of 2, and the reported centroid lies 2 units from the origin along `dir_`.
      const float d = out.lambda * length_;
      found_(MakeHit(*c, FromB2(out.point), normal, d, out.lambda, origin + dir_ * d));
    }
    return true;
  }

 private:
  const b2PolygonShape& box_;
  const b2Transform& xf_;
  b2DistanceProxy proxy_;
  Vec2 dir_;
  float length_;
  bool startInside_;
  const QueryFilter& filter_;
  Found& found_;
};

}  // namespace

// Takes one of two paths: a plain overlap test when there is no movement, or a sweep along the
// direction. Either may report a collider once per shape, so both end in NearestPerCollider.
int PhysicsWorld::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
                             std::vector<RaycastHit2D>& results) {
  results.clear();
  WorldState& s = *state_;
  b2PolygonShape box;
  b2Transform xf;
  if (!MakeBox(origin, size, angle, box, xf) || !Finite(direction) || std::isnan(distance)) {
    Log::Error("Physics", "BoxCast: expected a finite origin, direction and angle and a size above 0; nothing is hit");
    return 0;
  }
  s.SyncTransforms();
  const QueryFilter filter{mask, s.settings.queriesHitTriggers};
  const float len = direction.Length();
  const Vec2 dir = len > 1e-12f ? direction / len : Vec2{};
  if (len <= 1e-12f || distance <= 0) {
    // The overlap path does not look at queriesStartInColliders, because with no sweep the
    // colliders under the box are the whole answer.
    ForEachOverlapping(s.world, box, xf, filter,
                       [&](Collider2D& c) { results.push_back(MakeHit(c, origin, -dir, 0, 0, origin)); });
  } else {
    const float length = std::min(distance, kMaxCastDistance);
    // Needs a name because SweepQuery keeps a reference to it; a temporary lambda would be gone
    // before the query runs.
    auto found = [&](const RaycastHit2D& hit) { results.push_back(hit); };
    SweepQuery<decltype(found)> query(box, xf, dir, length, s.settings.queriesStartInColliders, filter, found);
    // The box moves straight without turning, so the union of its bounds at both ends covers the
    // whole path. A 1 by 1 box going 10 to the right spans x from -0.5 to 10.5. A diagonal sweep
    // also takes in shapes well off the path, which the cast in SweepQuery rejects.
    b2AABB start, end;
    box.ComputeAABB(&start, xf, 0);
    b2Transform moved = xf;
    moved.p += ToB2(dir * length);
    box.ComputeAABB(&end, moved, 0);
    start.Combine(end);
    s.world.QueryAABB(&query, start);
  }
  NearestPerCollider(results);
  return static_cast<int>(results.size());
}

RaycastHit2D PhysicsWorld::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                   LayerMask mask) {
  // The same search as BoxCastAll, keeping the nearest without a results list.
  WorldState& s = *state_;
  b2PolygonShape box;
  b2Transform xf;
  if (!MakeBox(origin, size, angle, box, xf) || !Finite(direction) || std::isnan(distance)) {
    Log::Error("Physics", "BoxCast: expected a finite origin, direction and angle and a size above 0; nothing is hit");
    return {};
  }
  s.SyncTransforms();
  const QueryFilter filter{mask, s.settings.queriesHitTriggers};
  const float len = direction.Length();
  const Vec2 dir = len > 1e-12f ? direction / len : Vec2{};
  RaycastHit2D best;
  // Ranks by distance and then by serial, the same order as NearestPerCollider, so the result
  // agrees with the first entry of BoxCastAll. A change to one ordering has to be made in the
  // other too.
  auto keep = [&](const RaycastHit2D& hit) {
    if (!best || hit.distance < best.distance ||
        (hit.distance == best.distance && WorldState::SerialOf(*hit.collider) < WorldState::SerialOf(*best.collider)))
      best = hit;
  };
  if (len <= 1e-12f || distance <= 0) {
    ForEachOverlapping(s.world, box, xf, filter, [&](Collider2D& c) { keep(MakeHit(c, origin, -dir, 0, 0, origin)); });
    // Returns here even if nothing overlapped; `best` is then still the empty hit.
    return best;
  }
  const float length = std::min(distance, kMaxCastDistance);
  SweepQuery<decltype(keep)> query(box, xf, dir, length, s.settings.queriesStartInColliders, filter, keep);
  b2AABB start, end;
  box.ComputeAABB(&start, xf, 0);
  b2Transform moved = xf;
  moved.p += ToB2(dir * length);
  box.ComputeAABB(&end, moved, 0);
  start.Combine(end);
  s.world.QueryAABB(&query, start);
  return best;
}

// --- Overlaps --------------------------------------------------------------------------

Collider2D* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) {
  WorldState& s = *state_;
  b2PolygonShape box;
  b2Transform xf;
  if (!MakeBox(center, size, angle, box, xf)) {
    Log::Error("Physics", "OverlapBox: expected a finite centre and angle and a size above 0; nothing overlaps");
    return nullptr;
  }
  s.SyncTransforms();
  Collider2D* best = nullptr;
  // The temporary filter lives until the end of this whole statement, so the reference that
  // ShapeQuery holds remains valid throughout the search.
  ForEachOverlapping(s.world, box, xf, QueryFilter{mask, s.settings.queriesHitTriggers}, [&](Collider2D& c) {
    if (!best || WorldState::SerialOf(c) < WorldState::SerialOf(*best)) best = &c;
  });
  return best;
}

// Clears `results` before checking the box, so a refused call returns 0 with an empty list.
// InMadeOrder must run before counting, since a collider with two overlapping shapes has been
// added twice.
int PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask,
                                std::vector<Collider2D*>& results) {
  results.clear();
  WorldState& s = *state_;
  b2PolygonShape box;
  b2Transform xf;
  if (!MakeBox(center, size, angle, box, xf)) {
    Log::Error("Physics", "OverlapBox: expected a finite centre and angle and a size above 0; nothing overlaps");
    return 0;
  }
  s.SyncTransforms();
  ForEachOverlapping(s.world, box, xf, QueryFilter{mask, s.settings.queriesHitTriggers},
                     [&](Collider2D& c) { results.push_back(&c); });
  InMadeOrder(results);
  return static_cast<int>(results.size());
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  WorldState& s = *state_;
  // Writing the test as !(radius > 0) also catches NaN, for which every such comparison is false;
  // isfinite then rules out infinity.
  if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) {
    Log::Error("Physics", "OverlapCircle: expected a finite centre and a radius above 0; nothing overlaps");
    return nullptr;
  }
  s.SyncTransforms();
  b2CircleShape circle;
  circle.m_radius = radius;
  // The circle's own centre is left at its local origin, so the transform alone places it and the
  // angle makes no difference.
  b2Transform xf(ToB2(center), b2Rot(0));
  Collider2D* best = nullptr;
  ForEachOverlapping(s.world, circle, xf, QueryFilter{mask, s.settings.queriesHitTriggers}, [&](Collider2D& c) {
    if (!best || WorldState::SerialOf(c) < WorldState::SerialOf(*best)) best = &c;
  });
  return best;
}

// Differs from OverlapBoxAll only in the shape: duplicates from colliders with several shapes are
// removed by InMadeOrder before the count is taken.
int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& results) {
  results.clear();
  WorldState& s = *state_;
  if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) {
    Log::Error("Physics", "OverlapCircle: expected a finite centre and a radius above 0; nothing overlaps");
    return 0;
  }
  s.SyncTransforms();
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform xf(ToB2(center), b2Rot(0));
  ForEachOverlapping(s.world, circle, xf, QueryFilter{mask, s.settings.queriesHitTriggers},
                     [&](Collider2D& c) { results.push_back(&c); });
  InMadeOrder(results);
  return static_cast<int>(results.size());
}

// Syncs first, so that effectors moved since the last step push from where they are now; the force
// itself is worked out by WorldState.
Vec2 PhysicsWorld::EffectorForceAt(Vec2 point, int layer) {
  SyncTransforms();
  return state_->EffectorForceAt(point, layer);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) {
  WorldState& s = *state_;
  // A point that is not finite gives null without a log entry, unlike the box and circle queries.
  if (!Finite(point)) return nullptr;
  s.SyncTransforms();
  return FirstContaining(s.world, point, QueryFilter{mask, s.settings.queriesHitTriggers});
}

// ForEachContaining reports a collider once per shape around the point, so the number returned is
// right only after InMadeOrder.
int PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& results) {
  results.clear();
  WorldState& s = *state_;
  if (!Finite(point)) return 0;
  s.SyncTransforms();
  ForEachContaining(s.world, point, QueryFilter{mask, s.settings.queriesHitTriggers},
                    [&](Collider2D& c) { results.push_back(&c); });
  InMadeOrder(results);
  return static_cast<int>(results.size());
}

// --- Debug lines -----------------------------------------------------------------------

void PhysicsWorld::CollectDebugLines(std::vector<DebugLine>& out) const {
  // Being const, this does not sync the transforms: lines show where the Box2D bodies are, so an
  // object moved since the last sync is still drawn at its old place.
  const WorldState& s = *state_;
  const Color kStatic = Color::FromRgb(0x4CC552), kKinematic = Color::FromRgb(0x4C8CFF),
              kDynamic = Color::FromRgb(0xFF9A3C), kSleeping = Color::FromRgb(0x9A9A9A),
              kTrigger = Color::FromRgb(0xF5D33C), kJoint = Color::FromRgb(0x3CE6E6);
  for (const Collider2D* c : s.colliders) {
    const b2Body* body = WorldState::BodyOf(*c);
    // Colliders without a body, or whose body is disabled, take no part in the simulation and are
    // left out.
    if (!body || !body->IsEnabled()) continue;
    Color color =
        body->GetType() == b2_staticBody ? kStatic : (body->GetType() == b2_kinematicBody ? kKinematic : kDynamic);
    // Later tests override earlier ones, so a trigger on a sleeping dynamic body is drawn yellow
    // and not grey.
    if (body->GetType() == b2_dynamicBody && !body->IsAwake()) color = kSleeping;
    if (c->isTrigger()) color = kTrigger;
    const b2Transform& xf = body->GetTransform();
    // Takes points in the body's local space and transforms them to world units. It reads `color`
    // by reference, which is settled by the time the first line is drawn.
    auto line = [&](b2Vec2 a, b2Vec2 b) { out.push_back({FromB2(b2Mul(xf, a)), FromB2(b2Mul(xf, b)), color}); };
    for (const b2Fixture* f : WorldState::FixturesOf(*c)) {
      const b2Shape* shape = f->GetShape();
      switch (shape->GetType()) {
        case b2Shape::e_circle: {
          const auto* circle = static_cast<const b2CircleShape*>(shape);
          constexpr int kSegments = 24;
          // Each segment covers 15 degrees; both its angles are computed from `i` and not
          // accumulated, so segment 6 runs from 90 to 105 degrees and the last one ends at a full
          // turn.
          for (int i = 0; i < kSegments; ++i) {
            const float t0 = 2 * b2_pi * static_cast<float>(i) / kSegments,
                        t1 = 2 * b2_pi * static_cast<float>(i + 1) / kSegments;
            line(circle->m_p + circle->m_radius * b2Vec2(std::cos(t0), std::sin(t0)),
                 circle->m_p + circle->m_radius * b2Vec2(std::cos(t1), std::sin(t1)));
          }
          break;
        }
        case b2Shape::e_polygon: {
          const auto* polygon = static_cast<const b2PolygonShape*>(shape);
          // The remainder closes the outline: with 4 vertices, i = 3 joins vertex 3 to vertex 0.
          for (int i = 0; i < polygon->m_count; ++i)
            line(polygon->m_vertices[i], polygon->m_vertices[(i + 1) % polygon->m_count]);
          break;
        }
        case b2Shape::e_edge: {
          const auto* edge = static_cast<const b2EdgeShape*>(shape);
          line(edge->m_vertex1, edge->m_vertex2);
          break;
        }
        // Chain shapes end up here and add no lines.
        default: break;
      }
    }
  }
  // A joint component without a Box2D joint at the moment is skipped. The anchors are already in
  // world space, so they need no body transform.
  for (const DistanceJoint2D* j : s.joints)
    if (const b2Joint* joint = WorldState::JointOf(*j))
      out.push_back({FromB2(joint->GetAnchorA()), FromB2(joint->GetAnchorB()), kJoint});
}

}  // namespace pf
