// InsertId: one numbered tile of the sliding-block puzzle run by Level71Controller. On a
// move the controller sets one direction flag and calls SlidingItem: the tile slides one
// cell (distanceX sideways, distanceY up or down) over 0.5 s unless a ray of length 1 that
// way meets another tile or a wall on LayerHit, in which case it stays (the slide still
// takes its 0.5 s, so all tiles finish together). Every tile looks before any moves, so a
// tile behind a moving one waits for the next press. When its slide ends it asks the
// controller whether the puzzle is solved. Each tile needs a collider on LayerHit.
#pragma once

#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pinfall {

class Level71Controller;

/// One tile of the sliding puzzle.
class InsertId final : public pf::Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kLookAhead = 1.0f;

  pf::Ref<pinfall::Level71Controller> Level71Controller;
  /// The tile's number; the solved order walks 1, 2, 3 ...
  int Id = 0;
  bool MoveLeft = false;
  bool MoveRight = false;
  bool MoveUp = false;
  bool MoveDown = false;
  float distanceX = 1.5f;
  float distanceY = 1.28f;
  /// The tiles and walls.
  pf::LayerMask LayerHit;

  /// Slides one cell the way the set flag says, when the way is free.
  void SlidingItem();

 private:
  pf::Tween slide_;
  std::vector<pf::RaycastHit2D> hits_;
};

}  // namespace pinfall
