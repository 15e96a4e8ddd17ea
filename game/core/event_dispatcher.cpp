/*
 * Implements the event bus as a map from event to a shared, ordered list of callbacks, with static
 * entry points that find or create the component holding it. Changing a list while a post is
 * iterating it replaces it with a copy, which is how listeners can add, remove or clear during a
 * post. Callbacks compare by identity, not by the callable they wrap, so removal works with a
 * freshly built equal callback. The first component to wake becomes the shared instance, and a
 * later one destroys its own object.
 */
#include "game/core/event_dispatcher.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pinfall {

pf::Ref<EventDispatcher> EventDispatcher::Instance;

// ---------------------------------------------------------------------------------------
// ActionCallback
// ---------------------------------------------------------------------------------------

EventDispatcher::ActionCallback EventDispatcher::ActionCallback::Of(void (*function)(const std::any&)) {
  Identity id;
  id.kind = &typeid(function);
  std::memcpy(id.method.data(), &function, sizeof function);
  return ActionCallback(id, function);
}

EventDispatcher::ActionCallback EventDispatcher::ActionCallback::Keyed(const void* owner, std::uintptr_t key,
                                                                       Function function) {
  Identity id;
  id.owner = owner;
  // A key's kind differs from that of a function or method pointer, so a key whose bytes happen to
  // match a function's address still compares unequal to it.
  id.kind = &typeid(std::uintptr_t);
  std::memcpy(id.method.data(), &key, sizeof key);
  return ActionCallback(id, std::move(function));
}

bool EventDispatcher::ActionCallback::Identity::operator==(const Identity& other) const {
  // Kinds are compared by value because one type may have several type_info objects. Both pointers
  // are dereferenced, so every factory must set kind.
  return owner == other.owner && ownerId == other.ownerId && *kind == *other.kind && method == other.method;
}

bool EventDispatcher::ActionCallback::operator==(const ActionCallback& other) const {
  return identity_ == other.identity_;
}

bool EventDispatcher::ActionCallback::OwnerAlive() const {
  // A null id counts as alive: free functions, keyed callbacks and owners outside the pf::Object
  // hierarchy can't be looked up, so they are called until removed.
  return identity_.ownerId.IsNull() || pf::ObjectTable::Lookup(identity_.ownerId) != nullptr;
}

// ---------------------------------------------------------------------------------------
// EventDispatcher
// ---------------------------------------------------------------------------------------

void EventDispatcher::OnCreate() {
  // Instance may already be this component, because LiveOrNewDispatcher can set it before OnCreate
  // runs; that case must not destroy the object.
  if (EventDispatcher* live = Instance.Get(); live && live != this) {
    gameObject().world().Destroy(gameObject());
    return;
  }
  gameObject().world().DontDestroyOnLoad(gameObject());
  Instance = this;
  pf::Log::Info("Events", "Awake EventDispatcher");
}

void EventDispatcher::OnDestroy() {
  if (Instance.Get() == this) ClearAllListener();
}

void EventDispatcher::AddListener(EventID eventID, ActionCallback callback) {
  std::shared_ptr<Listeners>& list = _listeners[eventID];
  // A use count above one means a post holds this list as its snapshot. Appending in place could
  // then reallocate the vector under its loop.
  if (!list) list = std::make_shared<Listeners>();
  else if (list.use_count() > 1) list = std::make_shared<Listeners>(*list);
  list->push_back(std::move(callback));
}

void EventDispatcher::RemoveListener(EventID eventID, const ActionCallback& callback) {
  const auto entry = _listeners.find(eventID);
  if (entry == _listeners.end()) return;
  std::shared_ptr<Listeners>& list = entry->second;
  const auto last = std::find(list->rbegin(), list->rend(), callback);
  if (last == list->rend()) return;
  // The position is kept as an index because the copy below would leave an iterator pointing into
  // the old list. base() sits one past the match: for A, B, A and callback A it is the end, so 3 -
  // 1 gives index 2.
  const auto index = static_cast<std::size_t>(std::distance(list->begin(), last.base()) - 1);
  if (list.use_count() > 1) list = std::make_shared<Listeners>(*list);
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  const auto entry = _listeners.find(eventID);
  if (entry == _listeners.end() || entry->second->empty()) return;
  // Holding a share raises the use count that AddListener and RemoveListener test, and keeps the
  // list alive if a listener clears the map.
  const std::shared_ptr<const Listeners> snapshot = entry->second;
  // Declared outside the loop because argument may refer to it for every call.
  const std::any boxedId = param.has_value() ? std::any() : std::any(eventID);
  const std::any& argument = param.has_value() ? param : boxedId;
  for (const ActionCallback& callback : *snapshot) {
    // Checked just before each call, since an earlier listener may have changed the answer. The
    // entry stays listed, so later posts warn again.
    if (!callback.OwnerAlive()) {
      pf::Log::Warning(
          "Events",
          pf::Str("a listener of ", EventIDName(eventID),
                  " belongs to a destroyed object and was skipped; remove listeners in OnDisable or OnDestroy"));
      continue;
    }
    callback(argument);
  }
}

// Unlike RemoveListener, this drops the entries too, so HasEntry turns false.
void EventDispatcher::ClearAllListener() { _listeners.clear(); }

std::size_t EventDispatcher::ListenerCount(EventID eventID) const {
  const auto entry = _listeners.find(eventID);
  return entry == _listeners.end() ? 0 : entry->second->size();
}

// ---------------------------------------------------------------------------------------
// EventDispatcherExtension
// ---------------------------------------------------------------------------------------

namespace {

EventDispatcher& LiveOrNewDispatcher() {
  if (EventDispatcher* live = EventDispatcher::Instance.Get()) return *live;
  pf::Engine* engine = pf::Engine::Current();
  PF_ASSERT(engine != nullptr, "the event bus lives in the engine's world; create a pf::Engine before using events");
  pf::World& world = engine->world();
  pf::GameObject& object = world.CreateObject("EventDispatcher");
  world.DontDestroyOnLoad(object);
  EventDispatcher& created = object.AddComponent<EventDispatcher>();
  // Inside a loader's construction scope the new component wakes later; until then it
  // is the bus all the same.
  if (!EventDispatcher::Instance) EventDispatcher::Instance = &created;
  return created;
}

}  // namespace

void EventDispatcherExtension::AddListener(EventID eventID, ActionCallback callback) {
  LiveOrNewDispatcher().AddListener(eventID, std::move(callback));
}

void EventDispatcherExtension::PostEvent(EventID eventID, const std::any& param) {
  LiveOrNewDispatcher().PostEvent(eventID, param);
}

void EventDispatcherExtension::RemoveListener(EventID eventID, const ActionCallback& callback) {
  // Without a bus there are no registrations to remove, so creating one here, perhaps during
  // shutdown, would serve nothing.
  if (EventDispatcher* live = EventDispatcher::Instance.Get()) live->RemoveListener(eventID, callback);
}

void EventDispatcherExtension::ClearAllListener() {
  if (EventDispatcher* live = EventDispatcher::Instance.Get()) live->ClearAllListener();
}

}  // namespace pinfall

// A scene may carry its own dispatcher; it then yields to the live one (see OnCreate).
PF_REGISTER_COMPONENT(pinfall::EventDispatcher) { return pf::Describe<pinfall::EventDispatcher>("EventDispatcher"); }
