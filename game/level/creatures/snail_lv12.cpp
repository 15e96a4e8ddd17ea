/*
 * Moves a snail up or down with a tween instead of physics. Both commands go through Climb, which
 * turns the snail at once and hands the animation helper a callback that starts the vertical
 * tween. When that tween completes, the stop animation plays without looping.
 */
#include "game/level/creatures/snail_lv12.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/level/creatures/creature_skeleton.h"

namespace pinfall {

void SnailLv12::OnCreate() {
  skeleton_ = creatures::FindSkeleton(gameObject());
  if (!PossMove1 || !PossMove2)
    pf::Log::Error("SnailLv12", pf::Str(gameObject().name(), ": SnailLv12 needs both PossMove1 and PossMove2"));
}

void SnailLv12::SnailMove_1() { Climb(PossMove1, 1.0f); }
void SnailLv12::SnailMove_2() { Climb(PossMove2, -1.0f); }

void SnailLv12::Climb(const pf::Ref<pf::Transform>& target, float facing) {
  transform().SetLocalScale({facing, 1.0f});
  // Both callbacks run later, so they hold a Ref and look the snail up again in case it is gone by
  // then.
  creatures::PlayStartThenLoop(skeleton_, On, Move, [self = pf::Ref<SnailLv12>(this), target] {
    SnailLv12* snail = self.Get();
    if (!snail) return;
    // The crawl starts only now, after the start animation: a command given meanwhile
    // replaced that animation, so this is always the latest command's climb.
    snail->tweenMove_.Kill();
    // The marker's height is read when the crawl begins, not when the command arrives.
    const pf::Transform* point = target.Get();
    if (!point) return;
    // The time is fixed, so the speed follows the distance: 6 units take 3 s at 2 units per
    // second, 1.5 units at 0.5.
    snail->tweenMove_ = pf::Tweens::MoveY(snail->transform(), point->position().y, kClimbSeconds)
                            .SetEase(pf::Ease::Linear)
                            .OnComplete([self] {
                              if (SnailLv12* s = self.Get()) creatures::Play(s->skeleton_, s->Off, false);
                            });
  });
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SnailLv12) {
  using pinfall::SnailLv12;
  return pf::Describe<SnailLv12>("SnailLv12")
      .Field("On", &SnailLv12::On)
      .Field("Off", &SnailLv12::Off)
      .Field("Move", &SnailLv12::Move)
      .Field("PossMove1", &SnailLv12::PossMove1)
      .Field("PossMove2", &SnailLv12::PossMove2)
      .Operation("SnailMove_1", &SnailLv12::SnailMove_1)
      .Operation("SnailMove_2", &SnailLv12::SnailMove_2);
}
