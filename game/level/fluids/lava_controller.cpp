/*
 * Counts particles of one fluid entering a trigger and swaps the body for its slab once the count
 * reaches the limit. Both components run the same FluidStoneBody code; their constructors only
 * pass the two tags in opposite order. OnStart clears the count and hides the slab before contacts
 * are judged by tag.
 */
#include "game/level/fluids/lava_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"
#include "game/level/fluids/fluid_rules.h"

namespace pinfall {

namespace {
constexpr float kSteamSeconds = 2.0f;
constexpr float kHissVolume = 0.5f;
}  // namespace

LavaController::LavaController() : FluidStoneBody(GameConfig::Water, GameConfig::Lava) {}
WaterSurfaceController::WaterSurfaceController() : FluidStoneBody(GameConfig::Lava, GameConfig::Water) {}

void FluidStoneBody::OnStart() {
  count = 0;
  if (pf::GameObject* stone = StoneLava.Get()) stone->SetActive(false);
  // A source set in the editor wins; with neither, the reference stays null and contacts are
  // counted without a hiss.
  if (!_audioSource) _audioSource = gameObject().GetComponent<pf::AudioSource>();
}

void FluidStoneBody::OnTriggerBegin(pf::Collider2D& other) {
  // Contacts of the same step may still arrive after the body turned to stone.
  if (stone_) return;
  pf::GameObject& o = other.gameObject();
  if (o.CompareTag(counted_)) {
    ++count;
    // Read before EndParticle, so the steam appears at the point of contact whatever ending the
    // particle does to its object.
    const pf::Vec2 at = o.transform().position();
    EndParticle(other);
    if (pf::AudioSource* audio = _audioSource.Get()) audio->volume = kHissVolume;
    SpawnFluidEffect(*this, &SmokeLavaWaterPath, at, kSteamSeconds);
    // Tested after the increment: with a limit of 10 the tenth contact still steams, then makes
    // the stone. A limit of 0 or less acts like 1.
    if (count >= MaxCountFromStone) {
      stone_ = true;
      if (pf::GameObject* stone = StoneLava.Get()) stone->SetActive(true);
      gameObject().SetActive(false);
    }
  } else if (o.CompareTag(own_)) {
    SwitchOffParticle(other);
  }
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::FluidStoneBody) {
  return pf::Describe<pinfall::FluidStoneBody>("FluidStoneBody")
      .Field("StoneLava", &pinfall::FluidStoneBody::StoneLava)
      .Field("MaxCountFromStone", &pinfall::FluidStoneBody::MaxCountFromStone)
      .Field("count", &pinfall::FluidStoneBody::count)
      .Field("_audioSource", &pinfall::FluidStoneBody::_audioSource);
}
PF_REGISTER_COMPONENT(pinfall::LavaController) {
  return pf::Describe<pinfall::LavaController>("LavaController").Inherits<pinfall::FluidStoneBody>();
}
PF_REGISTER_COMPONENT(pinfall::WaterSurfaceController) {
  return pf::Describe<pinfall::WaterSurfaceController>("WaterSurfaceController").Inherits<pinfall::FluidStoneBody>();
}
