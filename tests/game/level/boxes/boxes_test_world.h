// BoxesTestWorld: the monsters' test world (the real hero, shipped templates placed in
// code) with the small helpers the boxes, ropes, doors and breakables share.
#pragma once

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall::test {

class BoxesTestWorld : public MonsterTestWorld {
 protected:
  /// How many sources are playing the clip of this name now.
  int Sounding(std::string_view clip) { return engine().GetSystem<pf::AudioSystem>()->CountPlaying(clip); }

  /// Steps whole frames until `seconds` of game time have passed since this call.
  void StepFor(double seconds) {
    const double until = engine().time().time + seconds;
    while (engine().time().time < until) Step();
  }
};

}  // namespace pinfall::test
