// ObjectPool: reuses template instances that come and go often (effects, pickups, smoke
// puffs, particles). Spawn hands out a returned instance of the same template when there
// is one, or builds a new one from the cached template file; Return switches an instance
// off and keeps it for the next Spawn, at once or after a delay in game time. Instances
// live in the active scene, so a scene load destroys them and the pool simply forgets
// them. Reached through the engine: engine.GetSystem<ObjectPool>().
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/ref.h"
#include "engine/time/engine_system.h"

namespace pf {

class Engine;
class GameObject;

/// Pooled template instances of one engine. Main thread only.
class ObjectPool final : public EngineSystem {
 public:
  /// A pool for `engine`'s world.
  explicit ObjectPool(Engine& engine) : engine_(engine) {}

  /// An active instance of the template at `templatePath` as a scene root of the active
  /// scene, at `position` (world units) turned `rotationDegrees` counter-clockwise. A
  /// returned instance is reused (its pose is set before it wakes, so OnEnable sees it);
  /// otherwise a new one is built. Null, with the error logged, when the template is
  /// missing or broken.
  GameObject* Spawn(std::string_view templatePath, Vec2 position, float rotationDegrees = 0.0f);

  /// Switches `instance` off and keeps it for reuse. An object the pool did not spawn is
  /// destroyed instead (and a warning logged), so it still disappears.
  void Return(GameObject& instance);
  /// Returns `instance` after `delaySeconds` of game time (stands still at time scale 0).
  /// A Spawn or Return of the same instance in the meantime cancels the delayed return.
  void Return(GameObject& instance, float delaySeconds);

  /// Instances of `templatePath` waiting for reuse (for tests and the benchmarks).
  std::size_t idleCount(std::string_view templatePath) const;
  /// Live instances the pool knows, active or idle.
  std::size_t instanceCount() const;

  /// Carries out the delayed returns that are due (frame step 4, game time).
  void Animate(float deltaTime, float unscaledDeltaTime) override;
  /// Forgets the instances the scene load destroyed.
  void SceneUnloaded() override;

 private:
  struct Delayed {
    Ref<GameObject> instance;
    double dueTime;  // on the engine's scaled clock
  };
  static std::uint64_t Key(const Ref<GameObject>& r);
  void CancelDelayed(const Ref<GameObject>& instance);
  void Prune();

  Engine& engine_;
  std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> idle_;
  std::unordered_map<std::uint64_t, std::string> templateOf_;  // every live instance
  std::vector<Delayed> delayed_;
};

}  // namespace pf
