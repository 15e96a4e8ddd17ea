// The scene loader's building stage and its file entry points. The stages before
// building live beside it: scene_planner.cpp (objects, templates, overrides),
// scene_field_reader.cpp (field values), scene_references.cpp (references and callback
// entries); scene_plan.h holds what they share.
#include "engine/data/scene_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/scene_plan.h"
#include "engine/platform/file_read.h"
#include "engine/platform/paths.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pf {

using namespace scene_detail;

namespace {

// Creates one object and then its children, parent first because each child needs its parent's
// transform. The recursion is as deep as the hierarchy, which CheckDepth limits for a plan without
// errors.
void BuildObject(ScenePlan& plan, World& world, int index, Transform* parent) {
  PlannedObject& o = plan.objects[static_cast<std::size_t>(index)];
  GameObject& object = world.CreateObject(o.name, parent);
  // Build's second pass finds the object through this pointer.
  o.built = &object;
  object.SetTag(o.tag);
  object.SetLayer(o.layer);
  Transform& t = object.transform();
  t.SetLocalPosition(o.position);
  t.SetLocalRotation(o.rotation);
  t.SetLocalScale(o.scale);
  t.SetLocalZ(o.z);
  for (PlannedComponent& c : o.components) {
    // Moving the owner leaves the component at the same address, so `c.raw` and the field slots
    // recorded earlier still hold.
    object.AddComponent(std::move(c.instance));
    // Only a Behaviour can be switched off; for other components "enabled": false has no effect
    // here.
    if (!c.enabled)
      if (auto* b = dynamic_cast<Behaviour*>(c.raw)) b->SetEnabled(false);
  }
  if (!o.active) object.SetActive(false);
  for (int child : o.children) BuildObject(plan, world, child, &t);
}

}  // namespace

PreparedScene::PreparedScene(std::unique_ptr<ScenePlan> plan) : plan_(std::move(plan)) {}
// Defined here, where ScenePlan is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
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

// Works in two passes: first all objects and their components, then references and callback
// targets, since an object may refer to one built after it.
std::vector<GameObject*> PreparedScene::Build(World& world, Transform* parent) {
  PF_ASSERT(ok(), "PreparedScene::Build on a file with errors; check ok() first");
  PF_ASSERT(!plan_->built, "a PreparedScene builds once; prepare the file again for another copy");
  plan_->built = true;
  std::vector<GameObject*> roots;
  // Has to open before the first object and stay open through both passes, so the components'
  // moments find their references filled. It closes when the function returns.
  World::ConstructionScope scope(world);
  // Starts only from objects without a parent; the recursion reaches the others, so starting from
  // those too would build them twice.
  for (std::size_t i = 0; i < plan_->objects.size(); ++i)
    if (plan_->objects[i].parent < 0) {
      BuildObject(*plan_, world, static_cast<int>(i), parent);
      roots.push_back(plan_->objects[i].built);
    }
  for (const RefFixup& fix : plan_->refs) {
    PlannedObject& o = plan_->objects[static_cast<std::size_t>(fix.object)];
    Object* target = nullptr;
    switch (fix.binding.kind) {
      case RefKind::GameObject: target = o.built; break;
      case RefKind::Transform: target = &o.built->transform(); break;
      case RefKind::Component: target = o.components[static_cast<std::size_t>(fix.component)].raw; break;
    }
    fix.binding.assign(fix.slot, target);
  }
  for (CallFixup& fix : plan_->calls) {
    PlannedObject& o = plan_->objects[static_cast<std::size_t>(fix.object)];
    // Callback targets are stored as ids, not pointers; component -1 selects the object itself.
    fix.call.target =
        fix.component < 0 ? o.built->id() : o.components[static_cast<std::size_t>(fix.component)].raw->id();
    // The call is moved out of the plan, which is one reason a plan can be built only once.
    fix.list->AddPersistentCall(std::move(fix.call));
  }
  return roots;
}

// The 200 limit counts bytes. The cast to unsigned char matters for UTF-8 names: where char is
// signed, bytes from 0x80 up would be negative and look like control characters. The last test
// also refuses ".." in the middle, as in "a..b".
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

// The text is checked now, not when the builder runs. Calling the builder or its copies a second
// time hits the assert in Build.
SceneBuilder SceneLoader::BuilderFromText(const std::string& label, std::string_view text,
                                          std::string_view expectedScene) {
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
    // Tested before ScenePath, which would return an empty path and lead to a misleading "cannot
    // read" message.
    if (!IsSafeSceneName(name)) {
      Log::Error("Scene", Str("scene name ", Quote(name), " cannot name a file in the scenes folder"));
      return {};
    }
    const std::filesystem::path file = ScenePath(name);
    // The file is read on every request, so an edited scene is picked up the next time it is
    // loaded.
    const FileReadResult read = ReadTextFile(file);
    if (!read.ok()) {
      Log::Error("Scene", Str("scene ", Quote(name), ": cannot read ", file.string(), " (", read.error, ")"));
      return {};
    }
    // Passing the name as the expected scene makes a file whose "scene" value differs from its
    // file name an error.
    return BuilderFromText(name + ".json", read.text, name);
  });
}

}  // namespace pf
