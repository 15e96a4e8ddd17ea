/*
 * While switched on and empty, the pipe searches a thin column each frame, and a living hero found
 * there goes to Grab. Grab locks the hero's movement, parents it to the hold point and starts the
 * lift tween. haveTarget then blocks further searches until Absorb_pipe_Active(false) undoes the
 * hold.
 */
#include "game/level/pipes/aabsorb_pipe_lv23.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

namespace {
// A thin column reaching down from just right of the pipe.
constexpr pf::Vec2 kSearchOffset{0.5f, 0};
// The box is centred on the offset, so it covers x from 0.45 to 0.55 right of the pipe.
constexpr pf::Vec2 kSearchSize{0.1f, 8};
constexpr float kLiftSeconds = 0.2f;
}  // namespace

pf::RaycastHit2D Aabsorb_pipeLv23::BoxCast2D(pf::Vec2 origen, pf::Vec2 size, float angle, pf::Vec2 direction,
                                             float distance, pf::LayerMask mask) const {
  return pf::Physics2D::BoxCast(origen, size, angle, direction, distance, mask);
}

void Aabsorb_pipeLv23::OnUpdate() {
  if (!isActive || haveTarget) return;
  const pf::RaycastHit2D hit =
      BoxCast2D(transform().position() + kSearchOffset, kSearchSize, 0, {0, 0}, 0, LayerHitCast);
  // Only the hero is grabbed, whatever else the mask lets the search see.
  if (!hit || hit.collider->gameObject().tag() != GameConfig::Hero) return;
  HeroController* hero = HeroController::Instance.Get();
  if (!hero || hero->IsDie()) return;
  Grab(*hero);
}

void Aabsorb_pipeLv23::Grab(HeroController& hero) {
  // Set before the hold point is checked: without PossHold the hero is still locked in place, and
  // switching off still frees it.
  haveTarget = true;
  held_ = &hero;
  hero.LockMoveAnimIdle();
  pf::Transform* hold = PossHold.Get();
  if (!hold) return;
  pf::Transform& body = hero.transform();
  body.SetParent(hold);
  // Only x snaps to the hold point; the hero keeps its height so the tween has a distance to lift.
  body.SetPosition({hold->position().x, body.position().y});
  body.SetLocalZ(0);
  lift_.Kill();
  lift_ = pf::Tweens::MoveY(body, hold->position().y, kLiftSeconds).OnComplete([this] {
    if (FxActive) FxActive->SetActive(false);
  });
}

void Aabsorb_pipeLv23::Absorb_pipe_Active(bool t) {
  isActive = t;
  if (t && FxActive) FxActive->SetActive(true);
  // Switching on, or switching off while empty, ends here, so a held hero stays held when the pipe
  // is switched on again.
  if (t || !haveTarget) return;
  haveTarget = false;
  // Let go where the lift has brought the hero, not where it was going.
  lift_.Kill();
  if (HeroController* hero = held_.Get()) {
    hero->UnLockMove();
    hero->transform().SetParent(nullptr);
  }
  held_ = nullptr;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::Aabsorb_pipeLv23) {
  using pinfall::Aabsorb_pipeLv23;
  return pf::Describe<Aabsorb_pipeLv23>("Aabsorb_pipeLv23")
      .Field("isActive", &Aabsorb_pipeLv23::isActive)
      .Field("FxActive", &Aabsorb_pipeLv23::FxActive)
      .Field("PossHold", &Aabsorb_pipeLv23::PossHold)
      .Field("LayerHitCast", &Aabsorb_pipeLv23::LayerHitCast)
      .Operation("Absorb_pipe_Active", &Aabsorb_pipeLv23::Absorb_pipe_Active);
}
