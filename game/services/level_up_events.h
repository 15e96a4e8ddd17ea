// Level-up events: when the player leaves a won (or skipped) level for a new one, the
// arrival at level 3, 6, 11, 15, 18, 25 or 30 is reported once per install, to
// analytics and to attribution (which knows only 3, 6 and 11). A preference marker
// ("LevelUp" + level) keeps it once per install even if progress is reset.
#pragma once

#include <cstdint>
#include <string>

namespace pinfall {

/// Preference key of the marker of `level`: "LevelUp3".
std::string LevelUpKey(std::int32_t level);

/// Call with SaveLoadData::Data.CurrentLevel already pointing at the new level (the win
/// panel's next-level button, the lose panel's skip-level reward).
void SendLevelUpEvents();

}  // namespace pinfall
