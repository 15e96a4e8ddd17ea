/*
 * Recycles template instances through idle lists per template path, a map from packed object id to
 * the path it was built from, and a list of timed returns. Spawn takes from an idle list or builds
 * and records a new instance; Return uses the record to pick the idle list it goes back to.
 * Animate carries out timed returns through that same Return. The lists hold references that may
 * outlive their objects, so Spawn and Animate check each one before use, and Prune drops dead
 * entries after a scene unloads.
 */
#include "engine/pool/object_pool.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/data/templates.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pf {

// Index in the high half, generation in the low: index 3, generation 2 gives 0x0000000300000002.
// instanceCount and Prune unpack it in the same order.
std::uint64_t ObjectPool::Key(const Ref<GameObject>& r) {
  return (static_cast<std::uint64_t>(r.id().index) << 32) | r.id().generation;
}

GameObject* ObjectPool::Spawn(std::string_view templatePath, Vec2 position, float rotationDegrees) {
  World& world = engine_.world();
  if (auto it = idle_.find(templatePath); it != idle_.end()) {
    std::vector<Ref<GameObject>>& idle = it->second;
    while (!idle.empty()) {
      const Ref<GameObject> ref = idle.back();
      idle.pop_back();
      GameObject* instance = ref.Get();
      if (!instance || instance->IsPendingDestroy()) continue;  // went with its scene or was destroyed
      // A delayed Return may have been requested while the instance was already idle; left in
      // place it would switch the object off after it is handed out again.
      CancelDelayed(ref);
      Transform& t = instance->transform();
      if (t.parent()) t.SetParent(nullptr);
      t.SetPosition(position);
      t.SetRotation(rotationDegrees);
      instance->SetActive(true);
      return instance;
    }
  }
  GameObject* instance = nullptr;
  {
    // The pose is set before the scope closes, so the new instance wakes where it belongs.
    World::ConstructionScope scope(world);
    instance = Templates::Instantiate(world, templatePath, nullptr);
    if (instance) {
      instance->transform().SetPosition(position);
      instance->transform().SetRotation(rotationDegrees);
      instance->SetActive(true);
    }
  }
  if (!instance) {
    Log::Error("Pool", Str("cannot spawn \"", templatePath, "\": the template could not be instantiated"));
    return nullptr;
  }
  // Recorded only when built. A reused instance still has its entry, because Return leaves the map
  // alone.
  templateOf_[Key(Ref<GameObject>(instance))] = std::string(templatePath);
  return instance;
}

void ObjectPool::Return(GameObject& instance) {
  const Ref<GameObject> ref(instance);
  CancelDelayed(ref);
  auto it = templateOf_.find(Key(ref));
  if (it == templateOf_.end()) {
    Log::Warning("Pool", Str("'", instance.name(), "' was not spawned by the pool; destroyed instead of returned"));
    engine_.world().Destroy(instance);
    return;
  }
  std::vector<Ref<GameObject>>& idle = idle_[it->second];
  // A second entry for one object would let two Spawns hand out the same instance.
  if (std::find(idle.begin(), idle.end(), ref) != idle.end()) return;  // already returned
  instance.SetActive(false);
  idle.push_back(ref);
}

void ObjectPool::Return(GameObject& instance, float delaySeconds) {
  const Ref<GameObject> ref(instance);
  CancelDelayed(ref);
  // At time 10 a delay of 2.5 falls due at 12.5. A negative delay counts as zero, and even then
  // the instance stays active until the next Animate.
  delayed_.push_back({ref, engine_.time().time + std::max(0.0f, delaySeconds)});
}

void ObjectPool::CancelDelayed(const Ref<GameObject>& instance) {
  std::erase_if(delayed_, [&](const Delayed& d) { return d.instance == instance; });
}

std::size_t ObjectPool::idleCount(std::string_view templatePath) const {
  auto it = idle_.find(templatePath);
  if (it == idle_.end()) return 0;
  // Counts only references that still resolve, since destroyed objects stay listed until Spawn
  // pops them or Prune runs.
  return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                [](const Ref<GameObject>& r) { return static_cast<bool>(r); }));
}

std::size_t ObjectPool::instanceCount() const {
  return static_cast<std::size_t>(std::count_if(templateOf_.begin(), templateOf_.end(), [](const auto& entry) {
    const ObjectId id{static_cast<std::uint32_t>(entry.first >> 32), static_cast<std::uint32_t>(entry.first)};
    return ObjectTable::Lookup(id) != nullptr;
  }));
}

void ObjectPool::Animate(float, float) {
  if (delayed_.empty()) return;
  const double now = engine_.time().time;
  // Each instance has at most one delayed return, so Return below erases nothing else.
  for (std::size_t i = 0; i < delayed_.size();) {
    if (delayed_[i].dueTime > now) {
      ++i;
      continue;
    }
    const Ref<GameObject> ref = delayed_[i].instance;
    // The index stays put after the erase, because the next entry slides into its place.
    delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
    if (GameObject* instance = ref.Get(); instance && !instance->IsPendingDestroy()) Return(*instance);
  }
}

void ObjectPool::SceneUnloaded() { Prune(); }

void ObjectPool::Prune() {
  for (auto& [path, idle] : idle_) std::erase_if(idle, [](const Ref<GameObject>& r) { return !r; });
  std::erase_if(delayed_, [](const Delayed& d) { return !d.instance; });
  std::erase_if(templateOf_, [](const auto& entry) {
    const ObjectId id{static_cast<std::uint32_t>(entry.first >> 32), static_cast<std::uint32_t>(entry.first)};
    return ObjectTable::Lookup(id) == nullptr;
  });
}

}  // namespace pf
