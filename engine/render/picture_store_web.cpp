// The browser build's picture store: run-time pictures as on the desktop; reading a PNG
// needs SDL_image, which the browser build leaves out, since the game's art is vector
// and ships no pictures.
#include "engine/render/picture_store.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace pf {

PictureId PictureStore::Add(Picture image) {
  PF_ASSERT(image.width > 0 && image.height > 0 &&
                image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4,
            "a Picture needs positive sides and width * height * 4 bytes of RGBA");
  pictures_.push_back(std::move(image));
  return PictureId{static_cast<int>(pictures_.size() - 1)};
}

PictureId PictureStore::Load(const std::filesystem::path& file) {
  Log::Error("Render", Str("cannot read picture ", file.string(), ": the browser build reads no PNG files"));
  return {};
}

const Picture* PictureStore::Get(PictureId id) const {
  if (id.index < 0 || id.index >= static_cast<int>(pictures_.size())) return nullptr;
  return &pictures_[id.index];
}

}  // namespace pf
