// NavArea2D: the navigation area of a level, the space that path-finding agents
// (NavAgent2D) fly through. Put one on a scene object; the area is the rectangle of
// `size` centred on the object, and it is blocked wherever a solid collider of
// `obstacleLayers` that does not move lies (no body, or a static one), grown by
// `agentRadius`, and inside any polygon of `obstacles`.
//
// The grid is built on the first path query (so every collider of the scene has been
// created by then) and again on Rebuild(), which level code calls after the static
// layout changed. Building allocates; queries afterwards do not.
#pragma once

#include <span>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/nav/nav_grid_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/behaviour.h"

namespace pf {

/// One polygon of extra blocked space, in world coordinates.
struct NavObstacle2D {
  std::vector<Vec2> points;
};

/// The walkable space agents path through.
class NavArea2D final : public Behaviour {
 public:
  /// Width and height of the area in world units, centred on the object.
  Vec2 size{8, 14};
  /// Side of one grid cell in world units; smaller is finer and slower to build.
  float cellSize = 0.1f;
  /// Clearance kept from every obstacle, in world units (the agents' body radius).
  float agentRadius = 0.15f;
  /// Layers whose solid, unmoving colliders block the area.
  LayerMask obstacleLayers = LayerMask::Everything();
  /// Polygons blocked in addition to the colliders (world coordinates).
  std::vector<NavObstacle2D> obstacles;

  /// Builds the grid afresh from the colliders and polygons as they stand now.
  void Rebuild();
  /// The grid, built on first use.
  NavGrid2D& grid();
  /// Shorthand for grid().FindPath.
  bool FindPath(Vec2 from, Vec2 to, std::vector<Vec2>& path) { return grid().FindPath(from, to, path); }

 private:
  NavGrid2D grid_;
  bool built_ = false;
};

}  // namespace pf
