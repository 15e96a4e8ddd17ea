// Pointer routing marks. When the pointer hits a graphic or a collider, its events go to
// the nearest object, from the hit one up through its parents, that carries a behaviour
// wanting pointer events; a drag goes to the nearest such object that wants drags. Two
// small interfaces let a component say which it is:
//   - PointerTransparent: images, labels, canvases and groups never take pointer events
//     themselves, so a press on a button's label reaches the button; nor do the parts
//     that only simulate or show an object (colliders, bodies, joints, renderers, cameras,
//     audio sources, animators), so a touch on a lever's handle reaches the lever. A new
//     engine component of that kind carries the mark too;
//   - DragReceiver: scroll views and event lists take the drags that start on the
//     buttons inside them (a press that turns into such a drag does not click).
// An object without a DragReceiver anywhere above the hit drags itself.
#pragma once

namespace pf {

struct PointerEvent;

/// Marks a behaviour that never receives pointer events; the event passes to its parent.
class PointerTransparent {
 public:
  virtual ~PointerTransparent() = default;
};

/// Marks a behaviour that takes the drags of the pointer pressed on it or on anything
/// below it.
class DragReceiver {
 public:
  virtual ~DragReceiver() = default;
  /// Whether this component takes drags right now (a scroll view always; an event list
  /// only with drag entries).
  virtual bool WantsDrag() const = 0;
  /// The pointer went down on this object or below it: a drag may follow. A moving scroll
  /// view stops here, as a finger landing on it would.
  virtual void OnPotentialDrag(const PointerEvent& event) {}
};

}  // namespace pf
