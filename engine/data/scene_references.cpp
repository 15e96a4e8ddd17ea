// The resolving stage of the scene loader: every reference and callback entry of a
// planned file is matched to its target object, component and operation, so building
// only fills slots.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_plan.h"
#include "engine/scene/game_object.h"

namespace pf::scene_detail {

namespace {

// The object a reference names among `scope`'s objects: an id, or a path whose first
// part is an id or a root's name. -1 when nothing matches.
int FindTarget(const ScenePlan& plan, const Scope& scope, std::string_view text) {
  // The whole text is tried as an id first. The planner refuses ids with a slash, so a path falls
  // through to the steps below.
  if (auto it = scope.ids.find(text); it != scope.ids.end()) return it->second;
  const auto slash = text.find('/');
  const std::string_view head = text.substr(0, slash);
  int at = -1;
  // For "Popup/Buttons/Ok" the head is "Popup": an id wins over a root's name, and among roots the
  // first match is taken. Objects that are not roots can start a path only by their id.
  if (auto it = scope.ids.find(head); it != scope.ids.end()) {
    at = it->second;
  } else {
    for (int root : scope.roots) {
      const PlannedObject& o = plan.objects[static_cast<std::size_t>(root)];
      if (o.name == head || o.fileName == head) {
        at = root;
        break;
      }
    }
  }
  // Without a slash the head was the entire text, so the result stands as it is, found or not.
  if (at < 0 || slash == std::string_view::npos) return at;
  std::string_view rest = text.substr(slash + 1);
  // Below the head, parts are matched against child names only, not ids. Either the current name
  // or the one from the file will do, so a renamed template child is still found.
  while (!rest.empty() && at >= 0) {
    const auto next = rest.find('/');
    const std::string_view part = rest.substr(0, next);
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    int found = -1;
    for (int child : plan.objects[static_cast<std::size_t>(at)].children) {
      const PlannedObject& c = plan.objects[static_cast<std::size_t>(child)];
      if (c.name == part || c.fileName == part) {
        found = child;
        break;
      }
    }
    at = found;
  }
  return at;
}

// The operation that belongs to the game object itself and not to a component. It is static
// because planned calls keep a pointer to it.
const OperationInfo& GameObjectSetActive() {
  static const OperationInfo op{"GameObject", "SetActive", ArgKind::Bool, [](Object& target, const CallValue& v) {
                                  // The cast holds because this operation is only ever paired with
                                  // component -1, meaning that the target is the object.
                                  static_cast<GameObject&>(target).SetActive(v.b);
                                }};
  return op;
}

}  // namespace

// Matches each noted reference to an object index and, if needed, a component index. A failed one
// is reported and skipped, so plan.refs holds only resolved entries.
void ResolveRefs(ScenePlan& plan) {
  for (const PendingRef& ref : plan.pendingRefs) {
    const int target = FindTarget(plan, *ref.scope, ref.target);
    if (target < 0) {
      plan.Error(Str(ref.where, ": no object with id or path ", Quote(ref.target), " in ", ref.scope->file));
      continue;
    }
    RefFixup fix{ref.slot, ref.binding, target, -1};
    if (ref.binding.kind == RefKind::Component) {
      const auto& components = plan.objects[static_cast<std::size_t>(target)].components;
      // The first component that fits is used; if that is the third in the list, fix.component
      // becomes 2. For a reference to the object itself it stays -1.
      for (std::size_t i = 0; i < components.size(); ++i)
        if (ref.binding.matches(*components[i].raw)) {
          fix.component = static_cast<int>(i);
          break;
        }
      if (fix.component < 0) {
        plan.Error(Str(ref.where, ": object ", Quote(ref.target), " has no ", ref.binding.expected, " component"));
        continue;
      }
    }
    plan.refs.push_back(fix);
  }
}

namespace {

// One place where the named operation was found. Its overloads share the name and differ in the
// kind of argument they take.
struct Candidate {
  int component = -1;  // -1: the game object itself
  std::string typeName;
  std::vector<const OperationInfo*> overloads;
};

std::string KindList(const std::vector<const OperationInfo*>& overloads) {
  std::string out;
  for (const OperationInfo* op : overloads) out += Str(out.empty() ? "" : " or ", ArgKindName(op->kind));
  return out;
}

// Resolves one callback entry: target object, then the component offering the operation, then the
// overload that fits the argument. Any failure along the way is reported and returns before the
// call is added to the plan.
void ResolveCallEntry(ScenePlan& plan, const PendingCalls& pending, std::size_t index) {
  const Json& entry = (*pending.entries)[index];
  const std::string where = Str(pending.where, ", field ", Quote(Str(pending.path, "[", index, "]")));
  if (!entry.is_object()) {
    plan.Error(Str(where,
                   ": expected {\"target\": id or path, \"call\": \"Component.Operation\", \"arg\": value}, got ",
                   Describe(entry)));
    return;
  }
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
      plan.Error(Str(where, ": unknown key ", Quote(it.key()), " (an entry has \"target\", \"call\" and \"arg\")"));
  auto targetIt = entry.find("target");
  auto callIt = entry.find("call");
  if (targetIt == entry.end() || !targetIt->is_string() || targetIt->get_ref<const std::string&>().empty()) {
    plan.Error(Str(where, ", \"target\": expected an object id or path"));
    return;
  }
  if (callIt == entry.end() || !callIt->is_string() || callIt->get_ref<const std::string&>().empty()) {
    plan.Error(Str(where, ", \"call\": expected \"Component.Operation\" or \"Operation\""));
    return;
  }
  const std::string& targetText = targetIt->get_ref<const std::string&>();
  const std::string& callText = callIt->get_ref<const std::string&>();
  const int target = FindTarget(plan, *pending.scope, targetText);
  if (target < 0) {
    plan.Error(Str(where, ", \"target\": no object with id or path ", Quote(targetText), " in ", pending.scope->file));
    return;
  }
  const PlannedObject& object = plan.objects[static_cast<std::size_t>(target)];
  // The last dot separates the two parts, so "A.B.Run" gives type "A.B" and operation "Run", while
  // "Run" alone leaves the type empty.
  const auto dot = callText.rfind('.');
  const std::string typeName = dot == std::string::npos ? std::string() : callText.substr(0, dot);
  const std::string opName = dot == std::string::npos ? callText : callText.substr(dot + 1);

  // Every component (or the object itself) that has an operation of that name.
  std::vector<Candidate> candidates;
  // All overloads of one component go into a single candidate, so having several of them does not
  // count as ambiguous.
  auto consider = [&](int component, const TypeDescription* type, const std::string& shownName) {
    Candidate c{component, shownName, {}};
    for (const OperationInfo& op : type->operations())
      if (op.name == opName) c.overloads.push_back(&op);
    if (!c.overloads.empty()) candidates.push_back(std::move(c));
  };
  if (typeName.empty() || typeName == "GameObject") {
    if (opName == "SetActive") candidates.push_back({-1, "GameObject", {&GameObjectSetActive()}});
  }
  if (typeName != "GameObject") {
    const TypeDescription* wanted = typeName.empty() ? nullptr : FindType(typeName);
    if (!typeName.empty() && (!wanted || !wanted->isComponent())) {
      plan.Error(Str(where, ", \"call\": unknown component type ", Quote(typeName)));
      return;
    }
    bool hasWanted = false;
    for (std::size_t i = 0; i < object.components.size(); ++i) {
      const PlannedComponent& c = object.components[i];
      if (wanted) {
        // With a type named, only the operations listed by that type are searched, even if the
        // component found is of a derived type.
        if (!wanted->IsInstance(*c.raw)) continue;
        hasWanted = true;
        consider(static_cast<int>(i), wanted, wanted->name());
        break;  // the first component of that type, as GetComponent finds it
      }
      // With no type named, every component is considered, so two components offering the same
      // operation lead to the ambiguity error below.
      consider(static_cast<int>(i), c.type, c.type->name());
    }
    if (wanted && !hasWanted) {
      plan.Error(Str(where, ", \"call\": object ", Quote(targetText), " has no ", typeName, " component"));
      return;
    }
  }
  if (candidates.empty()) {
    plan.Error(Str(where, ", \"call\": object ", Quote(targetText), " has no operation ", Quote(callText)));
    return;
  }
  if (candidates.size() > 1) {
    std::string names;
    for (const Candidate& c : candidates) names += Str(names.empty() ? "" : ", ", c.typeName);
    plan.Error(Str(where, ", \"call\": ", Quote(opName), " is an operation of several components of ",
                   Quote(targetText), " (", names, "); write \"Component.", opName, "\""));
    return;
  }
  const Candidate& chosen = candidates.front();
  auto overload = [&](ArgKind kind) -> const OperationInfo* {
    for (const OperationInfo* op : chosen.overloads)
      if (op->kind == kind) return op;
    return nullptr;
  };

  PersistentCall call;
  const OperationInfo* op = nullptr;
  const ArgKind listKind = pending.kind;
  // A present "arg" fixes the value now, and its JSON type decides which overload is wanted.
  if (auto argIt = entry.find("arg"); argIt != entry.end()) {
    const Json& arg = *argIt;
    std::string argKind;
    if (arg.is_null()) {
      op = overload(ArgKind::None);
      argKind = "null (no argument)";
    } else if (arg.is_boolean()) {
      op = overload(ArgKind::Bool);
      call.staticValue.b = arg.get<bool>();
      argKind = "a bool";
    } else if (arg.is_number_integer() || arg.is_number_unsigned()) {
      argKind = "a whole number";
      const double d = arg.get<double>();
      // The int overload is preferred and float is the fallback: 3 becomes 3.0 if only float is
      // offered, and 3000000000 does not fit a 32-bit int, so it can only go to float.
      if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
        op = overload(ArgKind::Int);
        call.staticValue.i = static_cast<int>(arg.get<std::int64_t>());
      }
      if (!op && (op = overload(ArgKind::Float))) call.staticValue.f = static_cast<float>(d);
    } else if (arg.is_number_float()) {
      argKind = "a number";
      // A number written with a fraction never selects the int overload, not even 2.0.
      if (ToFloat(arg, call.staticValue.f)) op = overload(ArgKind::Float);
    } else if (arg.is_string()) {
      op = overload(ArgKind::String);
      call.staticString = arg.get<std::string>();
      argKind = "a string";
    } else if (arg.is_array() && arg.size() == 2 && arg[1].is_boolean() && ToFloat(arg[0], call.staticValue.f)) {
      // For [0.5, true], the condition above has already stored 0.5 as the float, so only the bool
      // is left to take.
      op = overload(ArgKind::FloatBool);
      call.staticValue.b = arg[1].get<bool>();
      argKind = "a number and a bool";
    } else {
      plan.Error(Str(where, ", \"arg\": expected true/false, a number, a string, [number, bool] or null, got ",
                     Describe(arg)));
      return;
    }
    // The value itself was readable, but the operation has no overload for it, or the number did
    // not fit.
    if (!op) {
      plan.Error(Str(where, ", \"call\": ", chosen.typeName, ".", opName, " takes ", KindList(chosen.overloads),
                     ", but \"arg\" is ", argKind));
      return;
    }
    call.dynamic = false;
  } else {
    // No "arg": the list's own value, or nothing when the operation takes nothing.
    if (listKind != ArgKind::None && (op = overload(listKind))) {
      // The call passes on whatever value the list is invoked with: a list that passes a bool can
      // drive SetActive this way without an "arg".
      call.dynamic = true;
    } else if ((op = overload(ArgKind::None))) {
      // An operation without arguments can be used in any list; the list's value is then ignored.
      call.dynamic = false;
    } else {
      plan.Error(Str(where, ", \"call\": ", chosen.typeName, ".", opName, " takes ", KindList(chosen.overloads),
                     ", but this list passes ", ArgKindName(listKind), " (give a static value with \"arg\")"));
      return;
    }
  }
  call.operation = op;
  // The target and component are stored as indices, with -1 for the game object itself.
  plan.calls.push_back({pending.list, std::move(call), target, chosen.component});
}

}  // namespace

// Entries are resolved one by one in list order, so the calls that succeed keep that order and a
// bad entry does not stop the others.
void ResolveCalls(ScenePlan& plan) {
  for (const PendingCalls& pending : plan.pendingCalls)
    for (std::size_t i = 0; i < pending.entries->size(); ++i) ResolveCallEntry(plan, pending, i);
}

}  // namespace pf::scene_detail
