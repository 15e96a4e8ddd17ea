// The planning stage of the scene loader: walks a file's objects, expands templates and
// applies overrides into a ScenePlan; and the entry points that prepare a scene, a
// template file or a template instance.
#include <algorithm>
#include <iterator>
#include <map>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/project_settings.h"
#include "engine/data/scene_loader.h"
#include "engine/data/scene_plan.h"
#include "engine/data/template_file.h"
#include "engine/data/templates.h"

namespace pf {

using namespace scene_detail;

namespace {

// The closed set of keys an object entry may have; PlanEntryNested reports any other key as
// unknown but keeps planning the entry.
constexpr const char* kObjectKeys[] = {"id",    "name", "tag",    "layer",      "active",   "position", "rotation",
                                       "scale", "z",    "parent", "components", "children", "template", "override"};
// The keys ReadProperty understands, used both for object entries and for child overrides. A new
// property needs three changes: this list, a branch in ReadProperty, and kObjectKeys, or entries
// that use it are reported as having an unknown key.
constexpr const char* kPropertyKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "z"};

template <std::size_t N>
bool OneOf(std::string_view key, const char* const (&keys)[N]) {
  // Comparing a string_view with a C string compares the characters, not the pointers, so keys
  // from a parsed document match these literals.
  return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

// Turns JSON entries into planned objects in one ScenePlan. Problems are added to the plan as
// errors and planning goes on where it can, so one load reports many mistakes. Objects are named
// by index into plan_.objects, with -1 for "none" or "failed". For each scope, PlanList must
// finish before ResolveParents runs, since a "parent" id may name an object that comes later in
// the list.
class Planner {
 public:
  explicit Planner(ScenePlan& plan) : plan_(plan) {}

  // The "objects" list of one file into `scope`; their parents come from "parent" ids.
  void PlanList(const Json& list, Scope& scope, std::string_view listName) {
    // The -1 means no enclosing object, which is what lets these entries use "parent". An entry
    // without id or name is called by its position, such as "objects[2]".
    for (std::size_t i = 0; i < list.size(); ++i) PlanEntry(list[i], scope, -1, Str(listName, "[", i, "]"), "");
  }

  // Parents named by id, then roots and cycles; once per scope, after its entries.
  void ResolveParents(Scope& scope) {
    // Objects nested in "children" were linked when they were planned, so an object attached here
    // by id comes after them in its parent's child list.
    for (const auto& [index, parentId] : pendingParents_) {
      // The pending list is shared by all scopes. A template's scope is resolved while the file
      // around it is still being read, so entries of other scopes must be left for their own call.
      if (plan_.objects[static_cast<std::size_t>(index)].scope != &scope) continue;
      PlannedObject& o = Obj(index);
      auto it = scope.ids.find(parentId);
      if (it == scope.ids.end()) {
        // The object keeps parent -1 after this error or the next one, so it is counted among the
        // roots below.
        plan_.Error(Str(ObjectWhere(scope, o.label), ", field \"parent\": no object with id ", Quote(parentId),
                        " in this file"));
        continue;
      }
      if (it->second == index) {
        plan_.Error(Str(ObjectWhere(scope, o.label), ", field \"parent\": an object cannot be its own parent"));
        continue;
      }
      // Both directions are set together: the cycle check climbs through parent, while path
      // lookups descend through children.
      o.parent = it->second;
      Obj(it->second).children.push_back(index);
    }
    // Failed entries are dropped along with resolved ones, so no entry is handled twice.
    std::erase_if(pendingParents_, [&](const auto& p) { return Obj(p.first).scope == &scope; });
    // A chain of parents that comes back to where it started would never reach a root.
    std::vector<char> state(plan_.objects.size(), 0);  // 0 unseen, 1 on the current walk, 2 done
    // Each walk climbs from one object until it meets no parent or an object already seen. With A
    // under B, B under C and C under B, the walk from A collects A, B, C and arrives at B again,
    // which is still in state 1, so B closes a cycle.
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
        // Starting at the repeated object leaves out those that merely lead into the cycle: the
        // example above prints B -> C -> B, without A.
        for (auto it = std::find(walk.begin(), walk.end(), at); it != walk.end(); ++it)
          chain += Str(Quote(Obj(*it).label), " -> ");
        plan_.Error(Str(scope.file, scope.via, ": parent cycle: ", chain, Quote(Obj(at).label)));
      }
      // Marking the whole walk as done makes later walks stop here, so a cycle is reported once
      // and no object is climbed through twice.
      for (int w : walk) state[static_cast<std::size_t>(w)] = 2;
    }
    for (int index : scope.objects)
      if (Obj(index).parent < 0 || Obj(Obj(index).parent).scope != &scope) scope.roots.push_back(index);
  }

  // Plans an instance of the template at `path` under `parent`; returns its root or -1.
  int PlanTemplate(std::string_view path, const Scope& outer, std::string_view objectLabel, int parent) {
    // Errors are placed at the object that asked for the template, in the outer file, because the
    // template's own scope does not exist yet.
    const std::string where = ObjectWhere(outer, objectLabel);
    // The stack holds the templates being planned right now, so this limits nesting depth and not
    // the number of instances in a scene.
    if (static_cast<int>(plan_.templateStack.size()) >= kMaxTemplateDepth) {
      plan_.Error(Str(where, ", field \"template\": templates nest deeper than ", kMaxTemplateDepth));
      return -1;
    }
    // Searching the whole stack also catches indirect loops, such as A holding B and B holding A,
    // before the file is loaded again.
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
    // The plan shares ownership of the file because planned fields keep raw pointers into its
    // document until ReadFields reads them.
    plan_.files.push_back(file);
    const Json& doc = *file->document;
    Scope& scope = plan_.NewScope(
        file->label, outer.fromCode ? "" : Str(" (template of ", Quote(objectLabel), " in ", outer.file, ")"));
    // Dropped errors are counted too, so a template still fails when its errors were not stored.
    // The count is taken before TemplateObjects, which can report an unknown key and still return
    // the list.
    const std::size_t errorsBefore = plan_.errors.size() + plan_.droppedErrors;
    const Json* objects = TemplateObjects(doc, scope);
    if (!objects) return -1;
    // The path is on the stack only while the template's entries are planned, so the same template
    // can be used again beside this one.
    plan_.templateStack.emplace_back(path);
    PlanList(*objects, scope, "objects");
    plan_.templateStack.pop_back();
    // Roots are worked out while the template's root still has no parent; the link to the outer
    // object is made only after the root count is checked.
    ResolveParents(scope);
    // Objects planned so far stay in the plan; the recorded errors are what mark the failure.
    if (plan_.errors.size() + plan_.droppedErrors != errorsBefore) return -1;
    if (scope.roots.size() != 1) {
      plan_.Error(Str(scope.file, scope.via, ": a template needs exactly one root object, found ", scope.roots.size()));
      return -1;
    }
    const int root = scope.roots.front();
    // From here on, paths can descend from the outer object into the instance, although its inner
    // objects stay in the template's scope.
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
    // An unknown key is reported without giving up on the list, so mistakes inside the objects are
    // found in the same pass.
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects")
        plan_.Error(Str(scope.file, scope.via, ": unknown key ", Quote(it.key()), " (a template has \"objects\")"));
    auto it = doc.find("objects");
    if (it == doc.end() || !it->is_array()) {
      plan_.Error(Str(scope.file, scope.via, ": \"objects\": expected a list of objects"));
      return nullptr;
    }
    // The pointer leads into `doc`, so the caller must keep that document alive while using it.
    return &*it;
  }

 private:
  // Look objects up by index again after any call that can plan more of them; a reference kept
  // across such a call may dangle when the storage grows.
  PlannedObject& Obj(int index) { return plan_.objects[static_cast<std::size_t>(index)]; }

  // Adds an empty object to the plan and to its scope. The caller links it to a parent, since the
  // index is not known before this returns.
  int NewObject(Scope& scope, std::string label) {
    // The limit covers the whole plan, template objects included. It is reported once per Planner,
    // and every later attempt fails quietly with -1.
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
    // Entries inside templates count as well, because PlanTemplate comes back here through
    // PlanList. The message is given once, however many entries are too deep.
    if (nesting_ >= kMaxDepth) {
      if (!tooDeep_)
        plan_.Error(
            Str(scope.file, scope.via, ": ", fallbackLabel, ": objects nest deeper than ", kMaxDepth, " levels"));
      tooDeep_ = true;
      return -1;
    }
    // PlanEntryNested has many early returns; counting around the call keeps the depth right for
    // each of them.
    ++nesting_;
    const int index = PlanEntryNested(entry, scope, enclosingParent, std::move(fallbackLabel), pathPrefix);
    --nesting_;
    return index;
  }

  // Plans one entry in a fixed order: label, object or template instance, id, properties, parent,
  // components, children, overrides. Later steps rely on the index from the earlier ones and
  // replace values that a template has set. Returns the object's index, or -1 when no object was
  // made.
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
      // A slash is refused because references split paths at it, so an id containing one could be
      // mistaken for a path.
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
    // A child named "Icon" inside "Panel" is called "Panel/Icon"; without a name it keeps a label
    // such as "Panel/children[0]".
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
      // The whole template is planned first and its root linked under the enclosing object, so
      // everything read below lands on top of the template's values.
      index = PlanTemplate(templateIt->get_ref<const std::string&>(), scope, label, enclosingParent);
      // PlanTemplate has already reported why. The entry's properties, components and children are
      // skipped, as there is no object to put them on.
      if (index < 0) return -1;
      // The instance belongs to the scope that names it: the scene's ids and paths
      // reach it, and its entry's values resolve among the scene's objects.
      PlannedObject& root = Obj(index);
      // Only the object list changes hands. The template scope's ids and roots still name this
      // object, so references written inside the template keep finding it.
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
    // Ids are kept per scope, so two instances of one template can use the same inner ids. On a
    // duplicate, the earlier object keeps the id.
    if (!id.empty() && idOk) {
      if (scope.ids.contains(id))
        plan_.Error(Str(ObjectWhere(scope, id), ": duplicate id (an earlier object of this file has it)"));
      else scope.ids.emplace(id, index);
    }
    ReadProperties(entry, index, scope, label, kPropertyKeys);
    // For an instance this applies only if the name is now empty, since the template's root was
    // already given one while the template was planned.
    if (Obj(index).name.empty()) Obj(index).name = id.empty() ? "GameObject" : id;
    // Set once and kept. If a template's root "PanelWin" is renamed "Popup" by its entry, name
    // becomes "Popup" while fileName stays "PanelWin", and path lookups accept both.
    if (Obj(index).fileName.empty()) Obj(index).fileName = Obj(index).name;

    // Only the id is noted, because the parent may not be planned yet. Null or an empty string
    // leaves the object without a parent.
    if (auto it = entry.find("parent"); it != entry.end()) {
      if (enclosingParent >= 0)
        plan_.Error(
            Str(ObjectWhere(scope, label), ", field \"parent\": an object inside \"children\" already has its parent"));
      else if (!it->is_string() && !it->is_null())
        plan_.Error(Str(ObjectWhere(scope, label), ", field \"parent\": expected an object id, got ", Describe(*it)));
      else if (it->is_string() && !it->get_ref<const std::string&>().empty())
        pendingParents_.emplace_back(index, it->get<std::string>());
    }
    // On an instance, these components are added to the ones the template's root already has.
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
        // The result is ignored: a child that fails has reported its error, and its siblings are
        // still planned. On an instance, these come after the template's own children.
        for (std::size_t i = 0; i < it->size(); ++i)
          PlanEntry((*it)[i], scope, index, Str(label, "/children[", i, "]"), label);
      }
    }
    // Runs last so that an override can also reach components and children that this entry added
    // itself.
    if (templateIt != entry.end())
      if (auto it = entry.find("override"); it != entry.end()) ApplyOverride(*it, index, scope, label);
    return index;
  }

  // Applies just the keys in `keys` and passes over the rest, which the caller handles or has
  // reported.
  template <std::size_t N>
  void ReadProperties(const Json& entry, int index, const Scope& scope, const std::string& label,
                      const char* const (&keys)[N]) {
    SceneReadContext context(plan_, scope, ObjectWhere(scope, label));
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (OneOf(it.key(), keys)) ReadProperty(context, it.key(), it.value(), index);
  }

  // Writes one value straight into the planned object, so a property that is not mentioned keeps
  // what it had: a default, or the template's value.
  void ReadProperty(SceneReadContext& context, const std::string& key, const Json& value, int index) {
    PlannedObject& o = Obj(index);
    FieldReader r = context.Reader(value, key);
    if (key == "name") {
      // Reading into a local leaves the old name in place when the value is not a string.
      std::string name;
      if (r.ReadString(name)) o.name = std::move(name);
    } else if (key == "tag") {
      std::string tag;
      // An empty tag means the default one and does not leave the object with a blank tag.
      if (r.ReadString(tag)) o.tag = tag.empty() ? "Untagged" : std::move(tag);
    } else if (key == "layer") {
      if (value.is_string()) {
        // Names are looked up in the project settings current at load time; a negative result
        // means the name is not a layer.
        const int layer = ProjectSettings::Current().LayerFromName(value.get_ref<const std::string&>());
        if (layer < 0) r.Fail("a layer name from project.json or a number 0..31");
        else o.layer = layer;
      } else if (IsIntegral(value) && value.get<double>() >= 0 && value.get<double>() <= 31) {
        // The range was tested on the double, before this cast, so a number too large for an int
        // cannot wrap round into 0..31.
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

  // Adds a component only after every check on its type has passed. Until the type name is known,
  // messages point to its position, such as "components[1]".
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
    // The transform's values are read as object properties, so an entry for it would be a second
    // source for the same data.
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
    // The instance is made during planning because later steps need a real object: IsInstance
    // tests it for overrides and references, and ReadFields fills it.
    c.instance = type->Create();
    // Moving `c` into the list below hands over ownership without moving the component itself, so
    // this pointer stays valid.
    c.raw = c.instance.get();
    ApplyComponentValues(c, entry, scope, label, /*isOverride=*/false);
    Obj(index).components.push_back(std::move(c));
  }

  // Field values of a component entry, or of an override (which replaces values).
  void ApplyComponentValues(PlannedComponent& c, const Json& values, const Scope& scope, const std::string& label,
                            bool isOverride) {
    // Nothing is converted here; each value is noted with its source and read later by ReadFields.
    // This lets an override replace a template's value before it is ever read.
    for (auto it = values.begin(); it != values.end(); ++it) {
      if (it.key() == "type") {
        if (isOverride)
          plan_.Error(Str(ComponentWhere(scope, label, c.type->name()), ": an override cannot change \"type\""));
        continue;
      }
      // Being enabled is a setting of the planned component, not one of the type's fields, so it
      // is taken here and never reaches ReadFields.
      if (it.key() == "enabled") {
        if (!it->is_boolean())
          plan_.Error(Str(ComponentWhere(scope, label, c.type->name()),
                          ", field \"enabled\": expected true or false, got ", Describe(*it)));
        else c.enabled = it->get<bool>();
        continue;
      }
      // The scope and label of the file that wrote the value go with it, so an override is
      // reported and resolved in the overriding file even though the component came from a
      // template. The value is a pointer into that file's document.
      FieldSource source{it.key(), &it.value(), &scope, label};
      auto existing =
          std::find_if(c.fields.begin(), c.fields.end(), [&](const FieldSource& f) { return f.key == it.key(); });
      // Each key is held once: if a template gives "speed" 2 and the override gives 5, only the 5
      // remains.
      if (existing != c.fields.end()) *existing = std::move(source);
      else c.fields.push_back(std::move(source));
    }
  }

  // Returns the first component of that type or of a type derived from it, or null if the type is
  // unknown or absent. The pointer is good only until components are added to the object.
  PlannedComponent* FindComponent(int index, std::string_view typeName) {
    const TypeDescription* type = FindType(typeName);
    if (!type) return nullptr;
    for (PlannedComponent& c : Obj(index).components)
      if (c.type == type || type->IsInstance(*c.raw)) return &c;
    return nullptr;
  }

  // Follows a path such as "Buttons/Ok" down from `index`, one child name per part, and gives -1
  // as soon as a part has no match. The first matching child wins, and an empty path returns
  // `index` itself.
  int FindDescendant(int index, std::string_view path) {
    int at = index;
    while (!path.empty() && at >= 0) {
      const auto slash = path.find('/');
      const std::string_view part = path.substr(0, slash);
      // Without another slash the rest becomes empty, which ends the loop after this part.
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

  // Each key is tried as a component of the root first, then as a child path. The root's own
  // properties are not accepted here, since the entry sets them directly.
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
      // A known component type is never tried as a path, so a missing component gets a clear
      // message. It also means that a child named like a component type cannot be reached by that
      // name.
      if (type && type->isComponent()) {
        plan_.Error(
            Str(ComponentWhere(scope, label, it.key()), ": override of a component the template's root does not have"));
        continue;
      }
      // The walk follows child links across scopes, so the path can lead into templates nested
      // inside this one.
      const int child = FindDescendant(root, it.key());
      if (child < 0) {
        plan_.Error(Str(ObjectWhere(scope, label), ", override ", Quote(it.key()),
                        ": neither a component of the template's root nor the path of one of its children"));
        continue;
      }
      const std::string childLabel = Str(label, "/", it.key());
      for (auto field = it->begin(); field != it->end(); ++field) {
        // Property names are tested before component types, and the values go through the same
        // reader as those of an ordinary entry.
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
  // Object index and the parent id it asked for. PlanEntryNested adds to it for every scope, and
  // ResolveParents takes out one scope's entries at a time.
  std::vector<std::pair<int, std::string>> pendingParents_;
  std::vector<int> cyclic_;
  bool tooMany_ = false;
  int nesting_ = 0;  // PlanEntry calls in progress ("children" and templates nest them)
  bool tooDeep_ = false;
};

}  // namespace

namespace scene_detail {

// Reads the noted values into the component instances. It must run after all overrides are
// applied, because it reads whatever value is left for each key.
void ReadFields(ScenePlan& plan) {
  for (PlannedObject& o : plan.objects) {
    for (PlannedComponent& c : o.components) {
      for (const FieldSource& source : c.fields) {
        // A context is made for each field, not for each component, because fields of one
        // component can come from different files once overrides are applied.
        SceneReadContext context(plan, *source.scope,
                                 ComponentWhere(*source.scope, source.objectLabel, c.type->name()));
        const FieldInfo* field = c.type->FindField(source.key);
        if (!field) {
          // Listing the fields the type does have lets the message show a misspelt key next to the
          // right one.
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

// Checked on the finished plan, so a requirement can be met by a component listed later or added
// by an instance's entry. A derived type also satisfies it.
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

}  // namespace scene_detail

// A PreparedScene is returned in every case; failures are found in its plan's errors. The plan
// owns the parsed document, which the planned fields point into.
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
      // "scene" is optional, and an empty `expectedScene` accepts any name.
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
        // Called even when planning has reported errors, so the plan may be incomplete at this
        // point.
        Finish(*plan);
      }
    }
  }
  return std::make_unique<PreparedScene>(std::move(plan));
}

// Plans a template's text on its own, as its only scope, with the same list and parent steps that
// PlanTemplate uses for an instance.
std::unique_ptr<PreparedScene> SceneLoader::PrepareTemplate(std::string_view label, std::string_view text) {
  auto plan = std::make_unique<ScenePlan>();
  plan->document = ParseDocument(*plan, label, text);
  if (plan->document) {
    Scope& scope = plan->NewScope(std::string(label), "");
    Planner planner(*plan);
    if (const Json* objects = planner.TemplateObjects(*plan->document, scope)) {
      planner.PlanList(*objects, scope, "objects");
      planner.ResolveParents(scope);
      // The root count is judged only when nothing else failed, since a skipped entry or an
      // unresolved parent changes it and would give a misleading second error.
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
  // Loaded here first so that a failure is reported against the path; PlanTemplate would word it
  // as the "template" field of an object, and there is no such object.
  if (!Templates::Load(path, error)) {
    plan->Error(Str("template ", Quote(path), ": ", error));
    return std::make_unique<PreparedScene>(std::move(plan));
  }
  Scope& scope = plan->NewScope(Str("template ", Quote(path)), "");
  // Must be set before PlanTemplate, which reads it to leave out the "(template of ...)" note in
  // messages.
  scope.fromCode = true;
  Planner planner(*plan);
  const int root = planner.PlanTemplate(path, scope, path, -1);
  if (root >= 0) {
    // The outer scope has no entries of its own, so its lists are filled by hand with the one
    // root.
    scope.objects.push_back(root);
    scope.roots.push_back(root);
    Finish(*plan);
  } else if (plan->errors.empty()) {
    // Makes sure that a failed instance never comes back with an empty error list.
    plan->Error(Str("template ", Quote(path), ": could not be instantiated"));
  }
  return std::make_unique<PreparedScene>(std::move(plan));
}

}  // namespace pf
