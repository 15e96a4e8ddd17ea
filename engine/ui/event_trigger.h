// EventTrigger: a list of pointer events and what each one calls, for objects that have
// no behaviour of their own to react: the move buttons (press = walk, release = stop), a
// canvas steering wheel. Scene files wire the lists; code adds listeners that receive the
// whole PointerEvent. With drag entries it takes the drags of presses on it (and below).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/data/callback_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"

namespace pf {

/// The events an EventTrigger answers.
enum class EventTriggerType : std::uint8_t { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

/// Pointer events to callback lists.
class EventTrigger : public Behaviour, public DragReceiver {
 public:
  /// Scene-wired lists, one per event.
  CallbackList<> pointerDown;
  /// The pointer was released after pressing this object.
  CallbackList<> pointerUp;
  /// The pointer went down and up on this object.
  CallbackList<> pointerClick;
  /// A drag of a press on this object began.
  CallbackList<> beginDrag;
  /// The drag moved (also at its beginning).
  CallbackList<> drag;
  /// The drag ended with the release.
  CallbackList<> endDrag;

  /// A listener from code, called after the event's scene list, in the order added.
  using Listener = std::function<void(const PointerEvent&)>;
  /// Adds `listener` for `type`; an empty function is ignored.
  void AddListener(EventTriggerType type, Listener listener);
  /// Removes the listeners added from code (the scene lists stay).
  void RemoveAllListeners();

  bool WantsDrag() const override;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;

 private:
  void Fire(EventTriggerType type, const CallbackList<>& list, const PointerEvent& event);
  std::vector<std::pair<EventTriggerType, std::unique_ptr<Listener>>> listeners_;
  // Listeners removed while one of them runs; freed when the event is over.
  std::vector<std::unique_ptr<Listener>> retired_;
  int firing_ = 0;
};

}  // namespace pf
