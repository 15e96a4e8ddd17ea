// PointerDispatcher: the press, click and drag rules of the one pointer, used by Input.
//   - Down: the raycasters say what is under the pointer; its receiver (the nearest object
//     from the hit upwards with a behaviour that is not PointerTransparent; the engine's
//     own parts, such as colliders, bodies, renderers, cameras, audio sources and
//     animators, carry that mark) gets OnPointerDown and becomes the press target. Nothing hit: nobody hears of the
//     press.
//   - Up: the press target gets OnPointerUp wherever the pointer is; then OnPointerClick
//     when the release is over the same receiver (a child of a button counts as the
//     button) and the press was not handed to a drag elsewhere.
//   - Drag: once the pointer has moved `Input::dragThreshold` pixels from the press, the
//     drag receiver (the nearest DragReceiver from the hit upwards, else the press target)
//     gets OnPointerDrag Begin, then Move for every movement, then End at the release.
//     When the drag receiver is not the press target (a scroll view around a button), the
//     press target gets OnPointerUp at the drag's start and will not click.
// Every receiver's active, enabled behaviours get the event, in component order.
#pragma once

#include "engine/core/vec2.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace pf {

class Input;

/// Press state of the pointer and event delivery. Owned by Input.
class PointerDispatcher {
 public:
  /// Raycasts and converts through `input`, which owns this dispatcher.
  explicit PointerDispatcher(Input& input) : input_(input) {}

  /// The pointer went down at a game screen position.
  void Down(Vec2 screen);
  /// The pointer moved (ignored unless pressed).
  void Move(Vec2 screen);
  /// The pointer went up (ignored unless pressed).
  void Up(Vec2 screen);

  /// The object holding the press (null when none, or handed to a drag elsewhere).
  GameObject* pressTarget() const { return pressTarget_.Get(); }
  /// The object taking the current drag, or null.
  GameObject* dragTarget() const { return dragging_ ? dragTarget_.Get() : nullptr; }
  /// True while `object` holds the press and the pointer is over it.
  bool IsPressedOver(const GameObject& object) const;
  /// What the last raycast (at a down, a move while pressed or an up) hit.
  PointerHitSource lastHitSource() const { return lastSource_; }

  /// The object that receives the pointer events of a hit on `hit`, or null.
  static GameObject* ReceiverOf(GameObject* hit);
  /// The object that takes the drags of a press on `hit` whose receiver is `receiver`.
  static GameObject* DragReceiverOf(GameObject* hit, GameObject* receiver);

 private:
  PointerEvent MakeEvent(PointerEventKind kind, Vec2 screen, GameObject* hit, PointerHitSource source) const;
  void Deliver(GameObject* target, const PointerEvent& event);

  Input& input_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  bool overPressTarget_ = false;
  Ref<GameObject> pressTarget_;
  Ref<GameObject> dragTarget_;
  Vec2 pressPosition_;
  Vec2 lastPosition_;  // where the previous event of this press was, for deltas
  Vec2 current_;
  PointerHitSource lastSource_ = PointerHitSource::None;
  // Double-click tracking.
  Ref<GameObject> lastClickTarget_;
  double lastClickTime_ = -1e9;
  int clickCount_ = 0;
};

}  // namespace pf
