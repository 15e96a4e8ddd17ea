// The particle fluid's view of the physics world: the shapes near the fluid, turned into
// world-space FluidObstacles through one broad-phase query per fluid step.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_state.h"
#include "engine/scene/game_object.h"

namespace pf {

namespace {

using physics_detail::ColliderOf;
using physics_detail::FromB2;
using physics_detail::WorldState;

// Starts from the first point and widens the box over the rest, so `count` must be at least 1. The
// radius is not added: for polygons and segments the box bounds the bare points, while the circle
// case works out its own box with the radius in it.
void FillBox(FluidObstacle& o) {
  o.min = o.points[0];
  o.max = o.points[0];
  for (int i = 1; i < o.count; ++i) {
    o.min = {std::min(o.min.x, o.points[static_cast<std::size_t>(i)].x),
             std::min(o.min.y, o.points[static_cast<std::size_t>(i)].y)};
    o.max = {std::max(o.max.x, o.points[static_cast<std::size_t>(i)].x),
             std::max(o.max.y, o.points[static_cast<std::size_t>(i)].y)};
  }
}

// Turns one Box2D shape into an obstacle; false for a shape the fluid cannot use.
bool Describe(const b2Fixture& fixture, const b2Transform& xf, FluidObstacle& o) {
  const b2Shape* shape = fixture.GetShape();
  switch (shape->GetType()) {
    case b2Shape::e_circle: {
      const auto* c = static_cast<const b2CircleShape*>(shape);
      o.kind = FluidObstacle::Kind::Circle;
      o.count = 1;
      o.points[0] = FromB2(b2Mul(xf, c->m_p));
      o.radius = c->m_radius;
      o.min = o.points[0] - Vec2{o.radius, o.radius};
      o.max = o.points[0] + Vec2{o.radius, o.radius};
      return true;
    }
    case b2Shape::e_polygon: {
      const auto* p = static_cast<const b2PolygonShape*>(shape);
      o.kind = FluidObstacle::Kind::Polygon;
      o.count = std::min(p->m_count, 8);
      for (int i = 0; i < o.count; ++i) {
        o.points[static_cast<std::size_t>(i)] = FromB2(b2Mul(xf, p->m_vertices[i]));
        // Normals are directions, so they take only the body's rotation; the full transform used
        // for the vertices would add its position to them.
        o.normals[static_cast<std::size_t>(i)] = FromB2(b2Mul(xf.q, p->m_normals[i]));
      }
      o.radius = p->m_radius;
      FillBox(o);
      // Fewer than three points enclose no area; returning false makes the query skip the fixture
      // although `o` has been partly filled.
      return o.count >= 3;
    }
    case b2Shape::e_edge: {
      const auto* e = static_cast<const b2EdgeShape*>(shape);
      o.kind = FluidObstacle::Kind::Segment;
      o.count = 2;
      o.points[0] = FromB2(b2Mul(xf, e->m_vertex1));
      o.points[1] = FromB2(b2Mul(xf, e->m_vertex2));
      o.radius = e->m_radius;
      FillBox(o);
      return true;
    }
    case b2Shape::e_chain:
    case b2Shape::e_typeCount: return false;
  }
  return false;
}

// Receives one call per broad-phase candidate and turns each usable fixture into its own obstacle,
// so a collider with several shapes appears several times. It returns true even for skipped
// fixtures, because false would end the whole search.
class ObstacleQuery final : public b2QueryCallback {
 public:
  explicit ObstacleQuery(std::vector<FluidObstacle>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* collider = ColliderOf(fixture);
    if (!collider) return true;
    const b2Body* body = fixture->GetBody();
    FluidObstacle o;
    if (!Describe(*fixture, body->GetTransform(), o)) return true;
    o.collider = collider;
    o.serial = WorldState::SerialOf(*collider);
    o.layer = collider->gameObject().layer();
    o.trigger = fixture->IsSensor();
    // Box2D accepts friction above 1, so the value is limited here: 1.4 is handed over as 1.
    o.friction = std::clamp(fixture->GetFriction(), 0.0f, 1.0f);
    o.rigidbody = collider->attachedRigidbody();
    // True only together with a non-null `rigidbody`, so code that finds `dynamic` set can use
    // that pointer without testing it.
    o.dynamic = body->GetType() == b2_dynamicBody && o.rigidbody != nullptr;
    // Box2D's linear velocity is that of the centre of mass, so these three values belong
    // together: the velocity at a point p is the linear part plus the angular velocity crossed
    // with p minus this centre.
    o.centerOfMass = FromB2(body->GetWorldCenter());
    o.linearVelocity = FromB2(body->GetLinearVelocity());
    o.angularVelocity = body->GetAngularVelocity();
    out_.push_back(o);
    return true;
  }

 private:
  std::vector<FluidObstacle>& out_;
};

}  // namespace

void PhysicsWorld::CollectFluidObstacles(Vec2 min, Vec2 max, std::vector<FluidObstacle>& out) {
  out.clear();
  // Has to come before the query, or shapes of objects moved since the last sync would be found
  // and described at their old places.
  SyncTransforms();
  b2AABB box;
  box.lowerBound = {min.x, min.y};
  box.upperBound = {max.x, max.y};
  ObstacleQuery query(out);
  state_->world.QueryAABB(&query, box);
}

}  // namespace pf
