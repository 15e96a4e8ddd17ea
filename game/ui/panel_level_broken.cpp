#include "game/ui/panel_level_broken.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"
#include "game/ui/level_flow.h"

namespace pinfall {

void PanelLevelBroken::ButtonHome() {
  PlayButtonSound(true);
  ClearAllPopup();
  Hide(false);
  ReturnHome();
}

void PanelLevelBroken::ButtonSkip() {
  PlayButtonSound(true);
  ClearAllPopup();
  Hide(false);
  SaveLoadData& data = SaveLoadData::Data;
  const std::int32_t next = data.CurrentLevel + 1;
  if (next > GameConfig::MAX_LEVEL) {
    ShowAllLevelsDone();
    return;
  }
  data.CurrentLevel = next;
  data.CurrentLevelMax = std::max(data.CurrentLevelMax, next);
  SaveLoadData::SaveData();
  EnterLevel(next);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelLevelBroken) {
  return pf::Describe<pinfall::PanelLevelBroken>("PanelLevelBroken")
      .Inherits<pinfall::GamePopup>()
      .Operation("ButtonHome", &pinfall::PanelLevelBroken::ButtonHome)
      .Operation("ButtonSkip", &pinfall::PanelLevelBroken::ButtonSkip);
}
