/*
 * Runs the hero's entrance as one coroutine, begun when the door starts. It locks the hero,
 * launches the rise and leaf tweens without waiting for them, and paces the sound and the unlock
 * with its own waits. Tween and wait lengths therefore have to be changed together.
 */
#include "game/level/doors/door_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/sound_manager.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

namespace {
// The waits add up to 1.0 + 0.8 = 1.8 s, so the 1.5 s rise ends 0.3 s before the hero is unlocked.
constexpr float kRiseSeconds = 1.5f;
constexpr float kSoundAfter = 1.0f;
constexpr float kFreeAfterSound = 0.8f;
constexpr float kLeafSeconds = 0.35f;
constexpr float kLeafOpenScale = 0.15f;
}  // namespace

void DoorController::OnStart() {
  if (!TargetPlayer.Get())
    pf::Log::Error("DoorController", pf::Str(gameObject().name(), ": needs TargetPlayer (where the hero's rise ends)"));
  StartRoutine(Enter());
}

pf::Routine DoorController::Enter() {
  // The hero clears its locks when it starts, which may be in this same frame after the
  // door: the rise begins one frame later so that its lock holds.
  co_await pf::NextFrame();
  HeroController* hero = HeroController::Instance.Get();
  const pf::Transform* target = TargetPlayer.Get();
  if (!hero) co_return;
  hero->LockMoveAnimOff();
  pf::Transform& body = hero->transform();
  body.SetPosition({transform().position().x, body.position().y});
  body.SetLocalZ(0);
  if (target) pf::Tweens::MoveY(body, target->position().y, kRiseSeconds);
  pf::Ref<pf::Transform> leaf = Leaf;
  // Keeping the sign stops a mirrored leaf from flipping over: one at -1 goes to -0.15.
  if (pf::Transform* l = leaf.Get())
    pf::Tweens::ScaleX(*l, kLeafOpenScale * (l->localScale().x < 0 ? -1.0f : 1.0f), kLeafSeconds);
  co_await pf::Wait(kSoundAfter);
  SoundManager& sounds = SoundManager::Instance();
  sounds.PlaySound(sounds.InOutPipe, 1.0f, false);
  co_await pf::Wait(kFreeAfterSound);
  // Looked up again because the hero may have gone during the waits.
  if (HeroController* h = HeroController::Instance.Get()) h->UnLockMove();
  if (pf::Transform* l = leaf.Get()) pf::Tweens::ScaleX(*l, l->localScale().x < 0 ? -1.0f : 1.0f, kLeafSeconds);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::DoorController) {
  using pinfall::DoorController;
  return pf::Describe<DoorController>("DoorController")
      .Field("TargetPlayer", &DoorController::TargetPlayer)
      .Field("Leaf", &DoorController::Leaf);
}
