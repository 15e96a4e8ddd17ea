/*
 * Puts out a fire by stopping its sound, switching its object off and placing a smoke effect at
 * its position. The fire object's own active state serves as the burning flag, so no other state
 * is kept.
 */
#include "game/level/breakables/wood_tap_lv12.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/data/templates.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_manager.h"

namespace pinfall {

namespace {
// Levels played on their own have no game manager; this is its default smoke.
constexpr const char* kDefaultSmoke = "Fx/FxSmokeLava";
}  // namespace

void WoodTapLv12::WoodTapDone(pf::Collider2D&, pf::Collider2D&) { WoodTapDone(); }

void WoodTapLv12::WoodTapDone() {
  pf::GameObject* fire = FireFx.Get();
  // Makes a repeated call do nothing: the fire is inactive after the first, so no second puff
  // appears unless something lights it again.
  if (!fire || !fire->activeSelf()) return;
  if (pf::AudioSource* crackle = fire->GetComponent<pf::AudioSource>()) crackle->Stop();
  fire->SetActive(false);
  const GameManager* manager = GameManager::Instance.Get();
  const std::string smoke = manager ? manager->FxSmokeLava : std::string(kDefaultSmoke);
  // Comes last, so if no smoke can be made the fire is out all the same.
  if (pf::GameObject* puff = pf::Templates::Instantiate(gameObject().world(), smoke))
    puff->transform().SetPosition(fire->transform().position());
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::WoodTapLv12) {
  using pinfall::WoodTapLv12;
  // Both overloads share one name, so the explicit signatures are needed to pick each of them.
  return pf::Describe<WoodTapLv12>("WoodTapLv12")
      .Field("FireFx", &WoodTapLv12::FireFx)
      .Operation<void()>("WoodTapDone", &WoodTapLv12::WoodTapDone)
      .Operation<void(pf::Collider2D&, pf::Collider2D&)>("WoodTapDone", &WoodTapLv12::WoodTapDone);
}
