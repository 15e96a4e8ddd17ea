// Ref<T>: a weak reference to a game object or component that reads as null once its
// target is destroyed. Every field that points at another object is a Ref; raw pointers
// live only for the duration of a call. A routine looks its refs up again after every
// co_await, since anything may have been destroyed while it waited.
#pragma once

#include <concepts>
#include <cstddef>

#include "engine/core/assert.h"
#include "engine/scene/object.h"

namespace pf {

/// Weak, typed handle to an Object-derived T. Cheap to copy (8 bytes).
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// Refers to `target` (null stays null).
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
  Ref(T& target) : id_(static_cast<const Object&>(target).id()) {}
  /// A Ref to a derived type converts to a Ref to its base.
  template <typename U>
  requires std::derived_from<U, T> Ref(const Ref<U>& other) : id_(other.id()) {}

  /// Builds a Ref from an id known to name a T (the loader uses this after checking).
  static Ref FromId(ObjectId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

  /// The target, or null once it has been destroyed.
  T* Get() const { return static_cast<T*>(ObjectTable::Lookup(id_)); }
  T* operator->() const {
    T* p = Get();
    PF_ASSERT(p != nullptr, "dereferenced a null Ref; check it (if (ref)) before use");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  ObjectId id_;
};

}  // namespace pf
