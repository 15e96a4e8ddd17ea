/*
 * Turns requests from game code into ordered lifecycle callbacks on an object tree held by two
 * scenes, where each scene owns its objects through unique_ptr and the trees link them by raw
 * pointer. Switching an object or behaviour on or off ends in Sync, which compares flags on the
 * behaviour with the state it should have and fires what differs. The frame phases then walk the
 * shared behaviours_ list by index, while destroys and scene loads wait in queues until EndFrame.
 * A callback can therefore change the world in mid-walk: lists are swapped out, copied or re-read
 * by index before user code runs.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/time/engine.h"
#include "engine/time/timer_scheduler.h"

namespace pf {

// The nameless active scene gives CreateObject somewhere to put objects before the first scene
// load, so active_ is never null.
World::World(Engine& engine)
    : engine_(&engine),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      active_(std::make_unique<Scene>("")) {
  behaviours_.reserve(256);
}

// Clear runs OnDisable and OnDestroy and uses the engine's routine and timer schedulers, so both
// must still exist when the world is destroyed.
World::~World() { Clear(); }

// ---------------------------------------------------------------------------------------
// Creation and lifecycle
// ---------------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : *active_;
  auto owned = std::make_unique<GameObject>(*this, scene, std::move(name));
  GameObject& object = *owned;
  // Only the owning pointer moves into the list, so the reference `object` stays valid here and
  // when the vector later reallocates.
  scene.objects_.push_back(std::move(owned));
  if (parent) {
    object.transform_->parent_ = parent;
    parent->children_.push_back(object.transform_);
    object.transform_->MarkDirty();
    // A child added to a doomed parent is only marked, not queued, because DestroyNow on the
    // parent takes its children along.
    if (parent->gameObject().IsPendingDestroy()) MarkPendingDestroy(object);
  } else {
    scene.roots_.push_back(&object);
  }
  // While a scope is open the object counts as inactive whatever its own flag says; the scope's
  // destructor clears the mark and wakes it.
  if (constructionDepth_ > 0) {
    object.underConstruction_ = true;
    constructed_.emplace_back(object);
  } else {
    RefreshActive(object);
  }
  return object;
}

void World::OnAttached(GameObject& object, Component& component) {
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (!behaviour) return;
  // The slot lets ReleaseBehaviour clear the entry without a search. It must equal the behaviour's
  // index in behaviours_, so EndFrame renumbers after compacting.
  behaviour->worldSlot_ = behaviours_.size();
  behaviours_.push_back(behaviour);
  if (!object.underConstruction_) Sync(*behaviour);
}

// The one place that decides which moments a behaviour is owed. Idempotent, so nested
// changes made by the moments themselves leave the outer walk consistent.
void World::Sync(Behaviour& b) {
  if (b.destroyed_) return;
  GameObject& object = b.gameObject();
  if (!b.created_ && object.activeInHierarchy_) {
    // Each flag is set before its callback runs, so a nested Sync from inside the callback sees
    // the moment as already given and does not repeat it.
    b.created_ = true;
    b.OnCreate();
  }
  // Worked out after OnCreate, which may have disabled the behaviour or deactivated its object; in
  // that case OnEnable is not called.
  const bool want = b.created_ && b.enabled_ && object.activeInHierarchy_ && !b.destroyed_;
  if (want && !b.enableCalled_) {
    b.enableCalled_ = true;
    // Switching off and on again before the first start queues the behaviour twice; StartPending
    // skips the second entry because started_ is set by then.
    if (!b.started_) pendingStart_.emplace_back(b);
    b.OnEnable();
  } else if (!want && b.enableCalled_) {
    b.enableCalled_ = false;
    b.OnDisable();
    engine_->routines().StopAll(b);
  }
}

// The changed objects are gathered in a scratch list that nested calls (a moment that
// switches something else) extend and then trim back, so pooled objects switched on and
// off every step cost no allocation.
void World::RefreshActive(GameObject& root) {
  // Each call owns the range from begin to end. If an outer call gathered 3 objects, a nested one
  // starts at 3, appends its own and trims back to 3, leaving the outer range intact.
  const std::size_t begin = activeScratch_.size();
  auto collect = [this](auto& self, GameObject& object) -> void {
    const Transform* parent = object.transform_->parent_;
    const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy_;
    const bool want = object.activeSelf_ && parentActive && !object.underConstruction_;
    // Children depend on this object's effective state, so if that does not change, nothing below
    // it can change through it and the descent stops.
    if (want == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = want;
    activeScratch_.push_back(&object);
    for (Transform* child : object.transform_->children_) self(self, child->gameObject());
  };
  collect(collect, root);
  const std::size_t end = activeScratch_.size();
  // Parent first, components in order. The lists may grow while the moments run.
  for (std::size_t k = begin; k < end; ++k) {
    GameObject* object = activeScratch_[k];
    for (std::size_t i = 0; i < object->components_.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(object->components_[i].get())) Sync(*b);
  }
  activeScratch_.resize(begin);
}

void World::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  // During construction only the flag is recorded; the closing scope applies the final value, so
  // intermediate settings cause no callbacks.
  if (!object.underConstruction_) RefreshActive(object);
}

void World::SetEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  if (!b.gameObject().underConstruction_) Sync(b);
}

World::ConstructionScope::ConstructionScope(World& world) : world_(world) { ++world_.constructionDepth_; }

World::ConstructionScope::~ConstructionScope() {
  if (--world_.constructionDepth_ > 0) return;
  std::vector<Ref<GameObject>> built;
  // Objects created by the callbacks below may open scopes of their own and fill constructed_
  // again, so this batch is taken out first.
  built.swap(world_.constructed_);
  // All marks are cleared before anything wakes. RefreshActive treats a marked child as inactive,
  // so clearing them one by one would leave children out of their parent's wake-up.
  for (const auto& ref : built)
    if (GameObject* o = ref.Get()) o->underConstruction_ = false;
  // Wake each built subtree from its top: objects whose parent was not built in this
  // scope (or that have none), in creation order.
  for (const auto& ref : built) {
    GameObject* o = ref.Get();
    if (!o) continue;
    const Transform* parent = o->transform_->parent_;
    // With A, B under A, and C under an older object all built here, only A and C are refreshed; B
    // is reached through A. The Refs are read anew each time because callbacks run between the
    // steps.
    const bool parentBuiltHere = parent && std::any_of(built.begin(), built.end(), [&](const Ref<GameObject>& r) {
                                   return r.Get() == &parent->gameObject();
                                 });
    if (!parentBuiltHere) world_.RefreshActive(*o);
  }
}

// ---------------------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------------------

void World::MarkPendingDestroy(GameObject& object) {
  // The whole subtree is marked at once, so searches skip it from now on although its callbacks
  // run later.
  object.pendingDestroy_ = true;
  for (Transform* child : object.transform_->children_) MarkPendingDestroy(child->gameObject());
}

void World::Destroy(GameObject& object) {
  // Covers a repeated request as well as an object inside a subtree that is already doomed; its
  // top is destroyed with everything below it.
  if (object.pendingDestroy_) return;
  MarkPendingDestroy(object);
  destroyQueue_.emplace_back(object);
}

void World::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("Scene", Str("object '", component.gameObject().name(),
                            "': a Transform cannot be destroyed; destroy the object instead"));
    return;
  }
  if (component.pendingDestroy_) return;
  component.pendingDestroy_ = true;
  componentDestroyQueue_.emplace_back(component);
}

// A behaviour's last moments, in this order: OnDisable (when it was enabled), its
// routines stop (so OnDestroy cannot be interrupted by one), then OnDestroy (once, and
// only when it was created). It counts as destroyed from here on either way.
void World::EndBehaviour(Behaviour& b) {
  if (b.enableCalled_) {
    b.enableCalled_ = false;
    b.OnDisable();
  }
  // Runs even when OnDisable was not due, so routines of a behaviour that was never enabled are
  // stopped too.
  engine_->routines().StopAll(b);
  if (b.created_ && !b.destroyed_) {
    b.destroyed_ = true;
    b.OnDestroy();
  }
  b.destroyed_ = true;
}

// After its last moments: routines and timers its OnDestroy may have started go too,
// and its slot in the update lists is freed.
void World::ReleaseBehaviour(Behaviour& b) {
  engine_->routines().StopAll(b);
  engine_->timers().CancelAll(b);
  // The slot is nulled rather than erased, because erasing would shift later entries under a walk
  // in progress and make their worldSlot_ values wrong.
  behaviours_[b.worldSlot_] = nullptr;
  ++freeBehaviourSlots_;
}

void World::DestroyNow(Component& component) {
  GameObject& object = component.gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    EndBehaviour(*b);
    ReleaseBehaviour(*b);
  }
  auto& list = object.components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &component) {
      // This deletes the component, so its callbacks and its removal from behaviours_ must come
      // first.
      list.erase(it);
      break;
    }
}

namespace {
// Removes `item` from `list`, looking at the back first: what goes is usually what came last.
template <typename T>
void EraseOne(std::vector<T*>& list, T* item) {
  if (!list.empty() && list.back() == item) {
    list.pop_back();
    return;
  }
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void World::DestroyNow(GameObject& object) {
  // Children first: a child's OnDestroy may still reach its parent.
  const std::vector<Transform*> children = object.transform_->children_;
  // The loop uses a copy because each child removes itself from the parent's children_. Going
  // backwards lets EraseOne find each one at the end of the list.
  for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyNow((*it)->gameObject());

  object.pendingDestroy_ = true;
  // Runs from the last component down to index 1; with three components it visits 2, then 1, and
  // leaves index 0 alone. The size is checked again because callbacks run between the steps.
  for (std::size_t i = object.components_.size(); i-- > 1;) {
    if (i >= object.components_.size()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get())) EndBehaviour(*b);
  }
  // The moments above may have parented new children here; they go with it.
  const std::vector<Transform*> late = object.transform_->children_;
  for (auto it = late.rbegin(); it != late.rend(); ++it) DestroyNow((*it)->gameObject());

  // A second pass, after every OnDestroy on this object, so work that one component's OnDestroy
  // started on a sibling is cancelled as well.
  for (const auto& c : object.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) ReleaseBehaviour(*b);
  }

  Scene& scene = *object.scene_;
  if (Transform* parent = object.transform_->parent_) {
    EraseOne(parent->children_, object.transform_);
    object.transform_->parent_ = nullptr;
  } else {
    EraseOne(scene.roots_, &object);
  }
  for (auto it = scene.objects_.end(); it != scene.objects_.begin();) {
    --it;
    if (it->get() == &object) {
      // Ownership is taken out before the erase, so the object's destructor runs when the scene's
      // list is already consistent.
      std::unique_ptr<GameObject> doomed = std::move(*it);
      scene.objects_.erase(it);
      return;  // `doomed` deletes the object here
    }
  }
}

void World::FlushDestroys() {
  // OnDestroy may ask for further destroys, which land in the emptied queues, so rounds repeat
  // until both stay empty. An entry already deleted by an earlier one reads null and is skipped.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue_);
    for (const auto& ref : components)
      if (Component* c = ref.Get()) DestroyNow(*c);
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyQueue_);
    for (const auto& ref : objects)
      if (GameObject* o = ref.Get()) DestroyNow(*o);
  }
}

// Newest roots first: each is then at the back of the lists it leaves, so a scene of
// many objects unloads in linear time.
void World::UnloadScene(Scene& scene) {
  while (!scene.roots_.empty()) {
    GameObject* root = scene.roots_.back();
    // Marked first so that Destroy calls made by the callbacks on anything in this tree do nothing
    // instead of queueing it.
    MarkPendingDestroy(*root);
    DestroyNow(*root);
  }
  while (!scene.objects_.empty()) DestroyNow(*scene.objects_.back());
}

void World::Clear() {
  FlushDestroys();
  UnloadScene(*active_);
  UnloadScene(*persistent_);
  // Handles requests made by OnDisable and OnDestroy during the two unloads, before the lists are
  // dropped.
  FlushDestroys();
  pendingStart_.clear();
  pendingScene_.clear();
  behaviours_.clear();
  // Must be reset together with behaviours_, or behaviourCount would subtract from zero and wrap
  // around.
  freeBehaviourSlots_ = 0;
}

// ---------------------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------------------

void World::MoveToScene(GameObject& object, Scene& target) {
  Scene& from = *object.scene_;
  if (&from != &target) {
    for (auto it = from.objects_.begin(); it != from.objects_.end(); ++it)
      if (it->get() == &object) {
        // The object keeps its address, so Transform links and the raw pointers in behaviours_
        // stay valid across the move.
        target.objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        break;
      }
    object.scene_ = &target;
  }
  for (Transform* child : object.transform_->children_) MoveToScene(child->gameObject(), target);
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (root.scene_ == persistent_.get()) return;
  // The old root list is bound before MoveToScene changes root.scene_. That function moves
  // ownership only, so both roots_ lists are updated here by hand.
  auto& roots = root.scene_->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
  MoveToScene(root, *persistent_);
  persistent_->roots_.push_back(&root);
}

// An empty name means no load is pending, so passing one withdraws an earlier request of the same
// frame.
void World::LoadScene(std::string name) { pendingScene_ = std::move(name); }

bool World::LoadSceneNow(const std::string& name) {
  PF_ASSERT(!walking_, "LoadSceneNow during a frame phase; use LoadScene, which loads at the end of the frame");
  if (!sceneSource_) {
    Log::Error("Scene", Str("cannot load scene '", name, "': no scene source is installed"));
    return false;
  }
  SceneBuilder builder = sceneSource_(name);
  if (!builder) {
    Log::Error("Scene", Str("scene '", name, "' could not be loaded; staying in '", active_->name(), "'"));
    return false;
  }
  // The first flush completes requests made before the load, the second those made by the unload's
  // callbacks, all while the old scene still exists.
  FlushDestroys();
  UnloadScene(*active_);
  FlushDestroys();
  engine_->NotifySceneUnloaded();
  active_ = std::make_unique<Scene>(name);
  {
    // The inner block closes the scope before the success message, so all the new objects have
    // woken by then. active_ is replaced beforehand because CreateObject puts parentless objects
    // there.
    ConstructionScope scope(*this);
    builder(*this);
  }
  Log::Info("Scene", Str("loaded scene '", name, "'"));
  return true;
}

// ---------------------------------------------------------------------------------------
// Frame phases
// ---------------------------------------------------------------------------------------

template <typename Fn>
void World::ForEachRunning(Fn&& fn) {
  // Only the outermost walk clears walking_, so a nested one cannot lift the ban on LoadSceneNow
  // too early.
  const bool outer = !walking_;
  walking_ = true;
  // With 10 entries at the start, two behaviours added by callbacks take slots 10 and 11 and wait
  // for the next walk. Indexing also survives the reallocation that adding them may cause.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    // Tested as each slot is reached, so a behaviour switched off earlier in the same walk is
    // skipped.
    if (b && b->enableCalled_ && b->started_) fn(*b);
  }
  if (outer) walking_ = false;
}

void World::StartPending() {
  std::vector<Ref<Behaviour>> pending;
  // Behaviours enabled by an OnStart below go into the fresh list and start at the next call. One
  // dropped for being disabled is queued again by Sync when it is next enabled.
  pending.swap(pendingStart_);
  const bool outer = !walking_;
  walking_ = true;
  for (const auto& ref : pending) {
    Behaviour* b = ref.Get();
    // A behaviour already on its way out (a second singleton copy) never starts.
    if (!b || b->started_ || !b->enableCalled_ || b->IsPendingDestroy()) continue;
    b->started_ = true;
    b->OnStart();
  }
  if (outer) walking_ = false;
}

void World::FixedUpdate() {
  ForEachRunning([](Behaviour& b) { b.OnFixedUpdate(); });
}

void World::Update() {
  ForEachRunning([](Behaviour& b) { b.OnUpdate(); });
}

void World::LateUpdate() {
  ForEachRunning([](Behaviour& b) { b.OnLateUpdate(); });
}

void World::BroadcastPause(bool paused) {
  const std::size_t count = behaviours_.size();
  // started_ is not tested, so a behaviour that is enabled but still waiting for OnStart also
  // hears of the pause.
  for (std::size_t i = 0; i < count; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->enableCalled_) b->OnPause(paused);
}

void World::EndFrame() {
  FlushDestroys();
  if (!pendingScene_.empty()) {
    // The request is taken out before loading, so a LoadScene call from a scene callback or the
    // failure handler is kept for the next EndFrame.
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    if (!LoadSceneNow(name) && sceneLoadFailed_) sceneLoadFailed_(name);
  }
  // Comes after the load so that slots freed by the unload go too. For example [A, null, B]
  // becomes [A, B] and B's slot changes from 2 to 1.
  if (freeBehaviourSlots_ > 0) {
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->worldSlot_ = i;
    freeBehaviourSlots_ = 0;
  }
}

// ---------------------------------------------------------------------------------------
// Finding
// ---------------------------------------------------------------------------------------

void World::ForEachObject(const std::function<bool(GameObject&)>& fn) const {
  for (const Scene* scene : {persistent_.get(), active_.get()})
    for (std::size_t i = 0; i < scene->objects_.size(); ++i) {
      GameObject& o = *scene->objects_[i];
      if (o.pendingDestroy_) continue;
      if (!fn(o)) return;
    }
}

GameObject* World::Find(std::string_view path) const {
  const auto slash = path.find('/');
  // "Canvas/PanelTop" splits into "Canvas" and "PanelTop". The first part is compared with live
  // objects at any depth, not just roots, and a path without a slash, or ending in its only one,
  // yields that object itself.
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (o.name() != head || !o.activeInHierarchy()) return true;
    Transform* t = rest.empty() ? &o.transform() : o.transform().Find(rest);
    // If the target is missing or inactive under this match, `found` stays null and the search
    // goes on to the next object with the same first name.
    if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
    return found == nullptr;
  });
  return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.CompareTag(tag)) found = &o;
    return found == nullptr;
  });
  return found;
}

}  // namespace pf
