// Object and ObjectId: the base of everything a Ref<T> can point at (game objects and
// components). Each live object owns one slot of the process-wide ObjectTable; the slot's
// generation rises when the object is destroyed, so stale ids read as null instead of
// dangling. This table is the runtime's one piece of global state, like an allocator.
#pragma once

#include <cstdint>

namespace pf {

/// Identifies an object: a slot index plus that slot's generation. {0, 0} is null.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

/// Base of game objects and components. Not copyable: identity is the point.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// This object's id; stays the same for its whole life.
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

/// The table that maps ids to live objects. Only Object registers itself; Ref<T>
/// looks up. Main thread only.
class ObjectTable {
 public:
  /// The live object with this id, or null if it was destroyed (or the id is null).
  static Object* Lookup(ObjectId id);
  /// Number of live objects (for leak checks in tests).
  static std::uint32_t LiveCount();

 private:
  friend class Object;
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
};

}  // namespace pf
