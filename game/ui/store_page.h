// Store page: what the rate and share buttons of the end-of-level panels do with the
// game's public store page (GameConfig::StorePageAddress), through the platform's web
// page and share sheet.
#pragma once

namespace pinfall {

/// Opens the store page in the browser (only an http(s) address is opened).
void OpenStorePage();
/// Shares the game: text and title are the display name, the link is the store page.
void ShareGame();

}  // namespace pinfall
