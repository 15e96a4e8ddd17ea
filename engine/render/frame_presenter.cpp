/*
 * Copies a finished frame into a texture kept between calls, then stretches it over the renderer's
 * output and presents it. The texture is remade when the frame's size differs from the last one;
 * otherwise an unchanged frame reuses the pixels already there.
 */
#include "engine/render/frame_presenter.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/pixel_buffer.h"

namespace pf {

FramePresenter::~FramePresenter() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool FramePresenter::Present(const PixelBuffer& pixels, bool changed) {
  if (!renderer_ || pixels.width() <= 0 || pixels.height() <= 0) return false;
  if (!texture_ || width_ != pixels.width() || height_ != pixels.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixels.width(),
                                 pixels.height());
    if (!texture_) {
      Log::Error("Window",
                 Str("cannot make a ", pixels.width(), " x ", pixels.height(), " frame texture: ", SDL_GetError()));
      width_ = height_ = 0;
      return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    width_ = pixels.width();
    height_ = pixels.height();
    // A new texture holds no frame yet, so it is filled even when the caller reports no change.
    changed = true;
  }
  if (changed) {
    if (SDL_UpdateTexture(texture_, nullptr, pixels.data(), pixels.pitch()) != 0) return false;
    ++uploads_;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) return false;
  SDL_RenderPresent(renderer_);
  return true;
}

}  // namespace pf
