// ScrollRect: a scroll view. Dragging moves its content inside the viewport; released, the
// content glides on (inertia) and springs back from past its ends (elastic) or stops at
// them (clamped). With `snapToPages` it is a horizontal pager instead: each direct child
// of the content is a page, and a release settles on the nearest page, or on the next one
// in the direction of a flick. It takes the drags that start on buttons inside it, so a
// press that becomes a scroll does not click the button. It runs on real time, so it
// still scrolls while the game is paused (time scale 0).
//
// Positions are normalized like a scroll bar's: 0 shows the content's left (bottom) end,
// 1 its right (top) end. Page p of n lies at p / (n - 1).
#pragma once

#include <cstdint>

#include "engine/core/vec2.h"
#include "engine/data/callback_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"
#include "engine/scene/ref.h"

namespace pf {

class RectTransform;

/// What happens at the content's ends.
enum class ScrollMovement : std::uint8_t {
  Unrestricted,  ///< no ends
  Elastic,       ///< can be pulled past an end, springs back
  Clamped,       ///< stops at the ends
};

/// A scroll view, optionally snapping to pages.
class ScrollRect : public Behaviour, public DragReceiver {
 public:
  /// What moves; its parent should be the viewport.
  Ref<RectTransform> content;
  /// The visible window; null = this object's own rectangle.
  Ref<RectTransform> viewport;
  /// Whether the content may move along x and along y.
  bool horizontal = true;
  bool vertical = true;
  /// What happens at the content's ends.
  ScrollMovement movementType = ScrollMovement::Elastic;
  /// Seconds the elastic spring takes to settle, roughly.
  float elasticity = 0.1f;
  /// Keep moving after release, slowing by `decelerationRate` per second.
  bool inertia = true;
  float decelerationRate = 0.135f;
  /// Mouse-wheel speed (kept for data that sets it; the pointer drag ignores it).
  float scrollSensitivity = 1.0f;
  /// Settle on pages (the content's active children), horizontally.
  bool snapToPages = false;
  /// Share of the remaining way covered per second while snapping (as a rate, times dt).
  float snapSpeed = 10.0f;
  /// Release speed, canvas units per second, above which a drag counts as a flick.
  float flickSpeed = 400.0f;
  /// Invoked whenever the content moved this frame.
  CallbackList<> onValueChanged;
  /// Invoked with the page index when a snap settles on a different page.
  CallbackList<int> onPageChanged;

  /// Content velocity, canvas units per second.
  Vec2 velocity{0, 0};

  /// The scroll position along x (0 = left end shown, 1 = right end).
  float horizontalNormalizedPosition();
  /// Moves the content so the position along x becomes `value` (not clamped).
  void SetHorizontalNormalizedPosition(float value);
  /// The same along y (0 = bottom end shown, 1 = top end).
  float verticalNormalizedPosition();
  /// Moves the content so the position along y becomes `value`.
  void SetVerticalNormalizedPosition(float value);

  /// Number of pages (active children of the content).
  int pageCount() const;
  /// The page nearest to the current position (halves go to the even page).
  int nearestPage();
  /// The page being snapped to, or the last one settled on.
  int targetPage() const { return targetPage_; }
  /// True while gliding to a page.
  bool snapping() const { return snapping_; }
  /// True while the pointer drags the content.
  bool dragging() const { return dragging_; }
  /// Glides to `page` (clamped).
  void SnapToPage(int page);
  /// Shows `page` (clamped) at once.
  void JumpToPage(int page);
  /// Stops gliding and snapping where the content stands.
  void StopMovement();

  // --- DragReceiver ---
  bool WantsDrag() const override;
  void OnPotentialDrag(const PointerEvent& event) override;

  void OnPointerDrag(const PointerEvent& event) override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  RectTransform* View() const;
  Bounds ViewBounds();
  Bounds ContentBounds();
  Vec2 CalculateOffset(Vec2 delta);
  float NormalizedPosition(int axis);
  void SetNormalizedPosition(int axis, float value);
  void SetContentPosition(Vec2 anchored);
  void EndDrag();
  void GoToPage(int page, bool instantly);

  bool dragging_ = false;
  bool snapping_ = false;
  int targetPage_ = 0;
  int settledPage_ = 0;
  int dragStartPage_ = 0;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 previous_;
  bool havePrevious_ = false;
};

}  // namespace pf
