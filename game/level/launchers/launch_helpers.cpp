/*
 * Holds the sound and the hero count that the launchers share, so each trigger can tell his first
 * collider from the rest.
 */
#include "game/level/launchers/launch_helpers.h"

#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "game/core/game_config.h"
#include "game/core/sound_manager.h"

namespace pinfall {

void PlayLaunchSound() {
  SoundManager& sounds = SoundManager::Instance();
  sounds.PlaySound(sounds.PlayerJump, 1.0f, false);
}

bool HeroInTrigger::Enter(const pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::Hero)) return false;
  ++colliders_;
  return true;
}

bool HeroInTrigger::Leave(const pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::Hero)) return false;
  // A leave without a matching enter stops at 0. At -1, the next enter would bring the count to 0
  // and inside() would deny the hero.
  if (colliders_ > 0) --colliders_;
  return true;
}

}  // namespace pinfall
