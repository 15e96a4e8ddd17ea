/*
 * Rasterises the level's unmoving solids into a NavGrid2D and answers path queries from it.
 * Rebuild resets the grid around the object's current position, tests every cell against the
 * colliders, then adds the polygons. grid() runs Rebuild on first use; later changes to the fields
 * or the scene show only after another Rebuild.
 */
#include "engine/nav/nav_area_2d.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/transform.h"

namespace pf {
namespace {

bool BlocksNavigation(const Collider2D& collider) {
  // Triggers and switched-off colliders stop nobody, and a moving body would leave a stale mark in
  // a grid built once.
  if (collider.isTrigger() || !collider.isActiveAndEnabled()) return false;
  const Rigidbody2D* body = collider.attachedRigidbody();
  return body == nullptr || body->bodyType() == RigidbodyType2D::Static;
}

}  // namespace

void NavArea2D::Rebuild() {
  const Vec2 centre = transform().position();
  const Vec2 half = size * 0.5f;
  grid_.Reset(centre - half, centre + half, cellSize);
  built_ = true;

  Physics2D::SyncTransforms();
  // A cell is blocked when a box of the cell grown by the clearance touches a solid:
  // the square stand-in for a circle of agentRadius is a little cautious at corners.
  const float cell = grid_.cellSize();
  // With 0.1 cells and a radius of 0.15 the box is 0.4 wide, reaching 0.2 from the centre: half a
  // cell plus the clearance.
  const Vec2 probe{cell + 2 * agentRadius, cell + 2 * agentRadius};
  std::vector<Collider2D*> hits;
  for (int y = 0; y < grid_.height(); ++y) {
    for (int x = 0; x < grid_.width(); ++x) {
      const Vec2 c = grid_.CellCentre(x, y);
      hits.clear();
      Physics2D::OverlapBoxAll(c, probe, 0, obstacleLayers, hits);
      for (const Collider2D* hit : hits) {
        if (hit && BlocksNavigation(*hit)) {
          grid_.SetBlocked(c, true);
          break;
        }
      }
    }
  }
  // Polygons only add blocked cells, so they cannot free what a collider blocked.
  for (const NavObstacle2D& obstacle : obstacles) grid_.BlockPolygon(obstacle.points, agentRadius);
}

NavGrid2D& NavArea2D::grid() {
  if (!built_) Rebuild();
  return grid_;
}

}  // namespace pf

PF_REGISTER_STRUCT(pf::NavObstacle2D) {
  return pf::Describe<pf::NavObstacle2D>("NavObstacle2D").Field("points", &pf::NavObstacle2D::points);
}

PF_REGISTER_COMPONENT(pf::NavArea2D) {
  using pf::NavArea2D;
  return pf::Describe<NavArea2D>("NavArea2D")
      .Field("size", &NavArea2D::size)
      .Field("cellSize", &NavArea2D::cellSize)
      .Field("agentRadius", &NavArea2D::agentRadius)
      .Field("obstacleLayers", &NavArea2D::obstacleLayers)
      .Field("obstacles", &NavArea2D::obstacles)
      .Operation("Rebuild", &NavArea2D::Rebuild);
}
