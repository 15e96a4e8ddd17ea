/*
 * Rasterises text with SDL_ttf into coverage pictures and caches them by text, size, weight, wrap
 * width and alignment. Render returns a cached run or opens the font, draws the text and stores
 * the result; Measure goes through Render, so measuring fills the same cache. EndFrame advances
 * the frame counter that ages the runs, while fonts stay open until destruction. After a failure
 * to start SDL_ttf or open a font, no new run is made, but cached ones are still returned.
 */
#include "engine/render/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace pf {
namespace {
// Frames a run may go undrawn before it is dropped (a few seconds at 60 Hz).
constexpr std::int64_t kKeepFrames = 180;
}  // namespace

struct FontCache::Impl {
  struct Run {
    // A width of 0 marks text that could not be rendered; Render returns null for it.
    TextImage image;
    std::int64_t lastUsed = 0;
  };
  std::filesystem::path dir;
  bool ttfStarted = false;
  bool failed = false;
  std::unordered_map<int, TTF_Font*> fonts;  // key: pixel size * 2 + bold
  // Pointers to elements survive inserts and rehashing in an unordered_map, so images handed out
  // stay valid until EndFrame erases them.
  std::unordered_map<std::string, Run> runs;
  std::string key;  // reused lookup key, so a steady frame allocates nothing
  std::int64_t frame = 0;

  TTF_Font* Font(int pixelSize, bool bold) {
    if (failed) return nullptr;
    if (!ttfStarted) {
      if (TTF_Init() != 0) {
        Log::Error("Render", Str("text is off: SDL_ttf could not start (", TTF_GetError(), ")"));
        failed = true;
        return nullptr;
      }
      ttfStarted = true;
    }
    const int id = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = fonts.find(id); it != fonts.end()) return it->second;
    const std::filesystem::path file = dir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!font) {
      Log::Error("Render", Str("text is off: cannot open font ", file.string(), " (", TTF_GetError(), ")"));
      failed = true;
      return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts.emplace(id, font);
    return font;
  }

  ~Impl() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [id, font] : fonts) TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
  }
};

FontCache::FontCache(std::filesystem::path fontDir) : impl_(std::make_unique<Impl>()) {
  impl_->dir = std::move(fontDir);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontCache::~FontCache() = default;

const TextImage* FontCache::Render(std::string_view text, int pixelSize, bool bold, int wrapPixels, TextAlign align) {
  if (text.empty()) return nullptr;
  // Clamped before the key is built, so sizes 600 and 512 share one run.
  pixelSize = std::clamp(pixelSize, 1, 512);
  wrapPixels = std::max(0, wrapPixels);
  Impl& m = *impl_;
  std::string& key = m.key;
  key.assign(text);
  char numbers[48];
  // "Hi" at 24 bold, unwrapped, becomes "Hi", the separator, then "24b0" and one alignment digit.
  // The letter keeps the two numbers apart, and the longest suffix fits easily in 48 bytes.
  auto* end = numbers;
  *end++ = '\x1f';
  end = std::to_chars(end, numbers + sizeof numbers, pixelSize).ptr;
  *end++ = bold ? 'b' : 'r';
  end = std::to_chars(end, numbers + sizeof numbers, wrapPixels).ptr;
  *end++ = static_cast<char>('0' + static_cast<int>(align));
  key.append(numbers, end);
  if (auto it = m.runs.find(key); it != m.runs.end()) {
    it->second.lastUsed = m.frame;
    return it->second.image.width > 0 ? &it->second.image : nullptr;
  }

  TTF_Font* font = m.Font(pixelSize, bold);
  if (!font) return nullptr;
  const std::string utf8(text);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  // The plain call does not break lines, so text with a newline takes the wrapped path too, where
  // a width of 0 breaks only at newlines.
  if (wrapPixels > 0 || utf8.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, static_cast<Uint32>(wrapPixels));
  } else {
    surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
  }
  Impl::Run run;
  run.lastUsed = m.frame;
  if (!surface) {
    // Text that cannot be shaped (invalid UTF-8) is kept as an empty run so it is not
    // retried and logged every frame.
    Log::Warning("Render", Str("cannot render text '", text, "': ", TTF_GetError()));
  } else {
    // ARGB8888 puts alpha in the top byte of each pixel, which the copy below extracts with a
    // shift by 24. If the conversion fails, the run stays empty and is cached that way.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
      run.image.width = argb->w;
      run.image.height = argb->h;
      run.image.alpha.resize(static_cast<std::size_t>(argb->w) * argb->h);
      SDL_LockSurface(argb);
      for (int y = 0; y < argb->h; ++y) {
        // pitch is in bytes and may include padding, so rows are stepped by it while the output is
        // packed.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::size_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
          run.image.alpha[static_cast<std::size_t>(y) * argb->w + x] = static_cast<std::uint8_t>(row[x] >> 24);
      }
      SDL_UnlockSurface(argb);
      // Only a separate converted copy is freed here; otherwise the surface would be freed twice.
      if (argb != surface) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(surface);
  }
  auto [it, inserted] = m.runs.emplace(key, std::move(run));
  return it->second.image.width > 0 ? &it->second.image : nullptr;
}

Vec2 FontCache::Measure(std::string_view text, float pixelSize, bool bold, float wrapPixels) {
  const int px = static_cast<int>(std::lround(pixelSize));
  const TextImage* image = Render(text, px, bold, static_cast<int>(std::lround(wrapPixels)), TextAlign::Left);
  if (!image || px <= 0) return {};
  // Rendered at a whole pixel size; scale back to the size asked for.
  const float k = pixelSize / static_cast<float>(std::clamp(px, 1, 512));
  return {static_cast<float>(image->width) * k, static_cast<float>(image->height) * k};
}

void FontCache::EndFrame() {
  Impl& m = *impl_;
  ++m.frame;
  // Sweeping every 60th frame means an unused run goes 181 to 240 frames after its last use.
  if (m.frame % 60 != 0) return;
  std::erase_if(m.runs, [&](const auto& entry) { return m.frame - entry.second.lastUsed > kKeepFrames; });
}

std::size_t FontCache::cachedRuns() const { return impl_->runs.size(); }

}  // namespace pf
