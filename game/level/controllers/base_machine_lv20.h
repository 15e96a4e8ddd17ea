// BaseMachineLv20: a balance beam fed with rocks from two pipes. Each button drops one
// rock from its pipe (six at most per pipe) and, 0.7 s later, the beam turns over 0.5 s to
// 3 degrees per rock of difference between the two sides: more from pipe 1 turns it
// counter-clockwise. The rocks are copies of the Rock template.
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The rock-fed balance beam.
class BaseMachineLv20 final : public pf::Behaviour {
 public:
  static constexpr int kMaxRocksPerPipe = 6;
  static constexpr float kDegreesPerRock = 3.0f;
  static constexpr float kTurnDelay = 0.7f;
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kScatterRadius = 0.1f;

  /// The beam.
  pf::Ref<pf::Transform> Bar_Machine;
  /// Where the rocks of each pipe appear.
  pf::Ref<pf::Transform> Pipe1;
  pf::Ref<pf::Transform> Pipe2;
  /// Template path of the rock copied for each drop.
  std::string Rock = "Rocks/RockBall";
  int CountRock1 = 0;
  int CountRock2 = 0;
  /// The beam's target rotation; only z changes.
  float StartAngle = 0.0f;
  pf::Tween tweenAngle;

  /// A rock from pipe 1.
  void ButtonR1();
  /// A rock from pipe 2.
  void ButtonR2();

 private:
  void Drop(int& count, const pf::Ref<pf::Transform>& pipe);
};

}  // namespace pinfall
