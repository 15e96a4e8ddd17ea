// Time: the clocks of one engine, advanced by the frame loop. Game code reads them
// through engine().time(). Scaled time stops at time scale 0; real time never does.
#pragma once

#include <cstdint>

namespace pf {

/// Clocks and frame facts. Seconds throughout.
struct Time {
  /// Seconds of game time this frame took (real frame time × time scale). During a
  /// fixed step, the fixed step length instead, as fixed-step code expects.
  float deltaTime() const { return inFixedStep ? fixedDeltaTime : frameDelta; }
  /// Real seconds this frame took, ignoring the time scale.
  float unscaledDeltaTime() const { return unscaledFrameDelta; }

  float frameDelta = 0;          // scaled length of the current frame
  float unscaledFrameDelta = 0;  // real length of the current frame
  /// Length of one physics step in game seconds.
  float fixedDeltaTime = 0.02f;
  /// Multiplies game time; 0 freezes it (no fixed steps, scaled waits stand still).
  float timeScale = 1.0f;
  /// Longest game time one frame may advance (guards against a stalled window).
  float maximumDeltaTime = 1.0f / 3.0f;

  double time = 0;                  // scaled seconds since start
  double unscaledTime = 0;          // real seconds since start, as frames counted them
  double realtimeSinceStartup = 0;  // same clock; kept under both names the code uses
  double fixedTime = 0;             // scaled seconds of all fixed steps so far
  std::int64_t frameCount = 0;      // frames begun so far
  std::int64_t fixedStepCount = 0;  // fixed steps begun so far
  bool inFixedStep = false;
};

}  // namespace pf
