// Skin status: the save record's per-skin entry read safely by skin index, shared by the
// character store, its skin buttons and the skin offer. The record is normalised to hold
// MAX_Skin entries when loaded; these helpers still never index past it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "game/core/game_config.h"
#include "game/core/player_data.h"
#include "game/core/save_load_data.h"

namespace pinfall {

/// `index` clamped to 0..MAX_Skin - 1.
inline int ClampSkinIndex(int index) { return std::clamp(index, 0, GameConfig::MAX_Skin - 1); }

/// The record's entry of skin `index`, or null when the record holds none.
inline PlayerData* SkinEntry(int index) {
  auto& entries = SaveLoadData::Data.PlayerData;
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return nullptr;
  return &entries[static_cast<std::size_t>(index)];
}

/// StatusSkin of skin `index`: -1 locked, 0 unlocked by the offer (new), 1 owned; -1
/// when the record holds no entry.
inline std::int32_t SkinStatus(int index) {
  const PlayerData* entry = SkinEntry(index);
  return entry ? entry->StatusSkin : -1;
}

}  // namespace pinfall
