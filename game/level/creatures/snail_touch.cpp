/*
 * Records the zone's box once at creation, then answers each press in two steps: the touched
 * coordinates go out through the events, and the flag is given a line that crosses the recorded
 * box at the touch.
 */
#include "game/level/creatures/snail_touch.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/input/pointer_event.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/game_object.h"
#include "game/hero/flag_controller.h"

namespace pinfall {

void SnailTouch::OnCreate() {
  const pf::BoxCollider2D* box = gameObject().GetComponent<pf::BoxCollider2D>();
  if (!box) {
    pf::Log::Error("SnailTouch", pf::Str(gameObject().name(), ": SnailTouch needs a BoxCollider2D as its touch zone"));
    positionColider = transform().position();
    return;
  }
  // The bounds are read only here, so a zone that moves later still draws its flag lines across
  // the box's old place.
  const pf::Bounds2D bounds = box->bounds();
  positionColider = bounds.center;
  sizeColider = bounds.extents();
}

void SnailTouch::OnPointerDown(const pf::PointerEvent& event) {
  const pf::Vec2 p = event.worldPosition;
  clickEventMoveX.Invoke(p.x);
  clickEventMoveY.Invoke(p.y);
  PlaceFlag(p);
}

// The line follows the axis the snail travels: whichever event the scene bound.
void SnailTouch::PlaceFlag(pf::Vec2 touched) {
  FlagController* flag = flagController.Get();
  if (!flag) return;
  const pf::Vec2 low = positionColider - sizeColider;
  const pf::Vec2 high = positionColider + sizeColider;
  // Tests the calls bound in the scene, not whether anything reacted; with both events bound, x
  // wins and the line is vertical.
  if (!clickEventMoveX.persistentCalls().empty()) {
    // With a box centre y of 2, a half height of 1.5 and a touch at x = 4, the line joins (4, 3.5)
    // and (4, 0.5).
    const pf::Vec2 top{touched.x, high.y};
    const pf::Vec2 bottom{touched.x, low.y};
    if (IsWallTop) flag->SetPossition(bottom, top);
    else flag->SetPossition(top, bottom);
  } else if (!clickEventMoveY.persistentCalls().empty()) {
    const pf::Vec2 right{high.x, touched.y};
    const pf::Vec2 left{low.x, touched.y};
    if (IsWallRight) flag->SetPossition(left, right);
    else flag->SetPossition(right, left);
  }
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SnailTouch) {
  using pinfall::SnailTouch;
  return pf::Describe<SnailTouch>("SnailTouch")
      .Field("flagController", &SnailTouch::flagController)
      .Field("clickEventMoveX", &SnailTouch::clickEventMoveX)
      .Field("clickEventMoveY", &SnailTouch::clickEventMoveY)
      .Field("IsWallTop", &SnailTouch::IsWallTop)
      .Field("IsWallRight", &SnailTouch::IsWallRight);
}
