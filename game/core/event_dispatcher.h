// EventDispatcher: the game-wide event bus. A persistent component keeps, per EventID,
// an ordered list of listeners and calls them synchronously, in registration order,
// when the event is posted. Game code goes through the static front
// EventDispatcherExtension, which creates the bus on first use, so posting never fails
// for want of one.
//
// Listeners are identified by their target object and method: the same method of the
// same object registered twice counts twice, and removing it once removes the last of
// the two. A post calls the list as it stood when the post began, so listeners may add
// or remove listeners while it runs. Listeners are not removed when their owner goes;
// owners remove their own (on disable or destroy). A listener whose owner is a scene
// object that was destroyed without removing it is skipped with a warning instead of
// being called on a dead object.
#pragma once

#include <any>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "game/core/event_id.h"

namespace pinfall {

/// The bus itself: a component on the persistent object "EventDispatcher".
class EventDispatcher final : public pf::Behaviour {
 public:
  /// A listener: a callable taking the posted argument, plus the identity (target object
  /// and method, or a caller-chosen key) that makes equal registrations compare equal.
  class ActionCallback {
   public:
    using Function = std::function<void(const std::any&)>;

    /// `method` of `owner`, called with the posted argument.
    template <typename T, typename M>
    requires std::derived_from<T, M>
    static ActionCallback Of(T& owner, void (M::*method)(const std::any&)) {
      M* target = &owner;
      return ActionCallback(IdentityOf(owner, method),
                            [target, method](const std::any& obj) { (target->*method)(obj); });
    }
    /// `method` of `owner` for listeners that do not look at the argument.
    template <typename T, typename M>
    requires std::derived_from<T, M>
    static ActionCallback Of(T& owner, void (M::*method)()) {
      M* target = &owner;
      return ActionCallback(IdentityOf(owner, method), [target, method](const std::any&) { (target->*method)(); });
    }
    /// A free function; identified by its address.
    static ActionCallback Of(void (*function)(const std::any&));
    /// Any callable, identified by (`owner`, `key`): registrations with the same pair
    /// compare equal whatever their callables.
    static ActionCallback Keyed(const void* owner, std::uintptr_t key, Function function);

    /// Same target and method (or same key).
    bool operator==(const ActionCallback& other) const;
    /// Calls the listener.
    void operator()(const std::any& obj) const { function_(obj); }
    /// False once the owner, if it is a scene object or component, has been destroyed.
    bool OwnerAlive() const;

   private:
    static constexpr std::size_t kMethodBytes = 32;
    struct Identity {
      const void* owner = nullptr;
      pf::ObjectId ownerId;                  // null unless the owner is a pf::Object
      const std::type_info* kind = nullptr;  // type of the method pointer or function
      std::array<unsigned char, kMethodBytes> method{};
      bool operator==(const Identity& other) const;
    };

    template <typename T, typename P>
    static Identity IdentityOf(T& owner, P method) {
      static_assert(sizeof(P) <= kMethodBytes, "member function pointers of this size are not supported");
      Identity id;
      if constexpr (std::is_polymorphic_v<T>) id.owner = dynamic_cast<const void*>(&owner);
      else id.owner = &owner;
      if constexpr (std::is_base_of_v<pf::Object, T>) id.ownerId = static_cast<const pf::Object&>(owner).id();
      id.kind = &typeid(P);
      std::memcpy(id.method.data(), &method, sizeof(P));
      return id;
    }

    ActionCallback(Identity identity, Function function) : identity_(identity), function_(std::move(function)) {}

    Identity identity_;
    Function function_;
  };

  /// The live dispatcher; reads null before the first one is created and after it is gone.
  static pf::Ref<EventDispatcher> Instance;

  /// Appends `callback` to the list of `eventID`, creating the entry if needed.
  void AddListener(EventID eventID, ActionCallback callback);
  /// Removes the last registration equal to `callback`; the entry stays, maybe empty.
  void RemoveListener(EventID eventID, const ActionCallback& callback);
  /// Calls every listener of `eventID` in registration order with `param`, or with the
  /// EventID itself when `param` is empty. A listener's exception reaches the caller and
  /// the listeners after it are not called.
  void PostEvent(EventID eventID, const std::any& param = {});
  /// Forgets every listener of every event.
  void ClearAllListener();

  /// Number of registrations of `eventID` (0 when there is no entry).
  std::size_t ListenerCount(EventID eventID) const;
  /// True when the map holds an entry for `eventID`, even an empty one.
  bool HasEntry(EventID eventID) const { return _listeners.contains(eventID); }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  using Listeners = std::vector<ActionCallback>;
  // Lists are shared with posts in progress and copied before a change while one runs,
  // so a post sees the list as it began and a post allocates nothing.
  std::map<EventID, std::shared_ptr<Listeners>> _listeners;
};

/// The static front through which all game code reaches the bus.
class EventDispatcherExtension {
 public:
  EventDispatcherExtension() = delete;
  using ActionCallback = EventDispatcher::ActionCallback;

  /// Registers on the live dispatcher, creating the persistent "EventDispatcher" object
  /// first when there is none.
  static void AddListener(EventID eventID, ActionCallback callback);
  /// Posts on the live dispatcher, creating it first when there is none.
  static void PostEvent(EventID eventID, const std::any& param = {});
  /// Forwards to the live dispatcher; does nothing (and creates none) when there is none.
  static void RemoveListener(EventID eventID, const ActionCallback& callback);
  static void ClearAllListener();
};

}  // namespace pinfall
