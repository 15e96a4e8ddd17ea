// The scene loader. Sections:
//   1. The plan: what a file will build
//   2. Messages and small JSON helpers
//   3. Field reading (FieldReader and its context)
//   4. Planning objects, templates and overrides
//   5. Resolving references and callback entries
//   6. Building
//   7. Entry points
#include "engine/data/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/json_text.h"
#include "engine/data/project_settings.h"
#include "engine/data/template_file.h"
#include "engine/data/templates.h"
#include "engine/platform/file_read.h"
#include "engine/platform/paths.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pf {

using Json = nlohmann::json;

// =======================================================================================
// 1. The plan
// =======================================================================================

namespace {

// Guards against data that would build without end (templates nesting templates).
constexpr int kMaxTemplateDepth = 16;
constexpr std::size_t kMaxObjects = 100000;
constexpr std::size_t kMaxErrors = 200;
// Building and waking walk the hierarchy recursively; deeper trees are refused.
constexpr int kMaxDepth = 256;

// The ids and roots values of one file resolve among. A template instance has a scope of
// its own, so its ids never clash with the scene's.
struct Scope {
  std::string file;  // "Level 3.json", "templates/Lever.json"
  std::string via;   // " (template of \"lever\" in Level 3.json)", or empty
  std::map<std::string, int, std::less<>> ids;
  std::vector<int> objects;  // planned in this scope, in file order
  std::vector<int> roots;    // of those, the ones without a parent in this scope
  bool fromCode = false;     // the stand-in scope of Templates::Instantiate
};

// One field value as written, with where it was written (an override in a scene
// replaces the template's value and resolves among the scene's objects).
struct FieldSource {
  std::string key;
  const Json* value = nullptr;
  const Scope* scope = nullptr;
  std::string objectLabel;
};

struct PlannedComponent {
  const TypeDescription* type = nullptr;
  std::unique_ptr<Component> instance;  // made at once, attached at build time
  Component* raw = nullptr;             // stays valid after the instance moves into its object
  std::vector<FieldSource> fields;
  bool enabled = true;
};

struct PlannedObject {
  std::string name;
  std::string fileName;  // the name as its own file wrote it (paths into a template use it)
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  float z = 0;
  int parent = -1;
  std::vector<int> children;
  std::vector<PlannedComponent> components;
  Scope* scope = nullptr;
  std::string label;  // how messages name it in its own file
  GameObject* built = nullptr;
};

// A reference or callback entry waiting for every object of the file to be known.
struct PendingRef {
  void* slot = nullptr;
  RefBinding binding;
  std::string target;
  const Scope* scope = nullptr;
  std::string where;  // message prefix
};

struct PendingCalls {
  CallbackListBase* list = nullptr;  // not read before Build: a failed field may have freed it
  ArgKind kind = ArgKind::None;
  const Json* entries = nullptr;
  const Scope* scope = nullptr;
  std::string where;  // message prefix up to the component
  std::string path;   // the field's path
};

// What Build does for one reference: component -1 means the object (or its transform).
struct RefFixup {
  void* slot = nullptr;
  RefBinding binding;
  int object = -1;
  int component = -1;
};

struct CallFixup {
  CallbackListBase* list = nullptr;
  PersistentCall call;
  int object = -1;
  int component = -1;  // -1: a GameObject operation
};

}  // namespace

struct ScenePlan {
  std::vector<std::string> errors;
  std::size_t droppedErrors = 0;
  std::vector<std::unique_ptr<Scope>> scopes;
  std::vector<PlannedObject> objects;  // always addressed by index: the vector grows
  std::vector<std::shared_ptr<const TemplateFile>> files;
  std::unique_ptr<Json> document;
  std::vector<PendingRef> pendingRefs;
  std::vector<PendingCalls> pendingCalls;
  std::vector<RefFixup> refs;
  std::vector<CallFixup> calls;
  std::vector<std::string> templateStack;
  bool built = false;

  void Error(std::string message) {
    if (errors.size() < kMaxErrors)
      errors.push_back(std::move(message));
    else
      ++droppedErrors;
  }
  Scope& NewScope(std::string file, std::string via) {
    scopes.push_back(std::make_unique<Scope>());
    scopes.back()->file = std::move(file);
    scopes.back()->via = std::move(via);
    return *scopes.back();
  }
};

// =======================================================================================
// 2. Messages and small JSON helpers
// =======================================================================================

namespace {

// What a value is, for "expected ..., got ..." (never the whole of a large value).
std::string Describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case Json::value_t::string: {
      std::string s = v.get<std::string>();
      if (s.size() > 40) s = s.substr(0, 40) + "...";
      return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    case Json::value_t::array:
      return Str("a list of ", v.size());
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return v.dump();
    default:
      return "a value of another kind";
  }
}

std::string Quote(std::string_view s) { return Str("\"", s, "\""); }

std::string ObjectWhere(const Scope& scope, std::string_view objectLabel) {
  return Str(scope.file, scope.via, ": object ", Quote(objectLabel));
}

std::string ComponentWhere(const Scope& scope, std::string_view objectLabel, std::string_view component) {
  return Str(ObjectWhere(scope, objectLabel), ", component ", Quote(component));
}

bool IsIntegral(const Json& v) {
  if (v.is_number_integer()) return true;
  if (!v.is_number_float()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && std::floor(d) == d;
}

bool ToFloat(const Json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

// =======================================================================================
// 3. Field reading
// =======================================================================================

/// The context a FieldReader reports to: which file, object and component a value
/// belongs to, and the plan that collects errors and pending references.
class SceneReadContext {
 public:
  SceneReadContext(ScenePlan& plan, const Scope& scope, std::string where)
      : plan_(plan), scope_(scope), where_(std::move(where)) {}

  FieldReader Reader(const Json& value, std::string path) { return FieldReader(*this, &value, std::move(path)); }

  void Error(std::string_view path, std::string_view message) {
    plan_.Error(Str(where_, ", field ", Quote(path), ": ", message));
  }
  void AddRef(void* slot, const RefBinding& binding, std::string target, std::string_view path) {
    plan_.pendingRefs.push_back({slot, binding, std::move(target), &scope_, Str(where_, ", field ", Quote(path))});
  }
  void AddCalls(CallbackListBase& list, const Json& entries, std::string_view path) {
    plan_.pendingCalls.push_back({&list, list.kind(), &entries, &scope_, where_, std::string(path)});
  }

 private:
  ScenePlan& plan_;
  const Scope& scope_;
  std::string where_;
};

namespace {
const Json& J(const void* v) { return *static_cast<const Json*>(v); }
}  // namespace

bool FieldReader::IsNull() const { return J(value_).is_null(); }

void FieldReader::Fail(std::string_view expected) {
  context_->Error(path_, Str("expected ", expected, ", got ", Describe(J(value_))));
}

bool FieldReader::ReadBool(bool& out) {
  if (!J(value_).is_boolean()) return Fail("true or false"), false;
  out = J(value_).get<bool>();
  return true;
}

bool FieldReader::ReadInt(int& out) {
  const Json& v = J(value_);
  if (!IsIntegral(v)) return Fail("a whole number"), false;
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  bool fits = false;
  if (v.is_number_unsigned()) {
    fits = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
  } else if (v.is_number_integer()) {
    fits = v.get<std::int64_t>() >= kMin && v.get<std::int64_t>() <= kMax;
  } else {
    fits = v.get<double>() >= kMin && v.get<double>() <= kMax;
  }
  if (!fits) return Fail("a whole number that fits in 32 bits"), false;
  out = v.is_number_float() ? static_cast<int>(v.get<double>()) : static_cast<int>(v.get<std::int64_t>());
  return true;
}

bool FieldReader::ReadFloat(float& out) {
  if (!ToFloat(J(value_), out)) return Fail("a finite number"), false;
  return true;
}

bool FieldReader::ReadDouble(double& out) {
  const Json& v = J(value_);
  if (!v.is_number() || !std::isfinite(v.get<double>())) return Fail("a finite number"), false;
  out = v.get<double>();
  return true;
}

bool FieldReader::ReadString(std::string& out) {
  if (!J(value_).is_string()) return Fail("a string"), false;
  out = J(value_).get<std::string>();
  return true;
}

bool FieldReader::ReadVec2(Vec2& out) {
  const Json& v = J(value_);
  Vec2 p;
  if (!v.is_array() || v.size() != 2 || !ToFloat(v[0], p.x) || !ToFloat(v[1], p.y))
    return Fail("[x, y] with two finite numbers"), false;
  out = p;
  return true;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool FieldReader::ReadColor(Color& out) {
  const Json& v = J(value_);
  constexpr const char* kExpected = "[r, g, b] or [r, g, b, a] with numbers in 0..1, or \"#RRGGBB\" or \"#RRGGBBAA\"";
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return Fail(kExpected), false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) return Fail(kExpected), false;
      channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return Fail(kExpected), false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < v.size(); ++i)
    if (!ToFloat(v[i], channels[i]) || channels[i] < 0 || channels[i] > 1) return Fail(kExpected), false;
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

bool FieldReader::ReadEnum(std::int64_t& out, const EnumDescription* names, const char* typeName) {
  const Json& v = J(value_);
  auto expected = [&] {
    std::string list;
    if (names)
      for (const auto& [name, value] : names->values()) list += Str(list.empty() ? "" : ", ", Quote(name));
    return names ? Str("one of ", list, " (or its number)") : Str("a whole number (", typeName, ")");
  };
  if (v.is_string() && names) {
    for (const auto& [name, value] : names->values())
      if (name == v.get_ref<const std::string&>()) {
        out = value;
        return true;
      }
    return Fail(expected()), false;
  }
  if (!IsIntegral(v) || std::fabs(v.get<double>()) > 2147483647.0) return Fail(expected()), false;
  const auto raw = static_cast<std::int64_t>(v.get<double>());
  if (names && std::none_of(names->values().begin(), names->values().end(),
                            [&](const auto& entry) { return entry.second == raw; }))
    return Fail(expected()), false;
  out = raw;
  return true;
}

bool FieldReader::ReadRef(void* slot, const RefBinding& binding) {
  const Json& v = J(value_);
  if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) {
    binding.assign(slot, nullptr);
    return true;
  }
  if (!v.is_string()) return Fail(Str("an object id or path naming a ", binding.expected, ", or null")), false;
  context_->AddRef(slot, binding, v.get<std::string>(), path_);
  return true;
}

bool FieldReader::ReadCallbackList(CallbackListBase& list) {
  const Json& v = J(value_);
  if (!v.is_array()) return Fail("a list of {\"target\", \"call\", \"arg\"} entries"), false;
  list.ClearPersistentCalls();
  context_->AddCalls(list, v, path_);
  return true;
}

bool FieldReader::ReadStruct(void* object, const TypeDescription& type) {
  const Json& v = J(value_);
  if (!v.is_object()) return Fail(Str("an object with the fields of ", type.name())), false;
  bool ok = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string path = Str(path_, ".", it.key());
    const FieldInfo* field = type.FindField(it.key());
    if (!field) {
      context_->Error(path, Str("unknown field of ", type.name()));
      ok = false;
      continue;
    }
    FieldReader element(*context_, &it.value(), path);
    ok = field->read(element, object) && ok;
  }
  return ok;
}

int FieldReader::ArraySize() {
  const Json& v = J(value_);
  if (!v.is_array()) return Fail("a list"), -1;
  return static_cast<int>(v.size());
}

FieldReader FieldReader::Element(int index) {
  const Json& v = J(value_);
  PF_ASSERT(v.is_array() && index >= 0 && static_cast<std::size_t>(index) < v.size(),
            "FieldReader::Element: check ArraySize() first");
  return FieldReader(*context_, &v[static_cast<std::size_t>(index)], Str(path_, "[", index, "]"));
}

// =======================================================================================
// 4. Planning objects, templates and overrides
// =======================================================================================

namespace {

constexpr const char* kObjectKeys[] = {"id",    "name", "tag",    "layer",      "active",   "position", "rotation",
                                       "scale", "z",    "parent", "components", "children", "template", "override"};
constexpr const char* kPropertyKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "z"};

template <std::size_t N>
bool OneOf(std::string_view key, const char* const (&keys)[N]) {
  return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

class Planner {
 public:
  explicit Planner(ScenePlan& plan) : plan_(plan) {}

  // The "objects" list of one file into `scope`; their parents come from "parent" ids.
  void PlanList(const Json& list, Scope& scope, std::string_view listName) {
    for (std::size_t i = 0; i < list.size(); ++i) PlanEntry(list[i], scope, -1, Str(listName, "[", i, "]"), "");
  }

  // Parents named by id, then roots and cycles; once per scope, after its entries.
  void ResolveParents(Scope& scope) {
    for (const auto& [index, parentId] : pendingParents_) {
      if (plan_.objects[static_cast<std::size_t>(index)].scope != &scope) continue;
      PlannedObject& o = Obj(index);
      auto it = scope.ids.find(parentId);
      if (it == scope.ids.end()) {
        plan_.Error(Str(ObjectWhere(scope, o.label), ", field \"parent\": no object with id ", Quote(parentId),
                        " in this file"));
        continue;
      }
      if (it->second == index) {
        plan_.Error(Str(ObjectWhere(scope, o.label), ", field \"parent\": an object cannot be its own parent"));
        continue;
      }
      o.parent = it->second;
      Obj(it->second).children.push_back(index);
    }
    std::erase_if(pendingParents_, [&](const auto& p) { return Obj(p.first).scope == &scope; });
    // A chain of parents that comes back to where it started would never reach a root.
    std::vector<char> state(plan_.objects.size(), 0);  // 0 unseen, 1 on the current walk, 2 done
    for (int index : scope.objects) {
      std::vector<int> walk;
      int at = index;
      while (at >= 0 && state[static_cast<std::size_t>(at)] == 0) {
        state[static_cast<std::size_t>(at)] = 1;
        walk.push_back(at);
        at = Obj(at).parent;
      }
      if (at >= 0 && state[static_cast<std::size_t>(at)] == 1) {
        std::string chain;
        for (auto it = std::find(walk.begin(), walk.end(), at); it != walk.end(); ++it)
          chain += Str(Quote(Obj(*it).label), " -> ");
        plan_.Error(Str(scope.file, scope.via, ": parent cycle: ", chain, Quote(Obj(at).label)));
      }
      for (int w : walk) state[static_cast<std::size_t>(w)] = 2;
    }
    for (int index : scope.objects)
      if (Obj(index).parent < 0 || Obj(Obj(index).parent).scope != &scope) scope.roots.push_back(index);
  }

  // Plans an instance of the template at `path` under `parent`; returns its root or -1.
  int PlanTemplate(std::string_view path, const Scope& outer, std::string_view objectLabel, int parent) {
    const std::string where = ObjectWhere(outer, objectLabel);
    if (static_cast<int>(plan_.templateStack.size()) >= kMaxTemplateDepth) {
      plan_.Error(Str(where, ", field \"template\": templates nest deeper than ", kMaxTemplateDepth));
      return -1;
    }
    if (std::find(plan_.templateStack.begin(), plan_.templateStack.end(), path) != plan_.templateStack.end()) {
      plan_.Error(Str(where, ", field \"template\": template ", Quote(path), " contains itself"));
      return -1;
    }
    std::string error;
    std::shared_ptr<const TemplateFile> file = Templates::Load(path, error);
    if (!file) {
      plan_.Error(Str(where, ", field \"template\": ", error));
      return -1;
    }
    plan_.files.push_back(file);
    const Json& doc = *file->document;
    Scope& scope = plan_.NewScope(
        file->label, outer.fromCode ? "" : Str(" (template of ", Quote(objectLabel), " in ", outer.file, ")"));
    const std::size_t errorsBefore = plan_.errors.size() + plan_.droppedErrors;
    const Json* objects = TemplateObjects(doc, scope);
    if (!objects) return -1;
    plan_.templateStack.emplace_back(path);
    PlanList(*objects, scope, "objects");
    plan_.templateStack.pop_back();
    ResolveParents(scope);
    if (plan_.errors.size() + plan_.droppedErrors != errorsBefore) return -1;
    if (scope.roots.size() != 1) {
      plan_.Error(Str(scope.file, scope.via, ": a template needs exactly one root object, found ", scope.roots.size()));
      return -1;
    }
    const int root = scope.roots.front();
    Obj(root).parent = parent;
    if (parent >= 0) Obj(parent).children.push_back(root);
    return root;
  }

  // The "objects" list of a template document, or null with the error reported.
  const Json* TemplateObjects(const Json& doc, const Scope& scope) {
    if (!doc.is_object()) {
      plan_.Error(Str(scope.file, scope.via, ": expected an object with \"objects\", got ", Describe(doc)));
      return nullptr;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects")
        plan_.Error(Str(scope.file, scope.via, ": unknown key ", Quote(it.key()), " (a template has \"objects\")"));
    auto it = doc.find("objects");
    if (it == doc.end() || !it->is_array()) {
      plan_.Error(Str(scope.file, scope.via, ": \"objects\": expected a list of objects"));
      return nullptr;
    }
    return &*it;
  }

 private:
  PlannedObject& Obj(int index) { return plan_.objects[static_cast<std::size_t>(index)]; }

  int NewObject(Scope& scope, std::string label) {
    if (plan_.objects.size() >= kMaxObjects) {
      if (!tooMany_) plan_.Error(Str(scope.file, ": more than ", kMaxObjects, " objects"));
      tooMany_ = true;
      return -1;
    }
    plan_.objects.emplace_back();
    const int index = static_cast<int>(plan_.objects.size() - 1);
    Obj(index).scope = &scope;
    Obj(index).label = std::move(label);
    scope.objects.push_back(index);
    return index;
  }

  // One entry of an "objects" or "children" list. `fallbackLabel` names it in messages
  // until its id or name is known; `pathPrefix` is its parent's label inside "children".
  int PlanEntry(const Json& entry, Scope& scope, int enclosingParent, std::string fallbackLabel,
                std::string_view pathPrefix) {
    if (nesting_ >= kMaxDepth) {
      if (!tooDeep_)
        plan_.Error(
            Str(scope.file, scope.via, ": ", fallbackLabel, ": objects nest deeper than ", kMaxDepth, " levels"));
      tooDeep_ = true;
      return -1;
    }
    ++nesting_;
    const int index = PlanEntryNested(entry, scope, enclosingParent, std::move(fallbackLabel), pathPrefix);
    --nesting_;
    return index;
  }

  int PlanEntryNested(const Json& entry, Scope& scope, int enclosingParent, std::string fallbackLabel,
                      std::string_view pathPrefix) {
    if (!entry.is_object()) {
      plan_.Error(Str(scope.file, scope.via, ": ", fallbackLabel, ": expected an object, got ", Describe(entry)));
      return -1;
    }
    // How messages name this object: its id, else its name path, else its list position.
    std::string id;
    std::string label = std::move(fallbackLabel);
    bool idOk = true;
    if (auto it = entry.find("id"); it != entry.end()) {
      if (!it->is_string() || it->get_ref<const std::string&>().empty() ||
          it->get_ref<const std::string&>().find('/') != std::string::npos) {
        plan_.Error(Str(scope.file, scope.via, ": ", label,
                        ", field \"id\": expected a non-empty string without '/', got ", Describe(*it)));
        idOk = false;
      } else {
        id = it->get<std::string>();
        label = id;
      }
    }
    if (id.empty())
      if (auto it = entry.find("name"); it != entry.end() && it->is_string())
        label = pathPrefix.empty() ? it->get<std::string>() : Str(pathPrefix, "/", it->get<std::string>());
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (!OneOf(it.key(), kObjectKeys)) plan_.Error(Str(ObjectWhere(scope, label), ": unknown key ", Quote(it.key())));

    int index = -1;
    const auto templateIt = entry.find("template");
    if (templateIt != entry.end()) {
      if (!templateIt->is_string() || !Templates::IsSafePath(templateIt->get_ref<const std::string&>())) {
        plan_.Error(Str(ObjectWhere(scope, label),
                        ", field \"template\": expected a template path such as \"Popups/PanelWin\", got ",
                        Describe(*templateIt)));
        return -1;
      }
      index = PlanTemplate(templateIt->get_ref<const std::string&>(), scope, label, enclosingParent);
      if (index < 0) return -1;
      // The instance belongs to the scope that names it: the scene's ids and paths
      // reach it, and its entry's values resolve among the scene's objects.
      PlannedObject& root = Obj(index);
      std::erase(root.scope->objects, index);
      root.scope = &scope;
      root.label = label;
      scope.objects.push_back(index);
    } else {
      if (entry.contains("override"))
        plan_.Error(Str(ObjectWhere(scope, label),
                        ", field \"override\": only an object made from a \"template\" has overrides"));
      index = NewObject(scope, label);
      if (index < 0) return -1;
      Obj(index).parent = enclosingParent;
      if (enclosingParent >= 0) Obj(enclosingParent).children.push_back(index);
    }
    if (!id.empty() && idOk) {
      if (scope.ids.contains(id))
        plan_.Error(Str(ObjectWhere(scope, id), ": duplicate id (an earlier object of this file has it)"));
      else
        scope.ids.emplace(id, index);
    }
    ReadProperties(entry, index, scope, label, kPropertyKeys);
    if (Obj(index).name.empty()) Obj(index).name = id.empty() ? "GameObject" : id;
    if (Obj(index).fileName.empty()) Obj(index).fileName = Obj(index).name;

    if (auto it = entry.find("parent"); it != entry.end()) {
      if (enclosingParent >= 0)
        plan_.Error(
            Str(ObjectWhere(scope, label), ", field \"parent\": an object inside \"children\" already has its parent"));
      else if (!it->is_string() && !it->is_null())
        plan_.Error(Str(ObjectWhere(scope, label), ", field \"parent\": expected an object id, got ", Describe(*it)));
      else if (it->is_string() && !it->get_ref<const std::string&>().empty())
        pendingParents_.emplace_back(index, it->get<std::string>());
    }
    if (auto it = entry.find("components"); it != entry.end()) {
      if (!it->is_array())
        plan_.Error(Str(ObjectWhere(scope, label), ", field \"components\": expected a list, got ", Describe(*it)));
      else
        for (std::size_t i = 0; i < it->size(); ++i) PlanComponent((*it)[i], index, scope, label, i);
    }
    if (auto it = entry.find("children"); it != entry.end()) {
      if (!it->is_array()) {
        plan_.Error(Str(ObjectWhere(scope, label), ", field \"children\": expected a list, got ", Describe(*it)));
      } else {
        for (std::size_t i = 0; i < it->size(); ++i)
          PlanEntry((*it)[i], scope, index, Str(label, "/children[", i, "]"), label);
      }
    }
    if (templateIt != entry.end())
      if (auto it = entry.find("override"); it != entry.end()) ApplyOverride(*it, index, scope, label);
    return index;
  }

  template <std::size_t N>
  void ReadProperties(const Json& entry, int index, const Scope& scope, const std::string& label,
                      const char* const (&keys)[N]) {
    SceneReadContext context(plan_, scope, ObjectWhere(scope, label));
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (OneOf(it.key(), keys)) ReadProperty(context, it.key(), it.value(), index);
  }

  void ReadProperty(SceneReadContext& context, const std::string& key, const Json& value, int index) {
    PlannedObject& o = Obj(index);
    FieldReader r = context.Reader(value, key);
    if (key == "name") {
      std::string name;
      if (r.ReadString(name)) o.name = std::move(name);
    } else if (key == "tag") {
      std::string tag;
      if (r.ReadString(tag)) o.tag = tag.empty() ? "Untagged" : std::move(tag);
    } else if (key == "layer") {
      if (value.is_string()) {
        const int layer = ProjectSettings::Current().LayerFromName(value.get_ref<const std::string&>());
        if (layer < 0)
          r.Fail("a layer name from project.json or a number 0..31");
        else
          o.layer = layer;
      } else if (IsIntegral(value) && value.get<double>() >= 0 && value.get<double>() <= 31) {
        o.layer = static_cast<int>(value.get<double>());
      } else {
        r.Fail("a layer name from project.json or a number 0..31");
      }
    } else if (key == "active") {
      r.ReadBool(o.active);
    } else if (key == "position") {
      r.ReadVec2(o.position);
    } else if (key == "rotation") {
      r.ReadFloat(o.rotation);
    } else if (key == "scale") {
      r.ReadVec2(o.scale);
    } else if (key == "z") {
      r.ReadFloat(o.z);
    }
  }

  void PlanComponent(const Json& entry, int index, const Scope& scope, const std::string& label, std::size_t position) {
    if (!entry.is_object()) {
      plan_.Error(Str(ObjectWhere(scope, label), ", components[", position, "]: expected an object with \"type\", got ",
                      Describe(entry)));
      return;
    }
    auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
      plan_.Error(
          Str(ObjectWhere(scope, label), ", components[", position, "]: expected \"type\" with a component type name"));
      return;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const TypeDescription* type = FindType(typeName);
    if (!type || !type->isComponent()) {
      plan_.Error(Str(ComponentWhere(scope, label, typeName), ": unknown component type"));
      return;
    }
    if (type->type() == typeid(Transform)) {
      plan_.Error(
          Str(ComponentWhere(scope, label, typeName),
              ": every object has its transform; set \"position\", \"rotation\", \"scale\" and \"z\" on the object"));
      return;
    }
    if (!type->creatable()) {
      plan_.Error(Str(ComponentWhere(scope, label, typeName),
                      ": this type cannot be created (abstract, or no default constructor)"));
      return;
    }
    PlannedComponent c;
    c.type = type;
    c.instance = type->Create();
    c.raw = c.instance.get();
    ApplyComponentValues(c, entry, scope, label, /*isOverride=*/false);
    Obj(index).components.push_back(std::move(c));
  }

  // Field values of a component entry, or of an override (which replaces values).
  void ApplyComponentValues(PlannedComponent& c, const Json& values, const Scope& scope, const std::string& label,
                            bool isOverride) {
    for (auto it = values.begin(); it != values.end(); ++it) {
      if (it.key() == "type") {
        if (isOverride)
          plan_.Error(Str(ComponentWhere(scope, label, c.type->name()), ": an override cannot change \"type\""));
        continue;
      }
      if (it.key() == "enabled") {
        if (!it->is_boolean())
          plan_.Error(Str(ComponentWhere(scope, label, c.type->name()),
                          ", field \"enabled\": expected true or false, got ", Describe(*it)));
        else
          c.enabled = it->get<bool>();
        continue;
      }
      FieldSource source{it.key(), &it.value(), &scope, label};
      auto existing =
          std::find_if(c.fields.begin(), c.fields.end(), [&](const FieldSource& f) { return f.key == it.key(); });
      if (existing != c.fields.end())
        *existing = std::move(source);
      else
        c.fields.push_back(std::move(source));
    }
  }

  PlannedComponent* FindComponent(int index, std::string_view typeName) {
    const TypeDescription* type = FindType(typeName);
    if (!type) return nullptr;
    for (PlannedComponent& c : Obj(index).components)
      if (c.type == type || type->IsInstance(*c.raw)) return &c;
    return nullptr;
  }

  int FindDescendant(int index, std::string_view path) {
    int at = index;
    while (!path.empty() && at >= 0) {
      const auto slash = path.find('/');
      const std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
      int found = -1;
      for (int child : Obj(at).children)
        if (Obj(child).name == part || Obj(child).fileName == part) {
          found = child;
          break;
        }
      at = found;
    }
    return at;
  }

  void ApplyOverride(const Json& overrides, int root, const Scope& scope, const std::string& label) {
    if (!overrides.is_object()) {
      plan_.Error(Str(ObjectWhere(scope, label),
                      ", field \"override\": expected an object of component types and child paths, got ",
                      Describe(overrides)));
      return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      if (!it->is_object()) {
        plan_.Error(Str(ObjectWhere(scope, label), ", override ", Quote(it.key()), ": expected an object, got ",
                        Describe(*it)));
        continue;
      }
      if (PlannedComponent* c = FindComponent(root, it.key())) {
        ApplyComponentValues(*c, *it, scope, label, true);
        continue;
      }
      const TypeDescription* type = FindType(it.key());
      if (type && type->isComponent()) {
        plan_.Error(
            Str(ComponentWhere(scope, label, it.key()), ": override of a component the template's root does not have"));
        continue;
      }
      const int child = FindDescendant(root, it.key());
      if (child < 0) {
        plan_.Error(Str(ObjectWhere(scope, label), ", override ", Quote(it.key()),
                        ": neither a component of the template's root nor the path of one of its children"));
        continue;
      }
      const std::string childLabel = Str(label, "/", it.key());
      for (auto field = it->begin(); field != it->end(); ++field) {
        if (OneOf(field.key(), kPropertyKeys)) {
          SceneReadContext context(plan_, scope, ObjectWhere(scope, childLabel));
          ReadProperty(context, field.key(), field.value(), child);
        } else if (!field->is_object()) {
          plan_.Error(Str(ObjectWhere(scope, childLabel), ", override ", Quote(field.key()),
                          ": expected a component's values (an object) or an object property, got ", Describe(*field)));
        } else if (PlannedComponent* c = FindComponent(child, field.key())) {
          ApplyComponentValues(*c, *field, scope, childLabel, true);
        } else {
          plan_.Error(Str(ComponentWhere(scope, childLabel, field.key()),
                          ": override of a component this object does not have"));
        }
      }
    }
  }

  ScenePlan& plan_;
  std::vector<std::pair<int, std::string>> pendingParents_;
  std::vector<int> cyclic_;
  bool tooMany_ = false;
  int nesting_ = 0;  // PlanEntry calls in progress ("children" and templates nest them)
  bool tooDeep_ = false;
};

// Reads every field value of every planned component into its instance.
void ReadFields(ScenePlan& plan) {
  for (PlannedObject& o : plan.objects) {
    for (PlannedComponent& c : o.components) {
      for (const FieldSource& source : c.fields) {
        SceneReadContext context(plan, *source.scope,
                                 ComponentWhere(*source.scope, source.objectLabel, c.type->name()));
        const FieldInfo* field = c.type->FindField(source.key);
        if (!field) {
          std::string known;
          for (const FieldInfo& f : c.type->fields()) known += Str(known.empty() ? "" : ", ", f.name);
          context.Error(source.key, known.empty() ? Str("unknown field (", c.type->name(), " has no loadable fields)")
                                                  : Str("unknown field (known: ", known, ")"));
          continue;
        }
        FieldReader reader = context.Reader(*source.value, source.key);
        field->read(reader, c.raw);
      }
    }
  }
}

// Every component's required companions are on its own object.
void CheckRequiredComponents(ScenePlan& plan) {
  for (const PlannedObject& o : plan.objects) {
    for (const PlannedComponent& c : o.components) {
      for (const std::type_info& needed : c.type->requiredComponents()) {
        const TypeDescription* neededType = FindType(needed);
        if (!neededType) continue;  // a registration slip, reported by the registry itself
        const bool present = std::any_of(o.components.begin(), o.components.end(), [&](const PlannedComponent& other) {
          return other.raw && neededType->IsInstance(*other.raw);
        });
        if (!present)
          plan.Error(Str(ComponentWhere(*o.scope, o.label, c.type->name()), ": needs a ", neededType->name(),
                         " on the same object"));
      }
    }
  }
}

// =======================================================================================
// 5. Resolving references and callback entries
// =======================================================================================

// The object a reference names among `scope`'s objects: an id, or a path whose first
// part is an id or a root's name. -1 when nothing matches.
int FindTarget(const ScenePlan& plan, const Scope& scope, std::string_view text) {
  if (auto it = scope.ids.find(text); it != scope.ids.end()) return it->second;
  const auto slash = text.find('/');
  const std::string_view head = text.substr(0, slash);
  int at = -1;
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
  if (at < 0 || slash == std::string_view::npos) return at;
  std::string_view rest = text.substr(slash + 1);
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

const OperationInfo& GameObjectSetActive() {
  static const OperationInfo op{"GameObject", "SetActive", ArgKind::Bool, [](Object& target, const CallValue& v) {
                                  static_cast<GameObject&>(target).SetActive(v.b);
                                }};
  return op;
}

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
  const auto dot = callText.rfind('.');
  const std::string typeName = dot == std::string::npos ? std::string() : callText.substr(0, dot);
  const std::string opName = dot == std::string::npos ? callText : callText.substr(dot + 1);

  // Every component (or the object itself) that has an operation of that name.
  std::vector<Candidate> candidates;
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
        if (!wanted->IsInstance(*c.raw)) continue;
        hasWanted = true;
        consider(static_cast<int>(i), wanted, wanted->name());
        break;  // the first component of that type, as GetComponent finds it
      }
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
      if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
        op = overload(ArgKind::Int);
        call.staticValue.i = static_cast<int>(arg.get<std::int64_t>());
      }
      if (!op && (op = overload(ArgKind::Float))) call.staticValue.f = static_cast<float>(d);
    } else if (arg.is_number_float()) {
      argKind = "a number";
      if (ToFloat(arg, call.staticValue.f)) op = overload(ArgKind::Float);
    } else if (arg.is_string()) {
      op = overload(ArgKind::String);
      call.staticString = arg.get<std::string>();
      argKind = "a string";
    } else if (arg.is_array() && arg.size() == 2 && arg[1].is_boolean() && ToFloat(arg[0], call.staticValue.f)) {
      op = overload(ArgKind::FloatBool);
      call.staticValue.b = arg[1].get<bool>();
      argKind = "a number and a bool";
    } else {
      plan.Error(Str(where, ", \"arg\": expected true/false, a number, a string, [number, bool] or null, got ",
                     Describe(arg)));
      return;
    }
    if (!op) {
      plan.Error(Str(where, ", \"call\": ", chosen.typeName, ".", opName, " takes ", KindList(chosen.overloads),
                     ", but \"arg\" is ", argKind));
      return;
    }
    call.dynamic = false;
  } else {
    // No "arg": the list's own value, or nothing when the operation takes nothing.
    if (listKind != ArgKind::None && (op = overload(listKind))) {
      call.dynamic = true;
    } else if ((op = overload(ArgKind::None))) {
      call.dynamic = false;
    } else {
      plan.Error(Str(where, ", \"call\": ", chosen.typeName, ".", opName, " takes ", KindList(chosen.overloads),
                     ", but this list passes ", ArgKindName(listKind), " (give a static value with \"arg\")"));
      return;
    }
  }
  call.operation = op;
  plan.calls.push_back({pending.list, std::move(call), target, chosen.component});
}

void ResolveCalls(ScenePlan& plan) {
  for (const PendingCalls& pending : plan.pendingCalls)
    for (std::size_t i = 0; i < pending.entries->size(); ++i) ResolveCallEntry(plan, pending, i);
}

// =======================================================================================
// 6. Building
// =======================================================================================

void BuildObject(ScenePlan& plan, World& world, int index, Transform* parent) {
  PlannedObject& o = plan.objects[static_cast<std::size_t>(index)];
  GameObject& object = world.CreateObject(o.name, parent);
  o.built = &object;
  object.SetTag(o.tag);
  object.SetLayer(o.layer);
  Transform& t = object.transform();
  t.SetLocalPosition(o.position);
  t.SetLocalRotation(o.rotation);
  t.SetLocalScale(o.scale);
  t.SetLocalZ(o.z);
  for (PlannedComponent& c : o.components) {
    object.AddComponent(std::move(c.instance));
    if (!c.enabled)
      if (auto* b = dynamic_cast<Behaviour*>(c.raw)) b->SetEnabled(false);
  }
  if (!o.active) object.SetActive(false);
  for (int child : o.children) BuildObject(plan, world, child, &t);
}

}  // namespace

// =======================================================================================
// 7. Entry points
// =======================================================================================

PreparedScene::PreparedScene(std::unique_ptr<ScenePlan> plan) : plan_(std::move(plan)) {}
PreparedScene::~PreparedScene() = default;

bool PreparedScene::ok() const { return plan_->errors.empty(); }
const std::vector<std::string>& PreparedScene::errors() const { return plan_->errors; }
std::size_t PreparedScene::objectCount() const { return plan_->objects.size(); }

std::vector<const TypeDescription*> PreparedScene::componentTypes() const {
  std::vector<const TypeDescription*> out;
  for (const PlannedObject& o : plan_->objects)
    for (const PlannedComponent& c : o.components)
      if (std::find(out.begin(), out.end(), c.type) == out.end()) out.push_back(c.type);
  return out;
}

std::vector<GameObject*> PreparedScene::Build(World& world, Transform* parent) {
  PF_ASSERT(ok(), "PreparedScene::Build on a file with errors; check ok() first");
  PF_ASSERT(!plan_->built, "a PreparedScene builds once; prepare the file again for another copy");
  plan_->built = true;
  std::vector<GameObject*> roots;
  World::ConstructionScope scope(world);
  for (std::size_t i = 0; i < plan_->objects.size(); ++i)
    if (plan_->objects[i].parent < 0) {
      BuildObject(*plan_, world, static_cast<int>(i), parent);
      roots.push_back(plan_->objects[i].built);
    }
  for (const RefFixup& fix : plan_->refs) {
    PlannedObject& o = plan_->objects[static_cast<std::size_t>(fix.object)];
    Object* target = nullptr;
    switch (fix.binding.kind) {
      case RefKind::GameObject:
        target = o.built;
        break;
      case RefKind::Transform:
        target = &o.built->transform();
        break;
      case RefKind::Component:
        target = o.components[static_cast<std::size_t>(fix.component)].raw;
        break;
    }
    fix.binding.assign(fix.slot, target);
  }
  for (CallFixup& fix : plan_->calls) {
    PlannedObject& o = plan_->objects[static_cast<std::size_t>(fix.object)];
    fix.call.target =
        fix.component < 0 ? o.built->id() : o.components[static_cast<std::size_t>(fix.component)].raw->id();
    fix.list->AddPersistentCall(std::move(fix.call));
  }
  return roots;
}

namespace {

// Parses `text`; on failure reports "malformed JSON at line L, column C".
std::unique_ptr<Json> ParseDocument(ScenePlan& plan, std::string_view label, std::string_view text) {
  std::string error;
  auto doc = std::make_unique<Json>();
  if (!ParseJsonText(text, *doc, error)) {
    plan.Error(Str(label, ": ", error));
    return nullptr;
  }
  return doc;
}

// Refuses hierarchies deeper than kMaxDepth (only once parents are known to end).
void CheckDepth(ScenePlan& plan) {
  if (!plan.errors.empty()) return;  // a parent cycle would never end the walk
  std::vector<int> depth(plan.objects.size(), -1);
  for (std::size_t i = 0; i < plan.objects.size(); ++i) {
    std::vector<int> chain;
    int at = static_cast<int>(i);
    while (at >= 0 && depth[static_cast<std::size_t>(at)] < 0) {
      chain.push_back(at);
      at = plan.objects[static_cast<std::size_t>(at)].parent;
    }
    int d = at < 0 ? -1 : depth[static_cast<std::size_t>(at)];
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) depth[static_cast<std::size_t>(*it)] = ++d;
    if (depth[i] > kMaxDepth) {
      const PlannedObject& o = plan.objects[i];
      plan.Error(Str(ObjectWhere(*o.scope, o.label), ": nested deeper than ", kMaxDepth, " levels"));
      return;
    }
  }
}

void Finish(ScenePlan& plan) {
  CheckDepth(plan);
  // Siblings in the order the files wrote them, however their parents were named
  // ("children" lists, "parent" ids, a template's own children first).
  for (PlannedObject& o : plan.objects) std::sort(o.children.begin(), o.children.end());
  ReadFields(plan);
  CheckRequiredComponents(plan);
  ResolveRefs(plan);
  ResolveCalls(plan);
  if (plan.droppedErrors > 0) plan.errors.push_back(Str("... and ", plan.droppedErrors, " more errors"));
}

}  // namespace

std::unique_ptr<PreparedScene> SceneLoader::PrepareScene(std::string_view label, std::string_view text,
                                                         std::string_view expectedScene) {
  auto plan = std::make_unique<ScenePlan>();
  plan->document = ParseDocument(*plan, label, text);
  if (plan->document) {
    const Json& doc = *plan->document;
    Scope& scope = plan->NewScope(std::string(label), "");
    if (!doc.is_object()) {
      plan->Error(Str(label, ": expected an object with \"scene\" and \"objects\", got ", Describe(doc)));
    } else {
      for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "scene" && it.key() != "objects")
          plan->Error(Str(label, ": unknown key ", Quote(it.key()), " (a scene has \"scene\" and \"objects\")"));
      if (auto it = doc.find("scene"); it != doc.end()) {
        if (!it->is_string())
          plan->Error(Str(label, ", field \"scene\": expected the scene's name, got ", Describe(*it)));
        else if (!expectedScene.empty() && it->get_ref<const std::string&>() != expectedScene)
          plan->Error(Str(label, ", field \"scene\": expected ", Quote(expectedScene), " (the file's name), got ",
                          Describe(*it)));
      }
      auto objects = doc.find("objects");
      if (objects == doc.end() || !objects->is_array()) {
        plan->Error(Str(label, ": \"objects\": expected a list of objects"));
      } else {
        Planner planner(*plan);
        planner.PlanList(*objects, scope, "objects");
        planner.ResolveParents(scope);
        Finish(*plan);
      }
    }
  }
  return std::make_unique<PreparedScene>(std::move(plan));
}

std::unique_ptr<PreparedScene> SceneLoader::PrepareTemplate(std::string_view label, std::string_view text) {
  auto plan = std::make_unique<ScenePlan>();
  plan->document = ParseDocument(*plan, label, text);
  if (plan->document) {
    Scope& scope = plan->NewScope(std::string(label), "");
    Planner planner(*plan);
    if (const Json* objects = planner.TemplateObjects(*plan->document, scope)) {
      planner.PlanList(*objects, scope, "objects");
      planner.ResolveParents(scope);
      if (plan->errors.empty() && scope.roots.size() != 1)
        plan->Error(Str(label, ": a template needs exactly one root object, found ", scope.roots.size()));
      Finish(*plan);
    }
  }
  return std::make_unique<PreparedScene>(std::move(plan));
}

std::unique_ptr<PreparedScene> PrepareTemplateInstance(std::string_view path) {
  auto plan = std::make_unique<ScenePlan>();
  std::string error;
  if (!Templates::Load(path, error)) {
    plan->Error(Str("template ", Quote(path), ": ", error));
    return std::make_unique<PreparedScene>(std::move(plan));
  }
  Scope& scope = plan->NewScope(Str("template ", Quote(path)), "");
  scope.fromCode = true;
  Planner planner(*plan);
  const int root = planner.PlanTemplate(path, scope, path, -1);
  if (root >= 0) {
    scope.objects.push_back(root);
    scope.roots.push_back(root);
    Finish(*plan);
  } else if (plan->errors.empty()) {
    plan->Error(Str("template ", Quote(path), ": could not be instantiated"));
  }
  return std::make_unique<PreparedScene>(std::move(plan));
}

bool SceneLoader::IsSafeSceneName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return name.find("..") == std::string_view::npos;
}

std::filesystem::path SceneLoader::ScenePath(std::string_view name) {
  if (!IsSafeSceneName(name)) return {};
  return Paths::AssetsDir() / "scenes" / (std::string(name) + ".json");
}

SceneBuilder SceneLoader::BuilderFromText(std::string label, std::string_view text, std::string_view expectedScene) {
  std::shared_ptr<PreparedScene> prepared = PrepareScene(label, text, expectedScene);
  if (!prepared->ok()) {
    for (const std::string& e : prepared->errors()) Log::Error("Scene", e);
    return {};
  }
  // A SceneBuilder is a std::function, which must be copyable; the prepared file is
  // shared by its copies and built once.
  return [prepared](World& world) { prepared->Build(world); };
}

void SceneLoader::Install(World& world) {
  world.SetSceneSource([](const std::string& name) -> SceneBuilder {
    if (!IsSafeSceneName(name)) {
      Log::Error("Scene", Str("scene name ", Quote(name), " cannot name a file in the scenes folder"));
      return {};
    }
    const std::filesystem::path file = ScenePath(name);
    const FileReadResult read = ReadTextFile(file);
    if (!read.ok()) {
      Log::Error("Scene", Str("scene ", Quote(name), ": cannot read ", file.string(), " (", read.error, ")"));
      return {};
    }
    return BuilderFromText(name + ".json", read.text, name);
  });
}

}  // namespace pf
