/*
 * Gives each Object an id as it is constructed and resolves ids back to pointers later. The
 * constructor takes a slot, reusing the most recently freed one before growing the vector, and the
 * destructor empties it and returns it to the free list. Lookup compares the slot's generation
 * with the one in the id, so both halves must match.
 */
#include "engine/scene/object.h"

#include <vector>

#include "engine/core/assert.h"

namespace pf {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null id
  std::vector<std::uint32_t> freeSlots;
  std::uint32_t live = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

Object::Object() : id_(ObjectTable::Register(this)) {}
Object::~Object() { ObjectTable::Unregister(id_); }

ObjectId ObjectTable::Register(Object* object) {
  Table& t = TheTable();
  std::uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = object;
  ++t.live;
  return {index, t.slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
  Table& t = TheTable();
  PF_ASSERT(id.index < t.slots.size() && t.slots[id.index].generation == id.generation,
            "an object was unregistered twice; objects are destroyed only by their owner");
  Slot& slot = t.slots[id.index];
  slot.object = nullptr;
  // Slot 5 at generation 1 gave out {5, 1}. Now at 2, it rejects that id even after a new object
  // moves in as {5, 2}.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // never hand out generation 0
  t.freeSlots.push_back(id.index);
  --t.live;
}

Object* ObjectTable::Lookup(ObjectId id) {
  const Table& t = TheTable();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::uint32_t ObjectTable::LiveCount() { return TheTable().live; }

}  // namespace pf
