// FramePresenter: shows finished frames through an SDL renderer. The frame goes up into
// one streaming texture only when it changed, and the renderer (the GPU where there is
// one, SDL's software renderer where not) scales it to the output and presents it. The
// window uses it; tests drive it headless on a software renderer that draws into a plain
// surface, which is how they show the window and a screenshot agree.
#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace pf {

class PixelBuffer;

/// Uploads and presents frames on a renderer it does not own.
class FramePresenter {
 public:
  /// Presents on `renderer` (which must outlive this presenter).
  explicit FramePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  /// Shows `pixels` stretched over the whole output. With `changed` false and the same
  /// size as last time the texture is not uploaded again (a still frame costs a copy on
  /// the renderer only). False when the renderer refused.
  bool Present(const PixelBuffer& pixels, bool changed = true);
  /// Frames uploaded so far (tests and the idle check).
  std::uint64_t uploads() const { return uploads_; }

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  std::uint64_t uploads_ = 0;
};

}  // namespace pf
