/*
 * Sets the level in the shared save record and saves it immediately.
 */
#include "app/level_start.h"

#include "game/core/save_load_data.h"

namespace pinfall {

void ChooseStartLevel(int level) {
  SaveLoadData::Data.CurrentLevel = level;
  SaveLoadData::SaveData();
}

}  // namespace pinfall
