/*
 * Checks and logs a request first, and calls SDL only when a non-headless engine is current and
 * SDL video is initialised. Without a window both actions stop after the log and report success,
 * so a true result does not prove that anything opened.
 */
#include "engine/platform/web_page.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/time/engine.h"

namespace pf {
namespace {

constexpr const char* kTag = "Platform";

bool WindowBuild() {
  const Engine* engine = Engine::Current();
  return engine != nullptr && !engine->headless() && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  if (!address.starts_with("https://") && !address.starts_with("http://")) return false;
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would turn negative and count
  // as control characters.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool OpenWebPage(std::string_view address, std::string_view what) {
  if (!IsWebAddress(address)) {
    Log::Error(kTag, Str("not opening \"", address, "\": ", what, " must be an http(s) address"));
    return false;
  }
  Log::Info(kTag, Str("open ", address));
  if (!WindowBuild()) return true;
  // A string_view need not end in a zero byte, which SDL's C interface requires.
  const std::string owned(address);
  if (SDL_OpenURL(owned.c_str()) != 0) {
    Log::Warning(kTag, Str("cannot open the browser: ", SDL_GetError()));
    return false;
  }
  return true;
}

bool ShareLink(std::string_view title, std::string_view text, std::string_view link) {
  Log::Info(kTag, Str("share \"", text, "\" (", title, ") ", link));
  if (!WindowBuild()) return true;
  const std::string clip = Str(text, " ", link);
  if (SDL_SetClipboardText(clip.c_str()) != 0) {
    Log::Warning(kTag, Str("cannot put the link on the clipboard: ", SDL_GetError()));
    return false;
  }
  Log::Info(kTag, "the link is on the clipboard");
  return true;
}

}  // namespace pf
