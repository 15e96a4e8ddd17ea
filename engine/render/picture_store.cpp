// The picture store's table, the same in every build; reading a PNG file is the
// platform's (picture_store_load.cpp on the desktop, picture_store_load_web.cpp in the
// browser, which reads none).
#include "engine/render/picture_store.h"

#include "engine/core/assert.h"

namespace pf {

PictureId PictureStore::Add(Picture image) {
  PF_ASSERT(image.width > 0 && image.height > 0 &&
                image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4,
            "a Picture needs positive sides and width * height * 4 bytes of RGBA");
  pictures_.push_back(std::move(image));
  return PictureId{static_cast<int>(pictures_.size() - 1)};
}

// The pointer leads into the vector, so a later Add may invalidate it; keep the id instead.
const Picture* PictureStore::Get(PictureId id) const {
  if (id.index < 0 || id.index >= static_cast<int>(pictures_.size())) return nullptr;
  return &pictures_[id.index];
}

}  // namespace pf
