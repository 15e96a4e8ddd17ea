#include "engine/time/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/platform/paths.h"
#include "engine/platform/preference_store.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/world.h"
#include "engine/time/timer_scheduler.h"

namespace pf {
namespace {
Engine* gCurrent = nullptr;
// Accumulated game time may fall a hair short of a whole step through rounding.
constexpr double kStepSlack = 1e-9;
}  // namespace

Engine::Engine(EngineSettings settings) : settings_(std::move(settings)), random_(settings_.seed) {
  PF_ASSERT(gCurrent == nullptr, "only one Engine may exist at a time; destroy the previous one first");
  gCurrent = this;
  prefs_ = std::make_unique<PreferenceStore>(settings_.dataDir.empty() ? Paths::DataDir() : settings_.dataDir);
  prefs_->SetDurable(settings_.durableSaves);
  routines_ = std::make_unique<RoutineScheduler>(time_);
  timers_ = std::make_unique<TimerScheduler>(time_);
  world_ = std::make_unique<World>(*this);
}

// The objects go first, while the systems their OnDestroy may call are still there;
// then the systems, newest first.
Engine::~Engine() {
  world_->Clear();
  while (!systems_.empty()) systems_.pop_back();
  world_.reset();
  routines_->Clear();
  timers_->Clear();
  gCurrent = nullptr;
}

Engine* Engine::Current() { return gCurrent; }

void Engine::Frame(double realSeconds) {
  // The clocks sum in double so that long runs of 1/60 s frames land on whole seconds.
  const double real = std::max(0.0, realSeconds);
  const double scaledSeconds =
      std::min(real, static_cast<double>(time_.maximumDeltaTime)) * std::max(0.0, static_cast<double>(time_.timeScale));
  const float unscaled = static_cast<float>(real);
  const float scaled = static_cast<float>(scaledSeconds);
  time_.unscaledFrameDelta = unscaled;
  time_.frameDelta = scaled;
  time_.time += scaledSeconds;
  time_.unscaledTime += real;
  time_.realtimeSinceStartup = time_.unscaledTime;
  ++time_.frameCount;

  // 1. start pending behaviours
  world_->StartPending();

  // 2. fixed steps
  fixedAccumulator_ += scaledSeconds;
  const double step = time_.fixedDeltaTime;
  if (time_.timeScale > 0 && step > 0) {
    while (fixedAccumulator_ + kStepSlack >= step) {
      fixedAccumulator_ -= step;
      ++time_.fixedStepCount;
      time_.fixedTime += step;
      time_.inFixedStep = true;
      world_->FixedUpdate();
      for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(time_.fixedDeltaTime);
      routines_->AfterFixedStep();
      time_.inFixedStep = false;
    }
  } else {
    fixedAccumulator_ = 0;
  }

  // 3. input
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->ProcessInput();

  // 4. update, routines, timers, tweens and animation, late update
  world_->Update();
  routines_->Tick();
  timers_->Tick();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(scaled, unscaled);
  world_->LateUpdate();

  // 5. render
  if (!settings_.headless || renderRequested_) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
    renderRequested_ = false;
  }

  // 6. end of frame
  world_->EndFrame();
}

void Engine::StepSeconds(double seconds) {
  const double frames = std::ceil(seconds / settings_.fixedFrameTime - 1e-9);
  StepFrames(static_cast<int>(std::max(0.0, frames)));
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->ApplicationPaused(paused);
  world_->BroadcastPause(paused);
}

void Engine::NotifySceneUnloaded() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloaded();
}

}  // namespace pf
