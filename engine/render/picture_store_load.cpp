// Reading a PNG into the picture store, through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/picture_store.h"

namespace pf {

// Decodes the file, converts it to four bytes per pixel in R, G, B, A order whatever format it
// had, and copies that into a Picture. Both surfaces are freed on every return path.
PictureId PictureStore::Load(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    Log::Error("Render", Str("cannot read picture ", file.string(), ": ", IMG_GetError()));
    return {};
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
    if (rgba) SDL_FreeSurface(rgba);
    Log::Error("Render", Str("cannot convert picture ", file.string()));
    return {};
  }
  Picture image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one because pitch may include padding: a row of 3 pixels uses 12
    // bytes even if the pitch is 16.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    std::copy(row, row + rgba->w * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return Add(std::move(image));
}

}  // namespace pf
