/*
 * Runs a squirrel to its chestnut with a linear tween along x, then hides the chestnut and loops
 * the eating animation. SquirrelRun starts the tween, and its completion callback calls Eat.
 */
#include "game/level/creatures/squirrel_lv272.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/level/creatures/creature_skeleton.h"

namespace pinfall {

void SquirrelLv272::OnCreate() {
  skeleton_ = creatures::FindSkeleton(gameObject());
  if (!ChestNut) pf::Log::Error("SquirrelLv272", pf::Str(gameObject().name(), ": SquirrelLv272 needs its ChestNut"));
}

void SquirrelLv272::SquirrelRun() {
  const pf::GameObject* chestnut = ChestNut.Get();
  if (!chestnut) return;
  creatures::Play(skeleton_, Run, true);
  // A repeated command replaces the run in progress: the new one starts from the current position
  // and takes the full time again.
  run_.Kill();
  // Speed is a duration, so 8 units with Speed 2 means 4 units per second; a negative value
  // becomes 0. The chestnut's x is read once, here.
  run_ = pf::Tweens::MoveX(transform(), chestnut->transform().position().x, std::max(0.0f, Speed))
             .SetEase(pf::Ease::Linear)
             .OnComplete([self = pf::Ref<SquirrelLv272>(this)] {
               if (SquirrelLv272* squirrel = self.Get()) squirrel->Eat();
             });
}

void SquirrelLv272::Eat() {
  if (pf::GameObject* chestnut = ChestNut.Get()) chestnut->SetActive(false);
  creatures::Play(skeleton_, Test2, true);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SquirrelLv272) {
  using pinfall::SquirrelLv272;
  return pf::Describe<SquirrelLv272>("SquirrelLv272")
      .Field("Test2", &SquirrelLv272::Test2)
      .Field("Run", &SquirrelLv272::Run)
      .Field("ChestNut", &SquirrelLv272::ChestNut)
      .Field("Speed", &SquirrelLv272::Speed)
      .Operation("SquirrelRun", &SquirrelLv272::SquirrelRun);
}
