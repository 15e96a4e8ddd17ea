/*
 * Hands the game's store address to the platform, either to open it or to share it under the
 * display name.
 */
#include "game/ui/store_page.h"

#include "engine/platform/web_page.h"
#include "game/core/game_config.h"

namespace pinfall {

void OpenStorePage() { pf::OpenWebPage(GameConfig::StorePageAddress(), "the store page"); }

void ShareGame() {
  const std::string& name = GameConfig::DisplayName();
  pf::ShareLink(name, name, GameConfig::StorePageAddress());
}

}  // namespace pinfall
