// SnailLv11: a snail that crawls to the world x or y the player touched. A touch zone
// (SnailTouch) sends the point; each touch turns the snail towards it, plays its start
// animation and then slides it there at a steady pace. A new touch interrupts the crawl
// and starts again from where the snail stands.
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class SkeletonAnimation;
}

namespace pinfall {

/// The touch-driven snail that slides along one axis.
class SnailLv11 final : public pf::Behaviour {
 public:
  /// Animation names: start crawling, stop, crawl loop (editor-set).
  std::string On;
  std::string Off;
  std::string Move;
  /// Seconds per unit of travel.
  float SpeedMove = 3.0f;
  /// The running crawl, or none.
  pf::Tween tweenMove;
  /// Own scale when created; its x, mirrored, is the other facing.
  pf::Vec2 localScale{1, 1};

  /// Crawls to world x (the snail faces right when x lies to its right).
  void SnailMoveX(float x);
  /// Crawls to world y (the snail keeps its own facing when y lies above it).
  void SnailMoveY(float y);

  void OnCreate() override;

 private:
  void Crawl(float target, bool alongY);

  pf::Ref<pf::SkeletonAnimation> skeleton_;
};

}  // namespace pinfall
