// SquirrelLv272: a squirrel that, on command, runs to its chestnut in a fixed time
// (however far it is), eats it (the chestnut goes) and keeps eating.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class GameObject;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// The squirrel that fetches its chestnut.
class SquirrelLv272 final : public pf::Behaviour {
 public:
  /// Animation names: eating, running (editor-set).
  std::string Test2;
  std::string Run;
  /// The chestnut (editor-set).
  pf::Ref<pf::GameObject> ChestNut;
  /// Seconds of the run.
  float Speed = 1.0f;

  /// Runs to the chestnut's x and eats it there.
  void SquirrelRun();

  void OnCreate() override;

 private:
  void Eat();

  pf::Ref<pf::SkeletonAnimation> skeleton_;
  pf::Tween run_;
};

}  // namespace pinfall
