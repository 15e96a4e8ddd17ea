// PictureStore: pictures made at run time (a captured frame, a generated pattern) or read
// from a PNG, drawn with DrawList::AddPicture. Most of the game is vector art and never
// needs one; this is for the few things that are pixels by nature.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/draw_list.h"

namespace pf {

/// A picture: straight-alpha RGBA bytes, rows top to bottom.
struct Picture {
  int width = 0;                   ///< pixels across
  int height = 0;                  ///< rows
  std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes
};

/// Owns the run-time pictures; ids stay valid for the store's life.
class PictureStore {
 public:
  /// Adds a picture (width * height * 4 bytes); returns its id.
  PictureId Add(Picture picture);
  /// Reads a PNG; an unreadable file is logged and gives an invalid id.
  PictureId Load(const std::filesystem::path& file);
  /// The picture, or null for an invalid id.
  const Picture* Get(PictureId id) const;

 private:
  std::vector<Picture> pictures_;
};

}  // namespace pf
