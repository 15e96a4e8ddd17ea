/*
 * Turns the snail towards a target on one axis and slides it there in world space. Both operations
 * go through Crawl, which kills the running slide and passes the new one to PlayStartThenLoop as a
 * callback, so movement begins once the start animation completes, or at once if it cannot play.
 * The end of the slide plays Off.
 */
#include "game/level/creatures/snail_lv11.h"

#include <algorithm>
#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/level/creatures/creature_skeleton.h"

namespace pinfall {

void SnailLv11::OnCreate() {
  // Crawl sets either facing from this stored scale, so repeated turns in one direction do not
  // flip the snail back.
  localScale = transform().localScale();
  skeleton_ = creatures::FindSkeleton(gameObject());
}

void SnailLv11::SnailMoveX(float x) { Crawl(x, false); }
void SnailLv11::SnailMoveY(float y) { Crawl(y, true); }

void SnailLv11::Crawl(float target, bool alongY) {
  if (!std::isfinite(target)) return;
  // The old slide ends here, not when the new one begins, so it no longer moves the snail during
  // the start animation.
  tweenMove.Kill();
  const pf::Vec2 at = transform().position();
  const float from = alongY ? at.y : at.x;
  // A target equal to the current position counts as not greater and gives the mirrored facing.
  transform().SetLocalScale(target > from ? localScale : pf::Vec2{-localScale.x, localScale.y});
  // The touch is a world point, so the crawl runs in world space: a snail placed inside
  // a moved parent still ends under the finger.
  const float duration = std::max(0.0f, SpeedMove) * std::fabs(target - from);
  // The duration is fixed at the touch: SpeedMove 3 over 2 units takes 6 seconds. The callback may
  // run much later, so it holds a reference and checks that the snail still exists.
  creatures::PlayStartThenLoop(skeleton_, On, Move, [self = pf::Ref<SnailLv11>(this), target, alongY, duration] {
    SnailLv11* snail = self.Get();
    if (!snail) return;
    pf::Transform& t = snail->transform();
    snail->tweenMove = alongY ? pf::Tweens::MoveY(t, target, duration) : pf::Tweens::MoveX(t, target, duration);
    snail->tweenMove.SetEase(pf::Ease::Linear).OnComplete([self] {
      if (SnailLv11* s = self.Get()) creatures::Play(s->skeleton_, s->Off, false);
    });
  });
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SnailLv11) {
  using pinfall::SnailLv11;
  return pf::Describe<SnailLv11>("SnailLv11")
      .Field("On", &SnailLv11::On)
      .Field("Off", &SnailLv11::Off)
      .Field("Move", &SnailLv11::Move)
      .Field("SpeedMove", &SnailLv11::SpeedMove)
      .Operation("SnailMoveX", &SnailLv11::SnailMoveX)
      .Operation("SnailMoveY", &SnailLv11::SnailMoveY);
}
