// SquirrelLv96: a squirrel that waits until a control starts it and then runs the way it
// faces for good, at a speed a slider may change while it runs.
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// The squirrel that runs on command.
class SquirrelLv96 final : public pf::Behaviour {
 public:
  /// Animation names (editor-set).
  std::string Idle;
  std::string Run;
  /// Running speed, units per second (editor-set).
  float Speed = 0.0f;
  /// Running; once set it stays set.
  bool IsRun = false;
  /// The last velocity written to the body.
  pf::Vec2 _veclocity;

  /// Starts running; later calls change nothing.
  void SquirrelIsRun();
  /// Sets Speed (a slider's value, for example).
  void SquirrelSpeed(float speed);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  pf::Ref<pf::Rigidbody2D> body_;
  pf::Ref<pf::SkeletonAnimation> skeleton_;
};

}  // namespace pinfall
