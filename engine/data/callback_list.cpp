#include "engine/data/callback_list.h"

#include "engine/data/component_registry.h"

namespace pf {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Int: return "an integer";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a string";
    case ArgKind::FloatBool: return "a number and a bool";
    case ArgKind::Collider: return "a collider";
    case ArgKind::ColliderPair: return "two colliders";
  }
  return "?";
}

void CallbackListBase::InvokePersistent(const CallValue& dynamicValue) const {
  // By index: an operation may add entries to this very list (a loader building from a
  // callback), and those wait for the next Invoke.
  const std::size_t count = persistent_.size();
  for (std::size_t i = 0; i < count && i < persistent_.size(); ++i) {
    const PersistentCall& call = persistent_[i];
    Object* target = ObjectTable::Lookup(call.target);
    if (!target || !call.operation) continue;
    if (call.dynamic) {
      call.operation->call(*target, dynamicValue);
    } else {
      CallValue value = call.staticValue;
      value.s = &call.staticString;
      call.operation->call(*target, value);
    }
  }
}

}  // namespace pf
