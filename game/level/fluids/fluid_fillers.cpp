/*
 * Decides what happens when a fluid particle touches something, by comparing tags. Depending on
 * the level's handler, a contact retags the ground, switches the particle off, shortens its life,
 * attaches it to the other object or plays a sound. The two fillers built on the shared base also
 * count lava contacts and reveal a stone slab at the threshold. Particle changes go through the
 * helpers in fluid_rules, which ignore colliders that have no particle.
 */
#include "game/level/fluids/fluid_fillers.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/fluid/fluid_emitter.h"
#include "engine/fluid/fluid_particle.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"
#include "game/level/fluids/fluid_rules.h"

namespace pinfall {

namespace {
bool Is(const pf::Collider2D& c, std::string_view tag) { return c.gameObject().CompareTag(tag); }
// The tag belongs to the ground object, not to the particle, so the change also decides how later
// contacts with that ground are handled.
void Wet(pf::Collider2D& ground) { ground.gameObject().SetTag(std::string(GameConfig::Water)); }
}  // namespace

void WaterFillerBase::OnCreate() {
  _count = 0;
  // The slab starts hidden and comes back through CountLava.
  if (pf::GameObject* stone = StoneLave.Get()) stone->SetActive(false);
  if (!_audioSource) _audioSource = gameObject().GetComponent<pf::AudioSource>();
}

void WaterFillerBase::CountLava() {
  // This counts contacts, not distinct particles: the 40th shows the slab, and later ones just
  // activate it again.
  ++_count;
  if (_count >= kStoneCount)
    if (pf::GameObject* stone = StoneLave.Get()) stone->SetActive(true);
}

// The checks form one chain, so the first matching tag decides and a contact has a single outcome.
// Ground that gets wetted leaves the particle running.
void WaterFillerLv57::OnCollisionLavaGround(pf::Collider2D& p1, pf::Collider2D& p2) {
  if (Is(p2, GameConfig::GroundWaterSound)) {
    Wet(p2);
  } else if (Is(p2, GameConfig::Ground) || Is(p2, GameConfig::StoneLava)) {
    SwitchOffParticle(p1);
  } else if (Is(p2, GameConfig::Lava)) {
    // This sets the level of the source and does not start it.
    if (pf::AudioSource* audio = _audioSource.Get()) audio->volume = 0.5f;
    CountLava();
    SwitchOffParticle(p1);
  }
}

void WaterFillerLv63::OnCollisionLavaGround(pf::Collider2D& p1, pf::Collider2D& p2) {
  if (Is(p2, GameConfig::GroundWaterSound)) {
    if (pf::FluidParticle* p = ParticleOf(p1)) {
      // The mode is set on the emitter the particle came from, so one particle's contact affects
      // more than itself.
      if (pf::FluidEmitter* emitter = p->emitter()) emitter->SetEmissionMode(0);
      // The particle is not switched off here; it gets a life of 1 instead.
      p->SetLifeTime(1.0f);
    }
  } else if (Is(p2, GameConfig::Ground) || Is(p2, GameConfig::StoneLava) || Is(p2, GameConfig::RockLava)) {
    // Besides ground and stone, this level also ends water on RockLava, which the level 57 handler
    // does not test.
    SwitchOffParticle(p1);
  } else if (Is(p2, GameConfig::Lava)) {
    // The contact counts even if p1 turns out to have no particle.
    CountLava();
    SwitchOffParticle(p1);
  }
}

void WaterFillerLv33::OnCollisionLavaGround(pf::Collider2D& p1, pf::Collider2D& p2) {
  if (Is(p2, GameConfig::GroundWaterSound)) Wet(p2);
  // This is a separate check, not an else, so it reads the tag as it stands after Wet may have
  // changed it.
  if (Is(p2, GameConfig::Ground)) SwitchOffParticle(p1);
}

void Lava2D_FillerLv57::OnCollisionLavaGround(pf::Collider2D& p1, pf::Collider2D& p2) {
  if (Is(p2, GameConfig::GroundWaterSound)) {
    Wet(p2);
  } else if (Is(p2, GameConfig::StoneLava)) {
    SwitchOffParticle(p1);
  }
}

void LavaControllerLv31::OnCollisionLavaGround(pf::Collider2D& p1, pf::Collider2D& p2) {
  // Both tags must match. As a child of the water's transform, the lava is carried along when the
  // water object moves.
  if (Is(p1, GameConfig::Lava) && Is(p2, GameConfig::Water)) p1.transform().SetParent(&p2.transform());
}

void SoundLavaDrop::OnCreate() {
  if (!audioSource) audioSource = gameObject().GetComponent<pf::AudioSource>();
}

void SoundLavaDrop::OnCollisionLavaDropGround(pf::Collider2D&, pf::Collider2D& p2) {
  if (!Is(p2, GameConfig::Ground)) return;
  // The clip plays as a one-shot at volume 0.2, so drops landing close together can overlap
  // instead of cutting each other off.
  if (pf::AudioSource* audio = audioSource.Get()) audio->PlayOneShot(audio->clip, 0.2f);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::WaterFillerBase) {
  return pf::Describe<pinfall::WaterFillerBase>("WaterFillerBase")
      .Field("StoneLave", &pinfall::WaterFillerBase::StoneLave)
      .Field("_count", &pinfall::WaterFillerBase::_count)
      .Field("_audioSource", &pinfall::WaterFillerBase::_audioSource);
}
// The handler is registered by name so level data can bind it; the slab and audio fields come from
// the base description.
PF_REGISTER_COMPONENT(pinfall::WaterFillerLv57) {
  return pf::Describe<pinfall::WaterFillerLv57>("WaterFillerLv57")
      .Inherits<pinfall::WaterFillerBase>()
      .Operation("OnCollisionLavaGround", &pinfall::WaterFillerLv57::OnCollisionLavaGround);
}
PF_REGISTER_COMPONENT(pinfall::WaterFillerLv63) {
  return pf::Describe<pinfall::WaterFillerLv63>("WaterFillerLv63")
      .Inherits<pinfall::WaterFillerBase>()
      .Operation("OnCollisionLavaGround", &pinfall::WaterFillerLv63::OnCollisionLavaGround);
}
PF_REGISTER_COMPONENT(pinfall::WaterFillerLv33) {
  return pf::Describe<pinfall::WaterFillerLv33>("WaterFillerLv33")
      .Operation("OnCollisionLavaGround", &pinfall::WaterFillerLv33::OnCollisionLavaGround);
}
PF_REGISTER_COMPONENT(pinfall::Lava2D_FillerLv57) {
  return pf::Describe<pinfall::Lava2D_FillerLv57>("Lava2D_FillerLv57")
      .Field("StoneLave", &pinfall::Lava2D_FillerLv57::StoneLave)
      .Operation("OnCollisionLavaGround", &pinfall::Lava2D_FillerLv57::OnCollisionLavaGround);
}
PF_REGISTER_COMPONENT(pinfall::LavaControllerLv31) {
  return pf::Describe<pinfall::LavaControllerLv31>("LavaControllerLv31")
      .Operation("OnCollisionLavaGround", &pinfall::LavaControllerLv31::OnCollisionLavaGround);
}
PF_REGISTER_COMPONENT(pinfall::SoundLavaDrop) {
  return pf::Describe<pinfall::SoundLavaDrop>("SoundLavaDrop")
      .Field("audioSource", &pinfall::SoundLavaDrop::audioSource)
      .Operation("OnCollisionLavaDropGround", &pinfall::SoundLavaDrop::OnCollisionLavaDropGround);
}
