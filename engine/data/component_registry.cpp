/*
 * Collects component, struct and enum descriptions in one process-wide state and answers lookups
 * by name or C++ type. Registrations arrive during static initialisation and are only stored; the
 * first type lookup then merges inherited fields and operations into each type and logs the
 * problems gathered so far. A later type registration clears the resolved flag, so the next lookup
 * runs the merge again. Enums have no bases and are found without that step.
 */
#include "engine/data/component_registry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/data/type_registry.h"
#include "engine/scene/transform.h"

namespace pf {

const FieldInfo* TypeDescription::FindField(std::string_view name) const {
  for (const FieldInfo& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// The registry
// ---------------------------------------------------------------------------------------

namespace {

// The two vectors own the descriptions and the maps borrow them. Each description has its own heap
// allocation, so the borrowed pointers stay valid while the vectors grow.
struct RegistryState {
  std::vector<std::unique_ptr<TypeDescription>> types;
  std::vector<std::unique_ptr<EnumDescription>> enums;
  std::map<std::string, TypeDescription*, std::less<>> byName;
  std::unordered_map<std::type_index, TypeDescription*> byType;
  std::unordered_map<std::type_index, EnumDescription*> enumsByType;
  std::vector<std::string> problems;  // found during static initialisation, logged later
  bool resolved = false;
  bool problemsLogged = false;
};

// A function-local static: registrations run during static initialisation, in an order
// across files that nobody controls.
RegistryState& State() {
  static RegistryState state;
  return state;
}

// The first registration of a name wins, and a refused description is destroyed on return. A C++
// type registered under two names is found by both, but `byType` keeps leading to the first, since
// emplace does not overwrite.
void Insert(std::unique_ptr<TypeDescription> type) {
  RegistryState& s = State();
  if (s.byName.contains(type->name())) {
    s.problems.push_back(Str("component registry: type name \"", type->name(),
                             "\" is registered twice; the second registration is ignored"));
    return;
  }
  TypeDescription* raw = type.get();
  s.byName.emplace(raw->name(), raw);
  s.byType.emplace(std::type_index(raw->type()), raw);
  s.types.push_back(std::move(type));
  s.resolved = false;
}

}  // namespace

// Takes over the fields and operations of registered bases, lazily, since a base may be
// registered in a file initialised after its derived type's.
void TypeRegistry::Resolve() {
  RegistryState& s = State();
  if (s.resolved) return;
  s.resolved = true;
  std::vector<TypeDescription*> done;
  std::vector<TypeDescription*> visiting;
  std::function<void(TypeDescription&)> resolve = [&](TypeDescription& t) {
    if (std::find(done.begin(), done.end(), &t) != done.end()) return;
    // Ends the recursion when a type lists itself, which Inherits accepts because
    // std::is_base_of_v<T, T> is true for a class.
    if (std::find(visiting.begin(), visiting.end(), &t) != visiting.end()) return;
    visiting.push_back(&t);
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    for (const auto& baseType : t.bases_) {
      auto it = s.byType.find(std::type_index(baseType.get()));
      if (it == s.byType.end()) {
        s.problems.push_back(Str("component registry: \"", t.name(), "\" inherits from a type that is not registered (",
                                 baseType.get().name(), ")"));
        continue;
      }
      // The base is completed first, so its lists already hold what it took over from its own
      // bases.
      resolve(*it->second);
      // `t.fields_` still holds only the type's own fields here. With base fields A, B and own
      // fields B, C, just A is taken over, and the result is A, B, C with the type's own B.
      for (const FieldInfo& f : it->second->fields_)
        if (!t.FindField(f.name)) fields.push_back(f);
      for (const OperationInfo& op : it->second->operations_) {
        // Overloads share a name, so the kind must match too: an own "Set" taking a bool hides the
        // base's bool version but leaves its float version callable.
        const bool hidden = std::any_of(t.operations_.begin(), t.operations_.end(), [&](const OperationInfo& own) {
          return own.name == op.name && own.kind == op.kind;
        });
        if (!hidden) operations.push_back(op);
      }
    }
    // With the bases gone, a later pass has nothing left to merge into this type.
    t.bases_.clear();
    fields.insert(fields.end(), t.fields_.begin(), t.fields_.end());
    operations.insert(operations.end(), t.operations_.begin(), t.operations_.end());
    t.fields_ = std::move(fields);
    t.operations_ = std::move(operations);
    visiting.pop_back();
    done.push_back(&t);
  };
  for (auto& t : s.types) {
    resolve(*t);
    if (t->type() == typeid(Transform)) t->create_ = nullptr;
  }
  if (!s.problemsLogged) {
    s.problemsLogged = true;
    for (const std::string& p : s.problems) Log::Error("Data", p);
  }
}

// Resolving first matters because unregistered bases are only discovered during the merge.
const std::vector<std::string>& TypeRegistry::Problems() {
  Resolve();
  return State().problems;
}

std::vector<const TypeDescription*> TypeRegistry::AllTypes() {
  Resolve();
  std::vector<const TypeDescription*> out;
  for (const auto& t : State().types) out.push_back(t.get());
  return out;
}

namespace detail {

// Returns true even for a refused duplicate; the result merely initialises the macro's static
// constant, which is what makes the call run.
bool AddTypeDescriber(TypeDescriber describe) {
  Insert(std::make_unique<TypeDescription>(describe()));
  return true;
}

bool AddEnumDescriber(EnumDescriber describe) {
  RegistryState& s = State();
  auto e = std::make_unique<EnumDescription>(describe());
  if (s.enumsByType.contains(std::type_index(e->type()))) {
    s.problems.push_back(Str("component registry: enum \"", e->name(), "\" is registered twice"));
    return true;
  }
  s.enumsByType.emplace(std::type_index(e->type()), e.get());
  s.enums.push_back(std::move(e));
  return true;
}

// The returned text belongs to the registered description, so callers may keep the pointer, as a
// RefBinding does.
const char* RegisteredNameOr(const std::type_info& type, const char* fallback) {
  if (const TypeDescription* t = FindType(type)) return t->name().c_str();
  if (const EnumDescription* e = FindEnum(type)) return e->name().c_str();
  return fallback;
}

}  // namespace detail

// The transform is registered here so every object's first component has a name; its
// values are the object's own position, rotation and scale, never a component entry.
// (TypeRegistry::Resolve takes away its factory: an object is born with its transform.)
PF_REGISTER_COMPONENT(Transform) { return Describe<Transform>("Transform"); }

const TypeDescription* FindType(std::string_view name) {
  TypeRegistry::Resolve();
  const RegistryState& s = State();
  auto it = s.byName.find(name);
  return it == s.byName.end() ? nullptr : it->second;
}

const TypeDescription* FindType(const std::type_info& type) {
  TypeRegistry::Resolve();
  const RegistryState& s = State();
  auto it = s.byType.find(std::type_index(type));
  return it == s.byType.end() ? nullptr : it->second;
}

const EnumDescription* FindEnum(const std::type_info& type) {
  const RegistryState& s = State();
  auto it = s.enumsByType.find(std::type_index(type));
  return it == s.enumsByType.end() ? nullptr : it->second;
}

// Matches the exact dynamic type: an unregistered class derived from a registered one yields the
// empty string.
const std::string& ComponentTypeName(const Component& component) {
  static const std::string kUnregistered;
  const TypeDescription* t = FindType(typeid(component));
  return t ? t->name() : kUnregistered;
}

std::unique_ptr<Component> CreateComponent(std::string_view typeName) {
  const TypeDescription* t = FindType(typeName);
  return t && t->isComponent() ? t->Create() : nullptr;
}

}  // namespace pf
