/*
 * Keeps four things in step for one portal: whether its box collider is a trigger, whether the
 * controller's object is active, the status field and the size of the effect. OpenCloseTeleport is
 * where they change; start-up and the lever toggle both go through it. OnCreate must run first,
 * because the effect opens to the size stored there. OnTriggerBegin moves nothing: it only hands
 * the hero to ShowHeroOutsideMasks.
 */
#include "game/level/teleports/teleport_in_out.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/level/teleports/teleport_contact.h"

namespace pinfall {

namespace {
constexpr const char* kTag = "TeleportInOut";
}

void TeleportInOut::OnCreate() {
  if (!boxCollider) boxCollider = gameObject().GetComponent<pf::BoxCollider2D>();
  if (!boxCollider)
    pf::Log::Error(kTag, pf::Str(gameObject().name(), ": TeleportInOut needs its boxCollider (the portal's collider)"));
  if (pf::GameObject* fx = Fx.Get()) {
    // Both axes: an effect drawn at a non-unit size must open to that size, not to a
    // stretched one.
    const pf::Vec2 scale = fx->transform().localScale();
    // Read before a tween touches the scale; read later, it could be a half-shrunk size.
    _vecScaleFx.x = scale.x;
    _vecScaleFx.y = scale.y;
  } else {
    pf::Log::Error(kTag, pf::Str(gameObject().name(), ": TeleportInOut needs its Fx (the portal's effect)"));
  }
  if (!TeleportControler)
    pf::Log::Error(kTag,
                   pf::Str(gameObject().name(),
                           ": TeleportInOut needs its TeleportControler (the object with the TeleportController)"));
}

// Applies the starting status: a closed portal's effect shrinks from full size over kFxTime, while
// an open one's tween ends at the size it already has.
void TeleportInOut::OnStart() { OpenCloseTeleport(status == StatusTeleport::Open); }

void TeleportInOut::OpenCloseTeleport(bool t) {
  if (pf::BoxCollider2D* collider = boxCollider.Get()) collider->SetIsTrigger(t);
  if (pf::GameObject* controller = TeleportControler.Get()) controller->SetActive(t);
  status = t ? StatusTeleport::Open : StatusTeleport::Close;
  // Stopped before a new tween starts, so that a grow and a shrink never pull at the same scale.
  tween.Kill();
  pf::GameObject* fx = Fx.Get();
  if (!fx) return;
  if (t) {
    fx->SetActive(true);
    tween = pf::Tweens::Scale(fx->transform(), pf::Vec2{_vecScaleFx.x, _vecScaleFx.y}, kFxTime);
    return;
  }
  // The effect may be destroyed during the 0.3 seconds of shrinking, so the callback holds a Ref
  // and looks the object up again.
  const pf::Ref<pf::GameObject> shrinking(fx);
  tween = pf::Tweens::Scale(fx->transform(), pf::Vec2{0.0f, 0.0f}, kFxTime).OnComplete([shrinking] {
    if (pf::GameObject* o = shrinking.Get()) o->SetActive(false);
  });
}

void TeleportInOut::OpenCloseTeleportSwitchLever() { OpenCloseTeleport(status != StatusTeleport::Open); }

void TeleportInOut::OnTriggerBegin(pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::Hero)) return;
  if (HeroController* hero = HeroOf(other)) ShowHeroOutsideMasks(*hero);
}

}  // namespace pinfall

PF_REGISTER_ENUM(pinfall::StatusTeleport) {
  return pf::DescribeEnum<pinfall::StatusTeleport>("StatusTeleport")
      .Value("Close", pinfall::StatusTeleport::Close)
      .Value("Open", pinfall::StatusTeleport::Open);
}

PF_REGISTER_COMPONENT(pinfall::TeleportInOut) {
  using pinfall::TeleportInOut;
  return pf::Describe<TeleportInOut>("TeleportInOut")
      .Field("boxCollider", &TeleportInOut::boxCollider)
      .Field("Fx", &TeleportInOut::Fx)
      .Field("TeleportControler", &TeleportInOut::TeleportControler)
      .Field("status", &TeleportInOut::status)
      .Operation("OpenCloseTeleport", &TeleportInOut::OpenCloseTeleport)
      .Operation("OpenCloseTeleportSwitchLever", &TeleportInOut::OpenCloseTeleportSwitchLever);
}
