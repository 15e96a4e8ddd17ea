/*
 * Turns pointer callbacks into calls on scene lists and on listeners added from code. The pointer
 * methods all go through Fire, which invokes the scene list first and then the matching listeners.
 * A listener may add or remove listeners while it runs, so Fire, RemoveAllListeners, firing_ and
 * retired_ together keep the running function alive.
 */
#include "engine/ui/event_trigger.h"

#include "engine/data/component_registry.h"
#include "engine/input/pointer_event.h"

namespace pf {

PF_REGISTER_COMPONENT(EventTrigger) {
  return pf::Describe<EventTrigger>("EventTrigger")
      .Field("pointerDown", &EventTrigger::pointerDown)
      .Field("pointerUp", &EventTrigger::pointerUp)
      .Field("pointerClick", &EventTrigger::pointerClick)
      .Field("beginDrag", &EventTrigger::beginDrag)
      .Field("drag", &EventTrigger::drag)
      .Field("endDrag", &EventTrigger::endDrag);
}

// Each listener has its own heap allocation, so growth of the vector moves pointers and not a
// function that is running.
void EventTrigger::AddListener(EventTriggerType type, Listener listener) {
  if (listener) listeners_.emplace_back(type, std::make_unique<Listener>(std::move(listener)));
}

// During an event the functions are parked in retired_, because destroying the running one would
// free its captures under it.
void EventTrigger::RemoveAllListeners() {
  if (firing_ > 0)
    for (auto& entry : listeners_) retired_.push_back(std::move(entry.second));
  listeners_.clear();
}

// One scene entry or listener for any of the three drag events is enough to claim drags.
bool EventTrigger::WantsDrag() const {
  if (!beginDrag.empty() || !drag.empty() || !endDrag.empty()) return true;
  for (const auto& [type, fn] : listeners_)
    if (type == EventTriggerType::BeginDrag || type == EventTriggerType::Drag || type == EventTriggerType::EndDrag)
      return true;
  return false;
}

// Listeners added while the event runs wait for the next one; the vector may grow or be
// emptied, so index rather than iterate.
void EventTrigger::Fire(EventTriggerType type, const CallbackList<>& list, const PointerEvent& event) {
  list.Invoke();
  ++firing_;
  // The count is fixed before the loop: with three listeners, a fourth appended by the second sits
  // at index 3 and is not reached. The size test covers a vector emptied meanwhile.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count && i < listeners_.size(); ++i)
    if (listeners_[i].first == type && listeners_[i].second) (*listeners_[i].second)(event);
  // A listener can set off another event on this trigger, so only the outermost Fire frees the
  // retired functions.
  if (--firing_ == 0) retired_.clear();
}

void EventTrigger::OnPointerDown(const PointerEvent& e) { Fire(EventTriggerType::PointerDown, pointerDown, e); }
void EventTrigger::OnPointerUp(const PointerEvent& e) { Fire(EventTriggerType::PointerUp, pointerUp, e); }
void EventTrigger::OnPointerClick(const PointerEvent& e) { Fire(EventTriggerType::PointerClick, pointerClick, e); }

void EventTrigger::OnPointerDrag(const PointerEvent& e) {
  switch (e.dragPhase) {
    case DragPhase::Begin:
      Fire(EventTriggerType::BeginDrag, beginDrag, e);
      // The movement that started the drag is also the drag's first step.
      Fire(EventTriggerType::Drag, drag, e);
      break;
    case DragPhase::Move: Fire(EventTriggerType::Drag, drag, e); break;
    case DragPhase::End: Fire(EventTriggerType::EndDrag, endDrag, e); break;
    case DragPhase::None: break;
  }
}

}  // namespace pf
