/*
 * Drives a looping sound from the ball's velocity, frame by frame. The components are looked up
 * once at creation, and OnStart notes which were found, so a ball lacking either does no work per
 * frame. The trigger starts the sound directly, but the next update pauses it again unless the
 * ball is rolling.
 */
#include "game/level/rocks/rock_ball_sound.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "game/core/game_config.h"

namespace pinfall {

void RockBallSound::OnCreate() {
  audio_ = gameObject().GetComponent<pf::AudioSource>();
  body_ = gameObject().GetComponent<pf::Rigidbody2D>();
}

void RockBallSound::OnStart() {
  haveAudio_ = audio_.Get() != nullptr;
  haveBody_ = body_.Get() != nullptr;
}

void RockBallSound::OnUpdate() {
  if (!haveAudio_ || !haveBody_) return;
  pf::AudioSource* audio = audio_.Get();
  const pf::Rigidbody2D* body = body_.Get();
  if (!audio || !body) return;
  const pf::Vec2 velocity = body->velocity();
  // Both tests must hold: velocity (3, -1) rolls, (3, -5) falls, (0.05, 0) rests.
  const bool rolling = std::fabs(velocity.y) <= kFallingSpeed && std::fabs(velocity.x) >= kRollingSpeed;
  if (!rolling) {
    if (audio->isPlaying()) audio->Pause();
  } else if (audio->isPaused()) {
    // Paused is tested before stopped, so the rumble carries on where it left off.
    audio->Resume();
  } else if (!audio->isPlaying()) {
    audio->Play();
  }
}

void RockBallSound::OnTriggerBegin(pf::Collider2D& other) {
  if (!haveAudio_ || !other.gameObject().CompareTag(GameConfig::Hero)) return;
  if (pf::AudioSource* audio = audio_.Get()) audio->Play();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::RockBallSound) { return pf::Describe<pinfall::RockBallSound>("RockBallSound"); }
