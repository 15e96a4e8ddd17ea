// ScenePlan: what the scene loader knows about a file between reading it and building
// it, shared by the loader's stages: planning objects, templates and overrides
// (scene_planner.cpp), reading field values (scene_field_reader.cpp), resolving
// references and callback entries (scene_references.cpp) and building
// (scene_loader.cpp). Internal to engine/data; nothing outside the loader includes it.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/callback_list.h"
#include "engine/data/component_registry.h"
#include "engine/data/template_file.h"

namespace pf {

using Json = nlohmann::json;

namespace scene_detail {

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

}  // namespace scene_detail

struct ScenePlan {
  std::vector<std::string> errors;
  std::size_t droppedErrors = 0;
  std::vector<std::unique_ptr<scene_detail::Scope>> scopes;
  std::vector<scene_detail::PlannedObject> objects;  // always addressed by index: the vector grows
  std::vector<std::shared_ptr<const TemplateFile>> files;
  std::unique_ptr<Json> document;
  std::vector<scene_detail::PendingRef> pendingRefs;
  std::vector<scene_detail::PendingCalls> pendingCalls;
  std::vector<scene_detail::RefFixup> refs;
  std::vector<scene_detail::CallFixup> calls;
  std::vector<std::string> templateStack;
  bool built = false;

  void Error(std::string message) {
    if (errors.size() < scene_detail::kMaxErrors) errors.push_back(std::move(message));
    else ++droppedErrors;
  }
  scene_detail::Scope& NewScope(std::string file, std::string via) {
    scopes.push_back(std::make_unique<scene_detail::Scope>());
    scopes.back()->file = std::move(file);
    scopes.back()->via = std::move(via);
    return *scopes.back();
  }
};

namespace scene_detail {

/// What a value is, for "expected ..., got ..." (never the whole of a large value).
std::string Describe(const Json& v);
std::string Quote(std::string_view s);
std::string ObjectWhere(const Scope& scope, std::string_view objectLabel);
std::string ComponentWhere(const Scope& scope, std::string_view objectLabel, std::string_view component);
bool IsIntegral(const Json& v);
/// A finite number that fits a float.
bool ToFloat(const Json& v, float& out);

/// Parses `text`; on failure reports "malformed JSON at line L, column C" and returns null.
std::unique_ptr<Json> ParseDocument(ScenePlan& plan, std::string_view label, std::string_view text);
/// The stages after planning: depth check, sibling order, fields, companions, references
/// and callback entries.
void Finish(ScenePlan& plan);

/// Reads every field value of every planned component into its instance.
void ReadFields(ScenePlan& plan);
/// Every component's required companions are on its own object.
void CheckRequiredComponents(ScenePlan& plan);
/// Matches every pending reference to its target.
void ResolveRefs(ScenePlan& plan);
/// Matches every pending callback entry to its target and operation.
void ResolveCalls(ScenePlan& plan);

}  // namespace scene_detail

/// The context a FieldReader reports to: which file, object and component a value
/// belongs to, and the plan that collects errors and pending references.
class SceneReadContext {
 public:
  SceneReadContext(ScenePlan& plan, const scene_detail::Scope& scope, std::string where)
      : plan_(plan), scope_(scope), where_(std::move(where)) {}

  FieldReader Reader(const Json& value, std::string path) { return FieldReader(*this, &value, std::move(path)); }

  void Error(std::string_view path, std::string_view message) {
    plan_.Error(Str(where_, ", field ", scene_detail::Quote(path), ": ", message));
  }
  void AddRef(void* slot, const RefBinding& binding, std::string target, std::string_view path) {
    plan_.pendingRefs.push_back(
        {slot, binding, std::move(target), &scope_, Str(where_, ", field ", scene_detail::Quote(path))});
  }
  void AddCalls(CallbackListBase& list, const Json& entries, std::string_view path) {
    plan_.pendingCalls.push_back({&list, list.kind(), &entries, &scope_, where_, std::string(path)});
  }

 private:
  ScenePlan& plan_;
  const scene_detail::Scope& scope_;
  std::string where_;
};

}  // namespace pf
