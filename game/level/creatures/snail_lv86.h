// SnailLv86: a snail with a body of its own that crawls by physics to the world x the
// player touched (through SnailTouch), so it pushes and is pushed by what it meets. Each
// touch turns it, plays its start animation and starts a crawl that sets its horizontal
// velocity every frame until it stands within kArriveDistance of the target.
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// The touch-driven snail that crawls by its body's velocity.
class SnailLv86 final : public pf::Behaviour {
 public:
  /// How close to the target x counts as there, world units.
  static constexpr float kArriveDistance = 0.1f;

  /// Animation names: start crawling, stop, crawl loop (editor-set).
  std::string On;
  std::string Off;
  std::string Move;
  /// The snail's body (editor-set; its own when left empty).
  pf::Ref<pf::Rigidbody2D> rigidbody2D;
  /// Crawl speed, units per second.
  float Speed = 1.0f;
  /// Own scale when created; its x, mirrored, is the other facing.
  pf::Vec2 localScale{1, 1};
  /// A tween a level may have running on the snail; a touch kills it.
  pf::Tween tweenMove;

  /// Crawls to world x.
  void SnailMove(float x);

  void OnCreate() override;

 private:
  pf::Routine CrawlRoutine(pf::Vec2 target);
  void Face(float targetX);

  pf::Ref<pf::SkeletonAnimation> skeleton_;
  pf::RoutineHandle crawl_;
};

}  // namespace pinfall
