/*
 * Looks up the audio source and the body once at creation, then reads the body's velocity each
 * frame to pause or resume the source.
 */
#include "game/level/boxes/wood_box_sound.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"

namespace pinfall {

namespace {
constexpr float kStillSideways = 0.1f;
}

void WoodBoxSound::OnCreate() {
  audioSource = gameObject().GetComponent<pf::AudioSource>();
  rigidbody2D = gameObject().GetComponent<pf::Rigidbody2D>();
  haveAudioSource = audioSource.Get() != nullptr;
  haveRigidbody2D = rigidbody2D.Get() != nullptr;
}

void WoodBoxSound::OnUpdate() {
  // The flags only tell what creation found, so both refs are resolved and checked again below.
  if (!haveAudioSource || !haveRigidbody2D) return;
  pf::AudioSource* source = audioSource.Get();
  const pf::Rigidbody2D* body = rigidbody2D.Get();
  if (!source || !body) return;
  const pf::Vec2 v = body->velocity();
  // The sign of x does not matter: (-0.5, 0) resumes, while (0.05, 0) and (0.5, 0.2) pause.
  if (v.y > 0 || std::fabs(v.x) < kStillSideways) source->Pause();
  else source->Resume();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::WoodBoxSound) { return pf::Describe<pinfall::WoodBoxSound>("WoodBoxSound"); }
