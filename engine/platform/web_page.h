// Web pages and the share sheet: what the game may ask of the platform beyond its own
// window. Addresses come from settings files, so only plain http(s) addresses reach the
// browser. On a desktop the share sheet is the clipboard. Headless runs only log what they
// would do, so tests and the level check never open a browser.
#pragma once

#include <string_view>

namespace pf {

/// True for an address that starts with "https://" or "http://" and has no spaces or
/// control characters.
bool IsWebAddress(std::string_view address);

/// Opens `address` in the player's browser. `what` names the page in the refusal logged
/// for anything but a web address ("the store page"). False when refused or when the
/// browser could not be started.
bool OpenWebPage(std::string_view address, std::string_view what);

/// Offers `text` and `link` to the platform's share sheet under `title`. False when the
/// platform refused.
bool ShareLink(std::string_view title, std::string_view text, std::string_view link);

}  // namespace pf
