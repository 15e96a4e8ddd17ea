// PlayerData: what the save record keeps per character skin — whether the player owns
// it and how many rewarded advertisements have been watched towards it.
#pragma once

#include <cstdint>

namespace pinfall {

/// One skin's entry in the save record, by skin index.
struct PlayerData {
  /// -1 not owned; 0 owned and not yet looked at (the store marks it new); 1 owned.
  std::int32_t StatusSkin = -1;
  /// Rewarded advertisements watched so far towards this skin.
  std::int32_t CountWatchAds = 0;

  bool operator==(const PlayerData&) const = default;
};

}  // namespace pinfall
