// FontCache: text with the bundled fonts (assets/fonts, DejaVu Sans regular and bold)
// through SDL2_ttf. A text run is rendered once into an alpha picture and kept while it
// is drawn; runs not drawn for a few seconds are dropped, so a changing counter does not
// grow the cache. Also measures text for layout. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/render/draw_list.h"

namespace pf {

/// A rendered text run: one coverage byte per pixel, rows top to bottom.
struct TextImage {
  int width = 0;                    ///< pixels across
  int height = 0;                   ///< rows
  std::vector<std::uint8_t> alpha;  ///< width * height coverage bytes
};

/// Fonts by size and rendered runs by content.
class FontCache {
 public:
  /// Looks for DejaVuSans.ttf and DejaVuSans-Bold.ttf in `fontDir` (opened on first use).
  explicit FontCache(std::filesystem::path fontDir);
  /// Closes the fonts.
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// The picture of `text` at `pixelSize` (em height in pixels, 1..512), wrapped at
  /// `wrapPixels` when positive and aligned line by line. Null when the text is empty or
  /// no font is available (logged once). Valid until the next EndFrame.
  const TextImage* Render(std::string_view text, int pixelSize, bool bold, int wrapPixels, TextAlign align);
  /// Size in pixels the text takes at this size (zero when no font is available).
  Vec2 Measure(std::string_view text, float pixelSize, bool bold, float wrapPixels = 0);
  /// Ends a frame: drops runs that have not been used for a while.
  void EndFrame();
  /// Rendered runs held now (for tests of the eviction).
  std::size_t cachedRuns() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pf
