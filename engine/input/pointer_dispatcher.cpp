/*
 * Turns the presses, moves and releases of one pointer into events on game objects. Down fixes the
 * press target and drag target, Move may turn the press into a drag, and Up ends it and decides
 * whether it was a click. Each raycasts anew, builds events with MakeEvent from the shared press
 * state, and hands them to Deliver. Hooks run inside Deliver and may query this object, so state
 * is generally updated before delivery, and the order of those updates matters.
 */
#include "engine/input/pointer_dispatcher.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"
#include "engine/time/engine.h"

namespace pf {
namespace {

// Two clicks on the same target closer than this count as a double click.
constexpr double kDoubleClickSeconds = 0.3;

// Pending destruction is tested because destroys are deferred: a dying behaviour is still in the
// component list but must hear nothing more.
bool TakesPointer(const Component& c) {
  const auto* b = dynamic_cast<const Behaviour*>(&c);
  return b && b->isActiveAndEnabled() && !b->IsPendingDestroy() && !dynamic_cast<const PointerTransparent*>(b);
}

bool HasReceiver(const GameObject& object) {
  for (const auto& c : object.components())
    if (TakesPointer(*c)) return true;
  return false;
}

// A DragReceiver can decline through WantsDrag, in which case the search in DragReceiverOf goes on
// to the parent.
bool HasDragReceiver(const GameObject& object) {
  for (const auto& c : object.components()) {
    const auto* b = dynamic_cast<const Behaviour*>(c.get());
    if (!b || !b->isActiveAndEnabled() || b->IsPendingDestroy()) continue;
    const auto* d = dynamic_cast<const DragReceiver*>(b);
    if (d && d->WantsDrag()) return true;
  }
  return false;
}

}  // namespace

GameObject* PointerDispatcher::ReceiverOf(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (HasReceiver(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// The search starts at the hit and not at the receiver, so a drag receiver lying below the
// receiver is found first.
GameObject* PointerDispatcher::DragReceiverOf(GameObject* hit, GameObject* receiver) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (HasDragReceiver(t->gameObject())) return &t->gameObject();
  return receiver;
}

bool PointerDispatcher::IsPressedOver(const GameObject& object) const {
  return pressed_ && overPressTarget_ && pressTarget_.Get() == &object;
}

// Reads the press state as it stands at the call. Callers must therefore build an event before
// they move lastPosition_, or its delta would be zero.
PointerEvent PointerDispatcher::MakeEvent(PointerEventKind kind, Vec2 screen, GameObject* hit,
                                          PointerHitSource source) const {
  PointerEvent e;
  e.kind = kind;
  e.position = screen;
  e.delta = screen - lastPosition_;
  e.pressPosition = pressPosition_;
  e.worldPosition = input_.ScreenToWorld(screen);
  e.canvasPosition = input_.ScreenToCanvas(screen);
  e.pressTarget = pressTarget_;
  e.dragTarget = dragTarget_;
  e.hitObject = hit;
  e.hitSource = source;
  // clickCount_ is 0 until the first click, but events count from 1.
  e.clickCount = clickCount_ > 0 ? clickCount_ : 1;
  e.dragging = dragging_;
  return e;
}

// Components may be added by a hook while we walk (the vector may grow), so index each
// time; destroys are deferred, so nothing disappears under us.
void PointerDispatcher::Deliver(GameObject* target, const PointerEvent& event) {
  if (!target || target->IsPendingDestroy()) return;
  const auto& components = target->components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!TakesPointer(*c)) continue;
    auto* b = static_cast<Behaviour*>(c);
    switch (event.kind) {
      case PointerEventKind::Down: b->OnPointerDown(event); break;
      case PointerEventKind::Up: b->OnPointerUp(event); break;
      case PointerEventKind::Click: b->OnPointerClick(event); break;
      case PointerEventKind::Drag: b->OnPointerDrag(event); break;
    }
  }
}

void PointerDispatcher::Down(Vec2 screen) {
  // Ends the old press at its last known position, so its target still gets its Up before a new
  // press replaces the targets.
  if (pressed_) Up(current_);  // a release the platform never reported
  const PointerHit hit = input_.Raycast(screen);
  lastSource_ = hit.source;
  pressed_ = true;
  dragging_ = false;
  current_ = screen;
  pressPosition_ = screen;
  lastPosition_ = screen;
  GameObject* receiver = ReceiverOf(hit.object);
  GameObject* dragReceiver = DragReceiverOf(hit.object, receiver);
  pressTarget_ = receiver;
  dragTarget_ = dragReceiver;
  eligibleForClick_ = receiver != nullptr;
  overPressTarget_ = receiver != nullptr;

  PointerEvent e = MakeEvent(PointerEventKind::Down, screen, hit.object, hit.source);
  if (dragReceiver)
    for (const auto& c : dragReceiver->components())
      if (auto* d = dynamic_cast<DragReceiver*>(c.get()); d && TakesPointer(*c)) d->OnPotentialDrag(e);
  Deliver(receiver, e);
}

void PointerDispatcher::Move(Vec2 screen) {
  if (!pressed_) return;
  current_ = screen;
  const PointerHit hit = input_.Raycast(screen);
  lastSource_ = hit.source;
  // The null test matters: with no press target, a move over empty space would otherwise compare
  // null with null and count as over it.
  overPressTarget_ = pressTarget_ && ReceiverOf(hit.object) == pressTarget_.Get();

  // With a threshold of 10, a press at (100, 100) and a move to (106, 108) is exactly 10 pixels
  // away and begins a drag with delta (6, 8).
  if (!dragging_ && dragTarget_ && (screen - pressPosition_).Length() >= input_.dragThreshold) {
    dragging_ = true;
    if (pressTarget_.Get() != dragTarget_.Get()) {
      // The press becomes the scroll view's drag: the button lets go and will not click.
      PointerEvent up = MakeEvent(PointerEventKind::Up, screen, hit.object, hit.source);
      GameObject* released = pressTarget_.Get();
      // The press is let go before its Up is delivered, so a hook that asks for pressTarget() or
      // IsPressedOver already sees it released.
      pressTarget_.Reset();
      eligibleForClick_ = false;
      overPressTarget_ = false;
      up.pressTarget = released;
      Deliver(released, up);
    }
    PointerEvent begin = MakeEvent(PointerEventKind::Drag, screen, hit.object, hit.source);
    begin.dragPhase = DragPhase::Begin;
    lastPosition_ = screen;
    Deliver(dragTarget_.Get(), begin);
    return;
  }
  if (dragging_) {
    PointerEvent move = MakeEvent(PointerEventKind::Drag, screen, hit.object, hit.source);
    move.dragPhase = DragPhase::Move;
    lastPosition_ = screen;
    Deliver(dragTarget_.Get(), move);
  }
  // Before the drag begins the last position stays at the press, so the first drag delta
  // carries the whole way from the press and the deltas add up to the displacement.
}

void PointerDispatcher::Up(Vec2 screen) {
  if (!pressed_) return;
  current_ = screen;
  const PointerHit hit = input_.Raycast(screen);
  lastSource_ = hit.source;
  GameObject* pressTarget = pressTarget_.Get();
  // Decided before any hook runs, so what the Up hook changes cannot alter it. A drag taken by the
  // press target itself leaves the click possible.
  const bool click = eligibleForClick_ && pressTarget && ReceiverOf(hit.object) == pressTarget;
  if (click) {
    const double now = input_.engine().time().unscaledTime;
    // The gap is measured between releases that clicked. Clicks on one target at 1.0, 1.2 and 1.4
    // seconds count 1, 2 and 3; a next one at 1.8 starts again at 1.
    const bool repeat = lastClickTarget_.Get() == pressTarget && now - lastClickTime_ < kDoubleClickSeconds;
    clickCount_ = repeat ? clickCount_ + 1 : 1;
    lastClickTime_ = now;
    lastClickTarget_ = pressTarget;
  }

  // Built after the count is updated, so the Up and its Click carry the same clickCount.
  const PointerEvent up = MakeEvent(PointerEventKind::Up, screen, hit.object, hit.source);
  pressed_ = false;
  overPressTarget_ = false;
  Deliver(pressTarget, up);
  // The target is read again because the Up hook may have destroyed it; Deliver ignores a null or
  // dying target.
  if (click) Deliver(pressTarget_.Get(), MakeEvent(PointerEventKind::Click, screen, hit.object, hit.source));
  if (dragging_) {
    PointerEvent end = MakeEvent(PointerEventKind::Drag, screen, hit.object, hit.source);
    end.dragPhase = DragPhase::End;
    // MakeEvent copied dragging_ while it was still true. The End event must report the drag as
    // over, and dragging_ is cleared before delivery so dragTarget() agrees.
    end.dragging = false;
    dragging_ = false;
    Deliver(dragTarget_.Get(), end);
  }
  // The targets are cleared last because the Click and End events above still read them.
  lastPosition_ = screen;
  pressTarget_.Reset();
  dragTarget_.Reset();
  eligibleForClick_ = false;
}

}  // namespace pf
