// SnailTouch: the touch zone of a touch-driven snail. A finger going down on the zone's
// box sends the touched world x and y to the zone's two scene events (the snail listens
// to one of them) and, when the zone has a flag, plants the flag on the first surface
// along a line through the touch: vertical when the x event is bound, horizontal when
// only the y event is.
#pragma once

#include "engine/core/vec2.h"
#include "engine/data/callback_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pinfall {

class FlagController;

/// The touch zone that sends a snail where the player touched.
class SnailTouch final : public pf::Behaviour {
 public:
  /// The destination flag; may be absent (editor-set).
  pf::Ref<FlagController> flagController;
  /// Receive the touched world x and y.
  pf::CallbackList<float> clickEventMoveX;
  pf::CallbackList<float> clickEventMoveY;
  /// The flag's vertical line runs bottom to top instead of top to bottom (editor-set).
  bool IsWallTop = false;
  /// The flag's horizontal line runs left to right instead of right to left (editor-set).
  bool IsWallRight = false;
  /// The zone's box: world centre and half size, recorded when created.
  pf::Vec2 positionColider;
  pf::Vec2 sizeColider;

  void OnCreate() override;
  void OnPointerDown(const pf::PointerEvent& event) override;

 private:
  void PlaceFlag(pf::Vec2 touched);
};

}  // namespace pinfall
