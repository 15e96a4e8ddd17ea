#include "game/ui/store_page.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"

namespace pinfall {

namespace {
constexpr const char* kTag = "StorePage";

bool WindowBuild() {
  const pf::Engine* engine = pf::Engine::Current();
  return engine != nullptr && !engine->headless() && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

bool IsWebAddress(const std::string& address) {
  const bool schemeOk = address.starts_with("https://") || address.starts_with("http://");
  if (!schemeOk) return false;
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

void OpenStorePage() {
  const std::string address = GameConfig::StorePageAddress();
  if (!IsWebAddress(address)) {
    pf::Log::Error(kTag, pf::Str("not opening \"", address, "\": the store page must be an http(s) address"));
    return;
  }
  pf::Log::Info(kTag, pf::Str("open ", address));
  if (WindowBuild() && SDL_OpenURL(address.c_str()) != 0)
    pf::Log::Warning(kTag, pf::Str("cannot open the browser: ", SDL_GetError()));
}

void ShareGame() {
  const std::string& name = GameConfig::DisplayName();
  const std::string link = GameConfig::StorePageAddress();
  pf::Log::Info(kTag, pf::Str("share \"", name, "\" (", name, ") ", link));
  if (!WindowBuild()) return;
  const std::string text = name + " " + link;
  if (SDL_SetClipboardText(text.c_str()) != 0)
    pf::Log::Warning(kTag, pf::Str("cannot put the link on the clipboard: ", SDL_GetError()));
  else
    pf::Log::Info(kTag, "the link is on the clipboard");
}

}  // namespace pinfall
