// Engine: one running game: the world of objects, the clocks, the routines and timers,
// the systems (physics, input, tweens, drawing...), the seeded random source and the
// preference store, and the frame loop that drives them. One frame, in this order:
//   1. start pending behaviours (OnStart)
//   2. fixed steps while the accumulated game time allows (none at time scale 0):
//        OnFixedUpdate -> systems' FixedStep (physics, contacts) -> fixed-step waits
//   3. input (systems' ProcessInput)
//   4. OnUpdate -> routines -> timers -> systems' Animate (tweens) -> OnLateUpdate
//   5. render (when drawing is due)
//   6. end of frame: deferred destroys, then a pending scene load
// Only one engine exists at a time; Engine::Current() reaches it from static game code
// (singleton fronts such as the event bus that create objects on first use).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/random.h"
#include "engine/time/engine_system.h"
#include "engine/time/time.h"

namespace pf {

class World;
class RoutineScheduler;
class TimerScheduler;
class PreferenceStore;

/// Creation settings; read once by the constructor.
struct EngineSettings {
  /// Headless runs use `fixedFrameTime` for every frame and draw only on request.
  bool headless = true;
  double fixedFrameTime = 1.0 / 60.0;
  std::uint64_t seed = 1;
  /// Folder of preferences.json; empty = the platform's data folder.
  std::filesystem::path dataDir;
  /// Saves wait for the disk; off for a data folder that is thrown away after the run.
  bool durableSaves = true;
};

/// The frame loop and everything it drives. Main thread only.
class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The live engine, or null when none exists.
  static Engine* Current();

  World& world() { return *world_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  RoutineScheduler& routines() { return *routines_; }
  TimerScheduler& timers() { return *timers_; }
  PreferenceStore& prefs() { return *prefs_; }
  const EngineSettings& settings() const { return settings_; }
  bool headless() const { return settings_.headless; }

  /// Adds a system; the engine owns it. Returns it for convenience. Systems run in the
  /// order they were added, so an engine gets each kind once, at set-up.
  template <typename T>
  T& AddSystem(std::unique_ptr<T> system) {
    PF_ASSERT(system != nullptr, "AddSystem needs a system");
    PF_ASSERT(GetSystem<T>() == nullptr, "AddSystem: this engine has a system of this type already");
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  /// The first system of type T, or null.
  template <typename T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  /// Runs one frame that took `realSeconds` of real time.
  void Frame(double realSeconds);
  /// Runs one frame of the fixed frame time (what headless runs and tests use).
  void Step() { Frame(settings_.fixedFrameTime); }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  /// Steps fixed frames until at least `seconds` of real time have passed.
  void StepSeconds(double seconds);

  /// Asks for a screenshot-quality render at step 5 of the next frame (headless).
  void RequestRender() { renderRequested_ = true; }
  /// The application went into or came back from the background.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  /// Asks the application to close after this frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// Called by the world after a scene load destroyed the old scene's objects.
  void NotifySceneUnloaded();

 private:
  EngineSettings settings_;
  Time time_;
  Random random_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TimerScheduler> timers_;
  std::unique_ptr<World> world_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  double fixedAccumulator_ = 0;
  bool renderRequested_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
};

}  // namespace pf
