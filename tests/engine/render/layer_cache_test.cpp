// The layer cache must never change what a frame looks like: a scene that moves, changes
// colour, gains a shape and stands still is drawn frame by frame through the full
// rasterizer and through the cache, and the pictures must agree within the compositing
// tolerance while the cache is really used. The window's presenter, on SDL's software
// renderer, must show that same picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_source.h"
#include "engine/render/frame_presenter.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

// Largest per-channel difference a cached layer may make (8-bit rounding of its
// premultiplied colours, twice).
constexpr int kLayerTolerance = 2;

int MaxChannelDifference(const PixelBuffer& a, const PixelBuffer& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const std::uint32_t p = a.At(x, y), q = b.At(x, y);
      for (int shift : {0, 8, 16})
        worst =
            std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
    }
  }
  return worst;
}

// World shapes under and over a moving ball, a masked shape, a field (a fluid's blob) that
// grows a second bump with the extra shape, and a screen overlay with text: translucent
// almost everywhere, so layers blend over what lies beneath them.
struct Scene final : DrawSource {
  float ballX = -2;
  Color topColor = Color(0.9f, 0.2f, 0.1f, 0.6f);
  bool extra = false;

  void CollectDraws(DrawList& list, const RenderContext&) override {
    const Affine2 id;
    auto key = [](int order, DrawSpace space = DrawSpace::World) {
      DrawKey k;
      k.space = space;
      k.order = order;
      return k;
    };
    list.AddRect(key(0), id, {-5, -8}, {5, 8},
                 Paint::Linear(Color::FromRgb(0x224466), {0, -8}, Color::FromRgb(0x88AACC), {0, 8}));
    list.AddEllipse(key(1), id, {-1, 2}, {2.5f, 1.5f}, Paint::Solid(Color(0.2f, 0.8f, 0.3f, 0.5f)),
                    Stroke{Color::Black(), 0.2f});
    list.AddCircle(key(2), id, {ballX, 0}, 1.2f, Paint::Solid(Color(1, 1, 0, 0.8f)));
    list.AddRect(key(3), id, {-3, -1}, {3, 1}, Paint::Stripes(topColor, Color(0, 0, 1, 0.3f), 0.7f));
    const Vec2 zigzag[] = {{-4, -5}, {-2, -3}, {0, -5}, {2, -3}, {4, -5}};
    list.AddPolyline(key(4), id, zigzag, 0.4f, Paint::Solid(Color(1, 1, 1, 0.7f)));
    if (extra) list.AddCircle(key(5), id, {2, 5}, 1.0f, Paint::Solid(Color(1, 0, 1, 0.5f)));
    DrawKey masked = key(6);
    masked.mask = MaskInteraction::VisibleInsideMask;
    list.AddMaskRect(DrawSpace::World, id, {-4, 3}, {0, 6});
    list.AddRect(masked, id, {-3, 2}, {3, 7}, Paint::Solid(Color(0, 0, 0, 0.5f)));
    float field[6 * 5] = {};
    field[2 * 6 + 2] = 1.0f;
    if (extra) field[2 * 6 + 3] = 0.8f;
    const FieldBand bands[] = {{0.2f, 0.5f, Color(0.1f, 0.1f, 0.6f, 0.9f)}, {0.5f, 0, Color(0.4f, 0.7f, 1, 0.6f)}};
    list.AddField(key(7), Affine2{1.2f, 0, 0, 1.2f, 0.5f, -6}, field, 6, 5, bands);
    list.AddRoundedRect(key(0, DrawSpace::Screen), id, {5, 5}, {85, 30}, 6, Paint::Solid(Color(0, 0, 0, 0.4f)));
    TextStyle text;
    text.size = 14;
    list.AddText(key(1, DrawSpace::Screen), Affine2{1, 0, 0, 1, 45, 17}, "42", text);
  }
};

class LayerCacheTest : public test::TestEngine {
 protected:
  LayerCacheTest() {
    GameObject& eye = world().CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>().size = 8;
    cached_ = &AddRender(true);
  }
  ~LayerCacheTest() override { cached_->RemoveDrawSource(&scene_); }

  // The frame just drawn, rasterized again in full from the same commands.
  const PixelBuffer& Full() {
    cached_->ExecuteFullInto(full_);
    return full_;
  }

  RenderSystem& AddRender(bool cache) {
    RenderSettings settings;
    settings.width = 90;
    settings.height = 160;
    settings.loadArt = false;
    settings.cacheLayers = cache;
    settings.fontDir = std::filesystem::path(PINFALL_SOURCE_ASSETS) / "fonts";
    settings.projectFile = dir_.path() / "no-project.json";
    RenderSystem& r = engine().AddSystem(std::make_unique<RenderSystem>(engine(), settings));
    r.AddDrawSource(&scene_);
    return r;
  }

  Scene scene_;
  RenderSystem* cached_ = nullptr;
  PixelBuffer full_;
};

TEST_F(LayerCacheTest, EveryFrameLooksAsTheFullRasterizerDrawsIt) {
  struct Frame {
    float ballX;
    bool recolour;
    bool extra;
    bool changed;  // the cached picture is drawn anew (not kept)
  };
  // Shapes count as still after a few unchanged frames, so the ball moves a while first.
  std::vector<Frame> frames;
  for (int i = 0; i < 12; ++i) frames.push_back({-2.0f + 0.25f * static_cast<float>(i), false, false, true});
  const Frame later[] = {
      {0.75f, false, false, false}, {1, true, false, true},      {1.25f, true, true, true}, {1.5f, true, true, true},
      {1.5f, true, true, false},    {1.75f, false, false, true}, {2, false, false, true},
  };
  frames.insert(frames.end(), std::begin(later), std::end(later));
  std::size_t reused = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    scene_.ballX = f.ballX;
    scene_.topColor = f.recolour ? Color(0.1f, 0.9f, 0.9f, 0.4f) : Color(0.9f, 0.2f, 0.1f, 0.6f);
    scene_.extra = f.extra;
    cached_->Render();
    EXPECT_EQ(cached_->stats().changed, f.changed) << "frame " << i;
    EXPECT_LE(MaxChannelDifference(Full(), cached_->pixels()), kLayerTolerance) << "frame " << i;
    reused += cached_->stats().layersReused;
  }
  EXPECT_GT(reused, 4u) << "the still parts must come from the cache";
}

// Once the rest is still, a frame laid out like the last is drawn again only around what
// moved last frame; a shape that jumps far from there (or off and back) must still land
// where it is, with nothing left where it was.
TEST_F(LayerCacheTest, AShapeJumpingFarFromWhereItWasLeavesNoTrace) {
  std::vector<float> path;
  for (int i = 0; i < 12; ++i) path.push_back(-2.0f + 0.1f * static_cast<float>(i));
  for (float x : {-0.8f, -0.7f, 3.5f, 3.4f, -3.5f, 9.0f, -3.4f, -3.3f}) path.push_back(x);
  for (std::size_t i = 0; i < path.size(); ++i) {
    scene_.ballX = path[i];
    cached_->Render();
    EXPECT_LE(MaxChannelDifference(Full(), cached_->pixels()), kLayerTolerance) << "frame " << i;
  }
}

// A menu over the level: an opaque screen-wide background hides the level moving under
// it, so the menu's frames are kept as they are; once the menu is see-through, the level
// shows again.
struct Menu final : DrawSource {
  Color background = Color::FromRgb(0x3A78B8);
  void CollectDraws(DrawList& list, const RenderContext&) override {
    DrawKey key;
    key.space = DrawSpace::Screen;
    list.AddRect(key, Affine2{}, {0, 0}, {90, 160}, Paint::Solid(background));
    key.order = 1;
    list.AddRoundedRect(key, Affine2{}, {20, 60}, {70, 90}, 8, Paint::Solid(Color(0.3f, 0.8f, 0.3f)));
  }
};

TEST_F(LayerCacheTest, WhatMovesUnderAnOpaqueMenuDoesNotMakeItsFramesNew) {
  Menu menu;
  cached_->AddDrawSource(&menu);
  for (int i = 0; i < 6; ++i) {
    scene_.ballX = -2.0f + 0.25f * static_cast<float>(i);
    cached_->Render();
    EXPECT_EQ(cached_->stats().changed, i == 0) << "frame " << i;
    EXPECT_EQ(MaxChannelDifference(Full(), cached_->pixels()), 0) << "frame " << i;
  }
  menu.background.a = 0.9f;
  scene_.ballX = 1;
  cached_->Render();
  EXPECT_TRUE(cached_->stats().changed) << "the level shows through a see-through menu";
  EXPECT_LE(MaxChannelDifference(Full(), cached_->pixels()), kLayerTolerance);
  cached_->RemoveDrawSource(&menu);
}

TEST_F(LayerCacheTest, AResizeDrawsAfreshAtTheNewSize) {
  for (int i = 0; i < 3; ++i) cached_->Render();
  cached_->Resize(120, 160);
  cached_->Render();
  ASSERT_EQ(cached_->pixels().width(), 120);
  EXPECT_TRUE(cached_->stats().changed);
  EXPECT_EQ(MaxChannelDifference(Full(), cached_->pixels()), 0);
}

TEST_F(LayerCacheTest, TheWindowPresenterShowsTheHeadlessPicture) {
  for (int i = 0; i < 12; ++i) {
    scene_.ballX = -2.0f + 0.3f * static_cast<float>(i);
    cached_->Render();
  }
  const PixelBuffer& shot = cached_->pixels();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, shot.width(), shot.height(), 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    FramePresenter presenter(renderer);
    ASSERT_TRUE(presenter.Present(shot));
    ASSERT_TRUE(presenter.Present(shot, false));
    EXPECT_EQ(presenter.uploads(), 1u) << "a frame that did not change is not uploaded again";
    PixelBuffer shown(shot.width(), shot.height());
    for (int y = 0; y < shot.height(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                               static_cast<std::size_t>(y) * surface->pitch);
      std::copy(row, row + shot.width(), shown.Row(y));
    }
    EXPECT_LE(MaxChannelDifference(shot, shown), kLayerTolerance);
    // Against the full rasterizer too: the window shows what a screenshot saves.
    EXPECT_LE(MaxChannelDifference(Full(), shown), kLayerTolerance);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace pf
