/*
 * Opens the pager on the page that holds the saved current level, each time the component is
 * enabled.
 */
#include "game/ui/scroll_snap_select_level.h"

#include "engine/data/component_registry.h"
#include "game/core/save_load_data.h"

namespace pinfall {

// Integer division picks the page: level 11 gives page 0, level 12 gives page 1.
void ScrollSnapSelectLevel::OnEnable() { Open(SaveLoadData::Data.CurrentLevel / kLevelsPerPage, true); }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::ScrollSnapSelectLevel) {
  return pf::Describe<pinfall::ScrollSnapSelectLevel>("ScrollSnapSelectLevel").Inherits<pinfall::ScrollSnapBase>();
}
