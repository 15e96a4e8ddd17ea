// Level71Controller: the sliding-block puzzle. Four buttons slide every tile one cell the
// same way at once (tiles blocked by a neighbour or a wall stay); one move at a time, and
// the buttons stay locked once the puzzle is solved. Solved means the tiles stand in
// order: with four tiles 1 2 over 4 3, with six 1 2 3 over 6 5 4, checked by walking rays
// of length 1 from tile 1 along that path. A solved puzzle shows Complete, opens Clip1
// (in) and Clip2 (out) and drops the WoodBall.
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class GameObject;
class Rigidbody2D;
}  // namespace pf

namespace pinfall {

class BarInOut;
class InsertId;

/// The sliding puzzle's controller.
class Level71Controller final : public pf::Behaviour {
 public:
  /// The tiles, 4 or 6 of them.
  std::vector<pf::Ref<InsertId>> LstInsertIds;
  /// A slide is under way; buttons are ignored.
  bool IsMove = false;
  /// The tile whose Id is 1, found before the first frame.
  pf::Ref<InsertId> InsertId_1;
  /// The tiles' layers, for the win test.
  pf::LayerMask LayerHit;
  pf::Ref<pf::GameObject> Complete;
  pf::Ref<BarInOut> Clip1;
  pf::Ref<BarInOut> Clip2;
  pf::Ref<pf::Rigidbody2D> WoodBall;

  void ButtonMoveLeft();
  void ButtonMoveRight();
  void ButtonMoveUp();
  void ButtonMoveDown();
  /// Whether the tiles stand in order; the first time they do, the level opens.
  bool CheckWin();
  bool CheckWin4Block();
  bool CheckWin6Block();

  void OnStart() override;

 private:
  void Move(int direction);
  bool WalkPath(const std::vector<pf::Vec2>& steps);

  std::vector<pf::RaycastHit2D> hits_;
  bool solved_ = false;
};

}  // namespace pinfall
