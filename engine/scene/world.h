// World: every live object of the engine, in the active scene and the persistent one.
// It creates and destroys objects, runs the lifecycle moments in their documented order
// (see behaviour.h), walks the behaviours for each frame phase, performs deferred
// destroys and the pending scene load at the end of the frame, and finds things.
//
// While a frame phase walks the behaviours, new behaviours are collected and first run
// next frame; destroys are always deferred; so callbacks may create, activate and destroy
// freely without invalidating the walk.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"

namespace pf {

class Engine;

/// Builds the objects of a scene into the world (inside a construction scope). Returned by
/// a SceneSource once the scene file has been read and checked, so a scene with errors
/// never unloads the current one.
using SceneBuilder = std::function<void(World&)>;
/// Prepares the scene of the given name, or returns an empty builder (having logged why).
using SceneSource = std::function<SceneBuilder(const std::string& name)>;

/// The object tree of one engine.
class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return *engine_; }

  // --- Objects ---
  /// Creates an active object in the active scene (under `parent` if given; it then joins
  /// the parent's scene). Its components run their moments as they are added.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Destroys the object and its children at the end of the frame: OnDisable and
  /// OnDestroy run then (children first), after which Refs to them read null.
  void Destroy(GameObject& object);
  /// Destroys one component at the end of the frame. The transform cannot be destroyed.
  void Destroy(Component& component);
  /// Keeps the object's root, with its children, alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);
  bool IsPersistent(const GameObject& object) const { return &object.scene() == persistent_.get(); }

  /// Lets a loader build objects without running their moments: inside the scope, objects
  /// and components are only created and configured; when the last scope closes, every
  /// object built meanwhile wakes up (OnCreate, OnEnable) parent first, in creation order.
  class ConstructionScope {
   public:
    explicit ConstructionScope(World& world);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    World& world_;
  };

  // --- Scenes ---
  /// The scene source used by LoadScene (the scene-file loader installs itself here).
  void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
  /// Called with the scene's name when a load asked for by LoadScene fails (the current
  /// scene stays), so the game can tell the player instead of leaving them in an empty
  /// scene. It runs between frames and may ask for another load.
  void SetSceneLoadFailedHandler(std::function<void(const std::string&)> handler) {
    sceneLoadFailed_ = std::move(handler);
  }
  /// Asks for a non-additive load of `name` at the end of this frame. The last request
  /// of a frame wins. Unknown or broken scenes are logged and the current one stays.
  void LoadScene(std::string name);
  /// Loads at once (between frames only: tests and the app's start-up).
  bool LoadSceneNow(const std::string& name);
  Scene& activeScene() const { return *active_; }
  Scene& persistentScene() const { return *persistent_; }
  const std::string& pendingSceneLoad() const { return pendingScene_; }

  // --- Finding ---
  /// The first active object whose root-relative path matches ("Canvas/PanelTop").
  GameObject* Find(std::string_view path) const;
  /// The first active object with this tag.
  GameObject* FindWithTag(std::string_view tag) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject([&](GameObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return true;
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObject([&](GameObject& o) {
      if (includeInactive || o.activeInHierarchy())
        for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  /// Calls `fn` on every live object (persistent scene first) until it returns false.
  void ForEachObject(const std::function<bool(GameObject&)>& fn) const;

  // --- Frame phases (called by the engine's frame loop) ---
  void StartPending();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  /// Tells every active behaviour that the application was paused or resumed.
  void BroadcastPause(bool paused);
  /// Deferred destroys, then a pending scene load.
  void EndFrame();
  /// Destroys everything at once (engine shutdown): OnDisable/OnDestroy still run.
  void Clear();

  /// Number of live behaviours (for benchmarks and leak checks).
  std::size_t behaviourCount() const { return behaviours_.size() - freeBehaviourSlots_; }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;

  void OnAttached(GameObject& object, Component& component);
  void Sync(Behaviour& b);
  void SyncSubtree(GameObject& root);
  void RefreshActive(GameObject& object);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Behaviour& b, bool enabled);
  void MarkPendingDestroy(GameObject& object);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void EndBehaviour(Behaviour& b);
  void ReleaseBehaviour(Behaviour& b);
  void FlushDestroys();
  void UnloadScene(Scene& scene);
  void MoveToScene(GameObject& object, Scene& target);
  template <typename Fn>
  void ForEachRunning(Fn&& fn);

  Engine* engine_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  SceneSource sceneSource_;
  std::function<void(const std::string&)> sceneLoadFailed_;
  std::string pendingScene_;

  int constructionDepth_ = 0;
  std::vector<Ref<GameObject>> constructed_;

  // Every live behaviour, in creation order; destroyed ones leave null slots that are
  // compacted at the end of the frame, so the walk during a phase is never disturbed.
  std::vector<Behaviour*> behaviours_;
  std::size_t freeBehaviourSlots_ = 0;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  bool walking_ = false;
  std::vector<GameObject*> activeScratch_;  // RefreshActive's work list, reused
};

}  // namespace pf
