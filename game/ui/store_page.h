// Store page: what the rate and share buttons of the end-of-level panels do with the
// game's public store page (GameConfig::StorePageAddress). Rating opens the page in the
// browser; sharing hands the game's name and the page to the platform's share sheet,
// which on a desktop is the clipboard. Headless runs only log what they would do.
#pragma once

#include <string>

namespace pinfall {

/// Opens the store page. Only http(s) addresses are opened; anything else is logged and
/// refused, since the address comes from a settings file.
void OpenStorePage();
/// Shares the game: text and title are the display name, the link is the store page.
void ShareGame();

/// True for an address that starts with "https://" or "http://" and has no spaces or
/// control characters.
bool IsWebAddress(const std::string& address);

}  // namespace pinfall
