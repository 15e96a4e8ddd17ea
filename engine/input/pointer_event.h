// PointerEvent: what a behaviour's OnPointerDown/Up/Click/Drag hooks receive when the one
// pointer (first touch or mouse) presses, releases, clicks or drags on its object, on the
// interface canvas or on a collider in the world.
//
// Screen positions here are the game's screen: pixels of the game view (the letter-boxed
// viewport), origin at its bottom-left corner, y up, so "up" means the same on the screen,
// on the canvas and in the world. The raw window pixels (y down) stay inside the input
// system and the renderer.
#pragma once

#include <cstdint>

#include "engine/core/vec2.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace pf {

/// Which hook an event is delivered through.
enum class PointerEventKind : std::uint8_t { Down, Up, Click, Drag };

/// Where a drag stands. Every OnPointerDrag call carries one; a drag is always Begin,
/// zero or more Move, then End (also when the press is cancelled).
enum class DragPhase : std::uint8_t {
  None,   ///< not a drag event
  Begin,  ///< the pointer moved past the drag threshold since the press
  Move,   ///< the pointer moved while dragging
  End,    ///< the pointer was released (or lost) while dragging
};

/// Which layer of the game answered the pointer.
enum class PointerHitSource : std::uint8_t { None, Canvas, World };

/// One pointer event. Built by the input system for the duration of a call; refs may be
/// null (nothing under the pointer, or the object was destroyed meanwhile).
struct PointerEvent {
  PointerEventKind kind = PointerEventKind::Down;
  DragPhase dragPhase = DragPhase::None;

  /// Current position, game screen pixels (origin bottom-left, y up).
  Vec2 position;
  /// Movement since the previous event of this press, screen pixels. A drag's Begin
  /// carries the movement since the press, so a drag's deltas add up to its displacement.
  Vec2 delta;
  /// Where the press began, screen pixels.
  Vec2 pressPosition;
  /// `position` seen through the main camera, world units (zero without a camera).
  Vec2 worldPosition;
  /// `position` in the units of the canvas the press went to (or the first canvas),
  /// origin at the canvas centre, y up; zero when there is no canvas.
  Vec2 canvasPosition;

  /// The object that received the press (the one whose hooks get Down/Up/Click).
  Ref<GameObject> pressTarget;
  /// The object that receives this press's drag (may differ: a scroll view around a button).
  Ref<GameObject> dragTarget;
  /// The object directly under the pointer now (the graphic or collider that was hit).
  Ref<GameObject> hitObject;
  /// What the hit came from.
  PointerHitSource hitSource = PointerHitSource::None;

  /// Mouse button (0 = left / the touch).
  int button = 0;
  /// 1 for a single click, 2 for a double click (two presses within 0.3 s), and so on.
  int clickCount = 1;
  /// True while the press has turned into a drag.
  bool dragging = false;
};

}  // namespace pf
