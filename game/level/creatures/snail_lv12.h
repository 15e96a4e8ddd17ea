// SnailLv12: a snail on a wall that crawls between two fixed heights when a control or a
// level script tells it which one. It faces up the wall for the first height and down
// for the second, plays its start animation, then climbs at a steady pace.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class SkeletonAnimation;
class Transform;
}  // namespace pf

namespace pinfall {

/// The snail that climbs between two marked heights.
class SnailLv12 final : public pf::Behaviour {
 public:
  /// Seconds of every climb, whatever its length.
  static constexpr float kClimbSeconds = 3.0f;

  /// Animation names: start crawling, stop, crawl loop (editor-set).
  std::string On;
  std::string Off;
  std::string Move;
  /// The two marked heights; only their world y counts (editor-set).
  pf::Ref<pf::Transform> PossMove1;
  pf::Ref<pf::Transform> PossMove2;

  /// Climbs to PossMove1's height, facing (1, 1).
  void SnailMove_1();
  /// Climbs to PossMove2's height, facing (-1, 1).
  void SnailMove_2();

  void OnCreate() override;

 private:
  void Climb(const pf::Ref<pf::Transform>& target, float facing);

  pf::Ref<pf::SkeletonAnimation> skeleton_;
  pf::Tween tweenMove_;
};

}  // namespace pinfall
