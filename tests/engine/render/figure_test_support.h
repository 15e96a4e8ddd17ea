// Helpers for the painter tests: draw one figure into a 90 x 160 picture (one world unit
// is 80 pixels, the figure's feet at pixel row 144) and compare pictures.
#pragma once

#include <cstdlib>
#include <string_view>

#include "engine/render/draw_source.h"
#include "engine/render/figure_painter.h"
#include "tests/engine/render/render_fixture.h"

namespace pf::test {

class FigureFixture : public RenderFixture {
 protected:
  FigureFixture() { camera().size = 1; }

  class OneFigure final : public DrawSource {
   public:
    std::string figure;
    FigurePose pose;
    std::string animation, skin;
    void CollectDraws(DrawList& list, const RenderContext&) override {
      FigurePose p = pose;
      p.animation = animation;
      p.skin = skin;
      PaintFigure(list, DrawKey{}, Affine2{1, 0, 0, 1, 0, -0.8f}, figure, p);
    }
  };

  PixelBuffer Picture(std::string_view figure, std::string_view animation, float time = 0, std::string_view skin = "",
                      bool flip = false) {
    OneFigure one;
    one.figure = figure;
    one.animation = animation;
    one.skin = skin;
    one.pose.time = time;
    one.pose.flip = flip;
    render().AddDrawSource(&one);
    Draw();
    render().RemoveDrawSource(&one);
    return render().pixels();
  }

  /// Pixels whose colours differ by more than a rounding step.
  static int Difference(const PixelBuffer& a, const PixelBuffer& b, bool mirrorB = false) {
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const std::uint32_t pa = a.At(x, y), pb = b.At(mirrorB ? a.width() - 1 - x : x, y);
        for (int shift : {0, 8, 16})
          if (std::abs(static_cast<int>((pa >> shift) & 0xFF) - static_cast<int>((pb >> shift) & 0xFF)) > 3) {
            ++differ;
            break;
          }
      }
    return differ;
  }

  /// Pixels that are not the background.
  static int Painted(const PixelBuffer& p) {
    int n = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        if (!Near(p.ColorAt(x, y), kSky, 4.0f / 255.0f)) ++n;
    return n;
  }
};

}  // namespace pf::test
