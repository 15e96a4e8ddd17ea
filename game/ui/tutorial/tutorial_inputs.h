// The two inputs a tutorial step silences while it wants the player's attention: taps on
// level objects (the main camera's pointer ray caster) and swipes (the level's swipe
// detector). A level without either simply has nothing to switch.
#pragma once

namespace pf {
class World;
}

namespace pinfall {

/// Switches taps on level objects in `world`.
void SetTutorialTaps(pf::World& world, bool on);
/// Switches the level's swipe detector.
void SetTutorialSwipes(bool on);
/// Both at once, the way most steps set them.
inline void SetTutorialInputs(pf::World& world, bool taps, bool swipes) {
  SetTutorialTaps(world, taps);
  SetTutorialSwipes(swipes);
}

}  // namespace pinfall
