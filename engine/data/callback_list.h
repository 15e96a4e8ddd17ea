// CallbackList<Args...>: a list of calls that a control announces through (a button's
// click, a switch's new state, a slider's fraction). Entries come from two places:
//   - the scene file: each names a target object and one of its registered operations,
//     called with the list's own value (dynamic) or with a value stored in the entry
//     (static); the loader resolves and checks them before the scene is built;
//   - code: AddListener(std::function), as the interface's buttons do.
// Invoke calls the scene entries in file order, then the code listeners in the order
// they were added. A target destroyed since loading is skipped. Invoking never
// allocates, and listeners may add or remove listeners while the list is invoked (the
// change applies from the next Invoke).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/object.h"

namespace pf {

class Collider2D;
struct OperationInfo;

/// The kind of value a callback list carries, or an operation takes. Collider and
/// ColliderPair come only from code (a contact relay passes the collider that arrived, a
/// fluid emitter its particle's collider and the other one); a scene entry cannot give
/// them as a static value.
enum class ArgKind : std::uint8_t { None, Bool, Int, Float, String, FloatBool, Collider, ColliderPair };

/// Text for messages: "nothing", "a bool", "a number"...
const char* ArgKindName(ArgKind kind);

/// The argument pack of a type-erased call. Only the members the kind names are used;
/// `s` borrows a string and `c1`, `c2` borrow colliders for the duration of the call.
struct CallValue {
  float f = 0.0f;
  int i = 0;
  bool b = false;
  const std::string* s = nullptr;
  Collider2D* c1 = nullptr;
  Collider2D* c2 = nullptr;
};

/// The ArgKind of a parameter list (after removing references and const). Other
/// parameter lists do not compile.
template <typename... Args>
struct ArgKindOf {
  static_assert(sizeof...(Args) == 0 && sizeof...(Args) != 0,
                "callback arguments must be (), (bool), (int), (float), (std::string), (float, bool), "
                "(Collider2D&) or (Collider2D&, Collider2D&)");
};
template <>
struct ArgKindOf<> {
  static constexpr ArgKind value = ArgKind::None;
};
template <>
struct ArgKindOf<bool> {
  static constexpr ArgKind value = ArgKind::Bool;
};
template <>
struct ArgKindOf<int> {
  static constexpr ArgKind value = ArgKind::Int;
};
template <>
struct ArgKindOf<float> {
  static constexpr ArgKind value = ArgKind::Float;
};
template <>
struct ArgKindOf<std::string> {
  static constexpr ArgKind value = ArgKind::String;
};
template <>
struct ArgKindOf<float, bool> {
  static constexpr ArgKind value = ArgKind::FloatBool;
};
template <>
struct ArgKindOf<Collider2D> {
  static constexpr ArgKind value = ArgKind::Collider;
};
template <>
struct ArgKindOf<Collider2D, Collider2D> {
  static constexpr ArgKind value = ArgKind::ColliderPair;
};

namespace detail {
inline void Pack(CallValue&) {}
inline void Pack(CallValue& v, bool b) { v.b = b; }
inline void Pack(CallValue& v, int i) { v.i = i; }
inline void Pack(CallValue& v, float f) { v.f = f; }
inline void Pack(CallValue& v, const std::string& s) { v.s = &s; }
inline void Pack(CallValue& v, float f, bool b) {
  v.f = f;
  v.b = b;
}
inline void Pack(CallValue& v, Collider2D& c) { v.c1 = &c; }
inline void Pack(CallValue& v, Collider2D& a, Collider2D& b) {
  v.c1 = &a;
  v.c2 = &b;
}
}  // namespace detail

/// One entry read from a scene file. Built by the loader; game code only invokes.
struct PersistentCall {
  /// The component (or game object) the operation runs on.
  ObjectId target;
  /// The registered operation; owned by the registry, lives for the whole process.
  const OperationInfo* operation = nullptr;
  /// True: the operation receives the list's own value. False: `staticValue`.
  bool dynamic = false;
  CallValue staticValue;  // its `s` is unused; see staticString
  std::string staticString;
};

/// The part of a callback list that does not depend on its argument types: the scene
/// entries. The loader fills it through this base.
class CallbackListBase {
 public:
  /// The kind of value this list carries.
  ArgKind kind() const { return kind_; }
  /// Entries that came from the scene file, in file order.
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
  /// Adds a resolved entry (the loader's path; the entry must suit this list's kind).
  void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
  /// Removes the scene entries (a loader replacing the list's value).
  void ClearPersistentCalls() { persistent_.clear(); }

 protected:
  explicit CallbackListBase(ArgKind kind) : kind_(kind) {}
  /// Calls every scene entry whose target still lives.
  void InvokePersistent(const CallValue& dynamicValue) const;

 private:
  ArgKind kind_;
  std::vector<PersistentCall> persistent_;
};

/// A list of calls invoked with `Args...`: nothing, bool, int, float, std::string,
/// (float, bool), Collider2D& or (Collider2D&, Collider2D&).
template <typename... Args>
class CallbackList : public CallbackListBase {
 public:
  /// A listener added from code.
  using Listener = std::function<void(const Args&...)>;

  /// An empty list; the loader or AddListener fill it.
  CallbackList() : CallbackListBase(ArgKindOf<std::remove_cvref_t<Args>...>::value) {}
  /// Copies carry the scene entries and copies of the code listeners.
  CallbackList(const CallbackList& other) : CallbackListBase(other) { CopyListeners(other); }
  CallbackList& operator=(const CallbackList& other) {
    if (this != &other) {
      CallbackListBase::operator=(other);
      RemoveAllListeners();
      CopyListeners(other);
    }
    return *this;
  }
  CallbackList(CallbackList&&) noexcept = default;
  CallbackList& operator=(CallbackList&&) noexcept = default;
  ~CallbackList() = default;

  /// Adds a listener from code; it runs after the scene entries, in the order added.
  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::make_unique<Listener>(std::move(listener)));
  }
  /// Removes the listeners added from code. The scene file's entries stay.
  void RemoveAllListeners() {
    // A listener running right now must survive its own removal until Invoke returns.
    if (invoking_ > 0)
      for (auto& l : listeners_) retired_.push_back(std::move(l));
    listeners_.clear();
  }
  /// Number of listeners added from code.
  std::size_t listenerCount() const { return listeners_.size(); }
  /// True when neither scene entries nor code listeners are present.
  bool empty() const { return listeners_.empty() && persistentCalls().empty(); }

  /// Calls every scene entry, then every code listener. Does not allocate.
  void Invoke(const Args&... args) const {
    CallValue value;
    detail::Pack(value, args...);
    ++invoking_;
    InvokePersistent(value);
    // Listeners added meanwhile wait for the next Invoke; removed ones are skipped.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
      const Listener* listener = listeners_[i].get();
      if (listener) (*listener)(args...);
    }
    if (--invoking_ == 0) retired_.clear();
  }

 private:
  void CopyListeners(const CallbackList& other) {
    for (const auto& l : other.listeners_)
      if (l) listeners_.push_back(std::make_unique<Listener>(*l));
  }

  std::vector<std::unique_ptr<Listener>> listeners_;
  mutable std::vector<std::unique_ptr<Listener>> retired_;
  mutable int invoking_ = 0;
};

}  // namespace pf
