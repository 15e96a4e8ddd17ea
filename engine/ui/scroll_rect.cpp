/*
 * Scrolls a content rectangle under a viewport by changing its anchoredPosition. A drag remembers
 * where it started and places the content directly, while OnLateUpdate measures the speed; after
 * the release that speed picks a page to glide to or carries the content on, with springs and
 * limits. Limits and normalized positions come from two boxes in the viewport's local space,
 * ViewBounds and ContentBounds. Dragging goes before snapping, and snapping before free motion.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"
#include "engine/ui/rect_transform.h"

namespace pf {

PF_REGISTER_ENUM(ScrollMovement) {
  return pf::DescribeEnum<ScrollMovement>("ScrollMovement")
      .Value("Unrestricted", ScrollMovement::Unrestricted)
      .Value("Elastic", ScrollMovement::Elastic)
      .Value("Clamped", ScrollMovement::Clamped);
}

PF_REGISTER_COMPONENT(ScrollRect) {
  return pf::Describe<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("snapToPages", &ScrollRect::snapToPages)
      .Field("snapSpeed", &ScrollRect::snapSpeed)
      .Field("flickSpeed", &ScrollRect::flickSpeed)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Field("onPageChanged", &ScrollRect::onPageChanged)
      .Operation("SnapToPage", &ScrollRect::SnapToPage)
      .Operation("JumpToPage", &ScrollRect::JumpToPage);
}

namespace {

// A distance in normalized position, not canvas units: with 4000 units hidden, the glide jumps
// over the last 2.
constexpr float kSnapDone = 0.0005f;

// How far an elastic view gives when pulled `over` past its end.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // Grows ever more slowly towards viewSize and keeps the sign of `over`: a pull of 100 in a
  // 400-unit view gives about 48.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring step towards `target` (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
  // make the spring blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or passed the target from the side it started on; the value then
  // stops there and the speed becomes zero instead of swinging back.
  if ((target - current > 0) == (output > target)) {
    output = target;
    speed = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() {
  RectTransform* view = View();
  if (!view) return {};
  // The view's size can depend on its ancestors' anchors, so they are laid out first; otherwise a
  // change made this frame would be missed.
  view->SyncUpwards();
  const UiRect r = view->rect();
  return {r.min(), r.max()};
}

// The content's rectangle seen from the viewport, grown to the viewport's size about the
// content's pivot when it is smaller (so a short list stays where it is put).
ScrollRect::Bounds ScrollRect::ContentBounds() {
  RectTransform* c = content.Get();
  RectTransform* view = View();
  if (!c || !view) return {};
  Vec2 corners[4];
  c->GetCanvasCorners(corners);
  const Affine2 toView = view->LocalToCanvas().Inverse();
  Bounds b{toView.Apply(corners[0]), toView.Apply(corners[0])};
  // All four corners are taken because a turned or flipped content has its extremes at other
  // corners than the first and third.
  for (const Vec2& corner : corners) {
    const Vec2 p = toView.Apply(corner);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  const Bounds v = ViewBounds();
  const Vec2 excess = v.size() - b.size();
  if (excess.x > 0) {
    // The pivot shares out the growth: along y, for example, content 100 high in a 400 view with
    // pivot y 1 grows 300 downwards and keeps its top edge.
    b.min.x -= excess.x * c->pivot.x;
    b.max.x += excess.x * (1 - c->pivot.x);
  }
  if (excess.y > 0) {
    b.min.y -= excess.y * c->pivot.y;
    b.max.y += excess.y * (1 - c->pivot.y);
  }
  return b;
}

// Returns the correction that would bring the content back to cover the view after a move by
// `delta`, and moves nothing itself. With a view of 0..400 and content of 0..1000, a delta of 50
// bares the left edge and gives -50. Axes that do not scroll get 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
  Vec2 offset{0, 0};
  if (movementType == ScrollMovement::Unrestricted) return offset;
  const Bounds v = ViewBounds();
  Bounds c = ContentBounds();
  c.min += delta;
  c.max += delta;
  if (horizontal) {
    if (c.min.x > v.min.x) offset.x = v.min.x - c.min.x;
    else if (c.max.x < v.max.x) offset.x = v.max.x - c.max.x;
  }
  if (vertical) {
    if (c.max.y < v.max.y) offset.y = v.max.y - c.max.y;
    else if (c.min.y > v.min.y) offset.y = v.min.y - c.min.y;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) anchored.x = c->anchoredPosition.x;
  if (!vertical) anchored.y = c->anchoredPosition.y;
  c->anchoredPosition = anchored;
}

// The share of the hidden length lying before the view's lower or left edge: a view of 0..400 over
// content of -300..700 gives 300 / 600 = 0.5. Values leave 0..1 while the content is pulled past
// an end.
float ScrollRect::NormalizedPosition(int axis) {
  const Bounds v = ViewBounds(), c = ContentBounds();
  const float vMin = axis == 0 ? v.min.x : v.min.y, cMin = axis == 0 ? c.min.x : c.min.y;
  const float hidden = axis == 0 ? c.size().x - v.size().x : c.size().y - v.size().y;
  // Content that is no larger than the view has nothing to divide by, so the answer only tells to
  // which side it is shifted.
  if (hidden <= 0) return vMin > cMin ? 1.0f : 0.0f;
  return (vMin - cMin) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  RectTransform* c = content.Get();
  // A NaN written into the position would spread to each later calculation, so such values are
  // dropped.
  if (!c || !std::isfinite(value)) return;
  const Bounds v = ViewBounds(), b = ContentBounds();
  const float vMin = axis == 0 ? v.min.x : v.min.y, cMin = axis == 0 ? b.min.x : b.min.y;
  const float hidden = axis == 0 ? b.size().x - v.size().x : b.size().y - v.size().y;
  // NormalizedPosition solved for the content's edge. The value is not clamped, and the horizontal
  // and vertical switches are not consulted, so code can also move an axis that drags cannot.
  const float shift = (vMin - value * hidden) - cMin;
  if (axis == 0) c->anchoredPosition.x += shift;
  else c->anchoredPosition.y += shift;
}

float ScrollRect::horizontalNormalizedPosition() { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

int ScrollRect::pageCount() const {
  const RectTransform* c = content.Get();
  if (!c) return 0;
  int n = 0;
  // Counts just the active children, as LayoutGroup does when placing them, so page numbers follow
  // the pages shown.
  for (const Transform* child : c->transform().children()) n += child->gameObject().activeSelf() ? 1 : 0;
  return n;
}

int ScrollRect::nearestPage() {
  const int n = pageCount();
  if (n <= 1) return 0;
  // Pages lie evenly over 0..1: with five pages, position 0.3 gives 1.2 and so page 1. The clamp
  // below covers positions pulled past an end.
  const float p = std::nearbyint(horizontalNormalizedPosition() * static_cast<float>(n - 1));
  return std::clamp(static_cast<int>(p), 0, n - 1);
}

void ScrollRect::SnapToPage(int page) { GoToPage(page, false); }
void ScrollRect::JumpToPage(int page) { GoToPage(page, true); }

void ScrollRect::GoToPage(int page, bool instantly) {
  const int n = pageCount();
  // An empty content still yields page 0. The speed is cleared so that leftover inertia cannot
  // work against the new goal.
  targetPage_ = std::clamp(page, 0, std::max(0, n - 1));
  velocity = {0, 0};
  // A snap only stores its goal; OnLateUpdate moves the content and reports the page on arrival. A
  // jump does both at once.
  if (!instantly) {
    snapping_ = true;
    return;
  }
  snapping_ = false;
  SetHorizontalNormalizedPosition(n > 1 ? static_cast<float>(targetPage_) / static_cast<float>(n - 1) : 0.0f);
  if (targetPage_ != settledPage_) {
    // Stored before the call, so a listener that asks for the same page again does not set off a
    // second report.
    settledPage_ = targetPage_;
    onPageChanged.Invoke(settledPage_);
  }
}

void ScrollRect::StopMovement() {
  velocity = {0, 0};
  snapping_ = false;
}

bool ScrollRect::WantsDrag() const { return content.Get() != nullptr; }

// A press stops gliding content but leaves snapping_ alone, so a mere tap does not strand the view
// between two pages.
void ScrollRect::OnPotentialDrag(const PointerEvent&) { velocity = {0, 0}; }

void ScrollRect::OnPointerDrag(const PointerEvent& event) {
  RectTransform* c = content.Get();
  RectTransform* view = View();
  if (!c || !view) return;
  switch (event.dragPhase) {
    case DragPhase::Begin: {
      // From the press, not from where the threshold was crossed, so the content stays
      // under the finger.
      if (!view->ScreenToLocal(event.pressPosition, pointerStart_)) return;
      contentStart_ = c->anchoredPosition;
      dragging_ = true;
      snapping_ = false;
      dragStartPage_ = nearestPage();
      [[fallthrough]];
    }
    case DragPhase::Move: {
      if (!dragging_) return;
      Vec2 local;
      if (!view->ScreenToLocal(event.position, local)) return;
      // Worked out from the start of the drag, not added up move by move, so after a pull past the
      // end the content meets the finger again at the same place.
      Vec2 position = contentStart_ + (local - pointerStart_);
      if (!horizontal) position.x = c->anchoredPosition.x;
      if (!vertical) position.y = c->anchoredPosition.y;
      const Vec2 offset = CalculateOffset(position - c->anchoredPosition);
      // The full correction puts the content at its limit, then an elastic view gives part back:
      // pulled 100 past the left end of a 400-unit view, it ends about 48 past it.
      position += offset;
      if (movementType == ScrollMovement::Elastic) {
        const Bounds v = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.size().y);
      }
      SetContentPosition(position);
      return;
    }
    case DragPhase::End: EndDrag(); return;
    case DragPhase::None: return;
  }
}

void ScrollRect::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  // Without pages to snap to, the measured speed is kept and OnLateUpdate lets the content glide
  // on.
  if (!snapToPages || pageCount() <= 1) return;
  const int nearest = nearestPage();
  int target = nearest;
  // A flick that has not yet carried the view to another page still turns one page.
  if (std::fabs(velocity.x) >= flickSpeed && nearest == dragStartPage_)
    target = dragStartPage_ + (velocity.x < 0 ? 1 : -1);
  SnapToPage(target);
}

void ScrollRect::OnLateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  const float dt = engine().time().unscaledDeltaTime();
  // The first update has nothing to compare with; starting from the current position avoids a
  // false change report and a false burst of speed.
  if (!havePrevious_) {
    previous_ = c->anchoredPosition;
    havePrevious_ = true;
  }

  if (snapping_ && !dragging_) {
    velocity = {0, 0};
    const int n = pageCount();
    const float target = n > 1 ? static_cast<float>(targetPage_) / static_cast<float>(n - 1) : 0.0f;
    const float current = horizontalNormalizedPosition();
    // Covers a share of the remaining way each frame: snapSpeed 10 and a 0.02 s frame give 20
    // percent. The clamp keeps a long frame from overshooting the page.
    float next = current + (target - current) * std::clamp(snapSpeed * dt, 0.0f, 1.0f);
    if (std::fabs(next - target) < kSnapDone) {
      next = target;
      snapping_ = false;
    }
    SetHorizontalNormalizedPosition(next);
    if (!snapping_ && targetPage_ != settledPage_) {
      settledPage_ = targetPage_;
      onPageChanged.Invoke(settledPage_);
    }
  } else if (!dragging_ && dt > 0) {
    // A zero delta asks how far the content is out of bounds right now.
    const Vec2 offset = CalculateOffset({0, 0});
    if (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0) {
      Vec2 position = c->anchoredPosition;
      for (int axis = 0; axis < 2; ++axis) {
        float& p = axis == 0 ? position.x : position.y;
        float& v = axis == 0 ? velocity.x : velocity.y;
        const float off = axis == 0 ? offset.x : offset.y;
        if (movementType == ScrollMovement::Elastic && off != 0) {
          // The spring aims at the nearest allowed position and shares the axis's speed, so a
          // throw past the end slows down and returns without a jolt.
          p = SmoothDamp(p, p + off, v, elasticity, dt);
          if (std::fabs(v) < 1) v = 0;
        } else if (inertia) {
          // Raising the rate to the power dt makes the slowing independent of the frame rate: a
          // rate of 0.1 leaves a tenth of the speed after one second.
          v *= std::pow(decelerationRate, dt);
          if (std::fabs(v) < 1) v = 0;
          p += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == ScrollMovement::Clamped) position += CalculateOffset(position - c->anchoredPosition);
      SetContentPosition(position);
    }
  }

  if (dragging_ && dt > 0) {
    const Vec2 moved = (c->anchoredPosition - previous_) / dt;
    // Blends in the newest speed, 20 percent at a 0.02 s frame, so one uneven frame just before
    // the release does not decide a flick.
    velocity = Vec2::Lerp(velocity, moved, std::min(1.0f, dt * 10));
  }
  if (!(c->anchoredPosition == previous_)) onValueChanged.Invoke();
  // Taken after the listeners have run, so a position they set themselves is not reported as a new
  // change next frame.
  previous_ = c->anchoredPosition;
}

// Drops a drag or glide in progress, since its end may not arrive while disabled. An interrupted
// snap is not resumed and its page is not reported.
void ScrollRect::OnDisable() {
  dragging_ = false;
  StopMovement();
}

}  // namespace pf
