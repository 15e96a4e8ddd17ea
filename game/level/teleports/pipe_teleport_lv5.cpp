/*
 * Takes a hero who touches the trigger, locks his movement, draws him vertically to the pipe's
 * mouth with a tween and then places him at the exit. The tween's completion both moves him out
 * and unlocks him, so the lock lasts as long as the pull. The tween kept in pull_ also marks the
 * pipe as busy.
 */
#include "game/level/teleports/pipe_teleport_lv5.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/level/teleports/teleport_contact.h"

namespace pinfall {

namespace {

constexpr const char* kTag = "PipeTeleportLv5";

void PlaceAtDepthZero(pf::Transform& t, pf::Vec2 position) {
  t.SetPosition(position);
  // Cancels the parent's depth: under a parent at z 5 the local z becomes -5.
  t.SetLocalZ(t.parent() ? -t.parent()->z() : 0.0f);
}

}  // namespace

void PipeTeleportLv5::OnCreate() {
  boxCollider = gameObject().GetComponent<pf::BoxCollider2D>();
  if (!boxCollider)
    pf::Log::Error(kTag, pf::Str(gameObject().name(), ": PipeTeleportLv5 needs a BoxCollider2D on its own object"));
  if (!positionTeleportIn || !positionTeleportOut)
    pf::Log::Error(kTag,
                   pf::Str(gameObject().name(), ": PipeTeleportLv5 needs positionTeleportIn and positionTeleportOut"));
}

// Leaves pull_ alone, so switching off stops new contacts but does not cancel a pull under way.
// FxActive may be unset.
void PipeTeleportLv5::OnOffPipeTelePort(bool t) {
  if (pf::BoxCollider2D* collider = boxCollider.Get()) collider->SetEnabled(t);
  if (pf::GameObject* fx = FxActive.Get()) fx->SetActive(t);
}

void PipeTeleportLv5::OnTriggerBegin(pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::Hero)) return;
  // The hero's other colliders reach the trigger during the pull; a second pull would
  // fight the first over the hero and let him out twice.
  if (IsPulling()) return;
  // Both ends and the hero are checked before the lock, because UnLockMove is called only when the
  // pull completes; giving up after locking would leave him stuck.
  const pf::Transform* in = positionTeleportIn.Get();
  if (!in || !positionTeleportOut) return;
  HeroController* hero = HeroOf(other);
  if (!hero) return;
  hero->LockMoveAnimOff();
  pf::Transform& t = hero->transform();
  // Only x jumps, so the tween has just y left to change. A hero at (3, 1) with the mouth at (5,
  // 4) is set to (5, 1) and then drawn to (5, 4).
  PlaceAtDepthZero(t, {in->position().x, t.position().y});
  // The callback runs later, when the hero or the exit may already be destroyed, so it holds Refs
  // and looks them up again.
  const pf::Ref<HeroController> held(hero);
  const pf::Ref<pf::Transform> out = positionTeleportOut;
  pull_ = pf::Tweens::MoveY(t, in->position().y, std::max(0.0f, timeMoveIn)).OnComplete([held, out] {
    HeroController* h = held.Get();
    if (!h) return;
    // If the exit is gone, the hero stays at the mouth but is still unlocked.
    if (const pf::Transform* exit = out.Get()) PlaceAtDepthZero(h->transform(), exit->position());
    h->UnLockMove();
  });
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PipeTeleportLv5) {
  using pinfall::PipeTeleportLv5;
  return pf::Describe<PipeTeleportLv5>("PipeTeleportLv5")
      .Field("positionTeleportIn", &PipeTeleportLv5::positionTeleportIn)
      .Field("positionTeleportOut", &PipeTeleportLv5::positionTeleportOut)
      .Field("timeMoveIn", &PipeTeleportLv5::timeMoveIn)
      .Field("FxActive", &PipeTeleportLv5::FxActive)
      .Operation("OnOffPipeTelePort", &PipeTeleportLv5::OnOffPipeTelePort);
}
