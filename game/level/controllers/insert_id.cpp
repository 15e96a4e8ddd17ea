/*
 * Slides one puzzle tile by a cell in the flagged direction, or holds it in place when a ray finds
 * something next to it. The direction flag carries the result from the look to the move: a blocked
 * tile clears it, and so adds no step. The end of the slide reports to the puzzle controller,
 * which may then take the next move.
 */
#include "game/level/controllers/insert_id.h"

#include "engine/data/component_registry.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/level/controllers/level71_controller.h"

namespace pinfall {

void InsertId::SlidingItem() {
  bool* flags[] = {&MoveLeft, &MoveRight, &MoveUp, &MoveDown};
  const pf::Vec2 directions[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  const pf::Vec2 steps[] = {{-distanceX, 0}, {distanceX, 0}, {0, distanceY}, {0, -distanceY}};
  for (int i = 0; i < 4; ++i) {
    if (!*flags[i]) continue;
    pf::Physics2D::RaycastAll(transform().position(), directions[i], kLookAhead, LayerHit, hits_);
    *flags[i] = hits_.size() < 2;
    break;
  }
  // With the default distances, a tile at (0, 0) flagged right and free goes to (1.5, 0); a
  // blocked one gets its own position as target.
  pf::Vec2 target = transform().localPosition();
  for (int i = 0; i < 4; ++i)
    if (*flags[i]) {
      target += steps[i];
      break;
    }
  slide_.Kill();
  // Blocked tiles run this tween too: if no tile could move and none completed, IsMove would stay
  // set and the buttons would stop answering.
  slide_ = pf::Tweens::MoveLocal(transform(), target, kSlideSeconds).SetEase(pf::Ease::Linear).OnComplete([this] {
    pinfall::Level71Controller* puzzle = Level71Controller.Get();
    if (puzzle && !puzzle->CheckWin()) puzzle->IsMove = false;
  });
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::InsertId) {
  using pinfall::InsertId;
  return pf::Describe<InsertId>("InsertId")
      .Field("Level71Controller", &InsertId::Level71Controller)
      .Field("Id", &InsertId::Id)
      .Field("MoveLeft", &InsertId::MoveLeft)
      .Field("MoveRight", &InsertId::MoveRight)
      .Field("MoveUp", &InsertId::MoveUp)
      .Field("MoveDown", &InsertId::MoveDown)
      .Field("distanceX", &InsertId::distanceX)
      .Field("distanceY", &InsertId::distanceY)
      .Field("LayerHit", &InsertId::LayerHit)
      .Operation("SlidingItem", &InsertId::SlidingItem);
}
