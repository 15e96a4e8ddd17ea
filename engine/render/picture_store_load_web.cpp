// The browser build reads no PNG files: it leaves SDL_image out, since the game's art is
// vector and ships no pictures. Run-time pictures are added as on the desktop.
#include "engine/core/log.h"
#include "engine/render/picture_store.h"

namespace pf {

PictureId PictureStore::Load(const std::filesystem::path& file) {
  Log::Error("Render", Str("cannot read picture ", file.string(), ": the browser build reads no PNG files"));
  return {};
}

}  // namespace pf
