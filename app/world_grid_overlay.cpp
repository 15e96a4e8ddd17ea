/*
 * Adds whole-unit grid lines across the camera's view to the draw list, then a coordinate label
 * beside the pointer. The grid is drawn in world space and the label in screen space, so they use
 * separate keys on the same sorting layer. Nothing is added until key input turns the overlay on,
 * or when there is no camera or usable zoom.
 */
#include "app/world_grid_overlay.h"

#include <cmath>
#include <cstdio>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pinfall {
namespace {
// Above the game's layers, under the collider outlines and the reload errors.
constexpr int kGridLayer = (1 << 20) - 1;
// Dark ink: the levels' skies and walls are light.
constexpr float kLinePixels = 1.5f;
constexpr pf::Color kMinor = pf::Color::FromRgb(0x1A2230, 0.3f);
constexpr pf::Color kMajor = pf::Color::FromRgb(0x1A2230, 0.6f);
constexpr pf::Color kAxis = pf::Color::FromRgb(0xE02020, 0.85f);
}  // namespace

WorldGridOverlay::WorldGridOverlay(pf::Engine& engine, pf::RenderSystem& render) : engine_(engine), render_(render) {
  render_.AddDrawSource(this);
}

WorldGridOverlay::~WorldGridOverlay() { render_.RemoveDrawSource(this); }

void WorldGridOverlay::ProcessInput() {
  const pf::Input* input = pf::Input::Find(engine_);
  if (input && input->GetKeyDown("F4")) visible_ = !visible_;
}

void WorldGridOverlay::FormatCoordinates(pf::Vec2 world, char (&out)[48]) {
  // Two decimals: finer than a scene needs, coarse enough to read at a glance. "-0.00"
  // would only confuse, so values that round to zero print as zero.
  const auto tidy = [](float v) { return std::fabs(v) < 0.005f ? 0.0f : v; };
  // The array is passed by reference, so sizeof gives its full 48 bytes and a huge coordinate is
  // cut short rather than written past the end.
  std::snprintf(out, sizeof out, "x %.2f  y %.2f", static_cast<double>(tidy(world.x)),
                static_cast<double>(tidy(world.y)));
}

void WorldGridOverlay::CollectDraws(pf::DrawList& list, const pf::RenderContext& context) {
  if (!visible_ || context.camera == nullptr || context.pixelsPerUnit <= 0) return;
  const pf::Camera& camera = *context.camera;
  const pf::Vec2 centre = camera.transform().position();
  const pf::Vec2 half = camera.halfExtents();
  const float width = kLinePixels / context.pixelsPerUnit;
  pf::DrawKey key;
  key.space = pf::DrawSpace::World;
  key.sortingLayer = kGridLayer;
  // Rounding outwards makes the lines reach past the view's edges: a centre of 0.5 with a half
  // width of 5.4 spans -4.9 to 5.9 and gives x from -5 to 6.
  const int x0 = static_cast<int>(std::floor(centre.x - half.x)), x1 = static_cast<int>(std::ceil(centre.x + half.x));
  const int y0 = static_cast<int>(std::floor(centre.y - half.y)), y1 = static_cast<int>(std::ceil(centre.y + half.y));
  // Zero is tested first because it is also a multiple of five. Negative multiples match too,
  // since -10 % 5 is 0.
  const auto colour = [](int i) { return i == 0 ? kAxis : i % 5 == 0 ? kMajor : kMinor; };
  for (int x = x0; x <= x1; ++x)
    list.AddLine(key, pf::Affine2{}, {static_cast<float>(x), static_cast<float>(y0)},
                 {static_cast<float>(x), static_cast<float>(y1)}, x == 0 ? 2 * width : width,
                 pf::Paint::Solid(colour(x)));
  for (int y = y0; y <= y1; ++y)
    list.AddLine(key, pf::Affine2{}, {static_cast<float>(x0), static_cast<float>(y)},
                 {static_cast<float>(x1), static_cast<float>(y)}, y == 0 ? 2 * width : width,
                 pf::Paint::Solid(colour(y)));

  // The grid is already in the list here, so without an input system only the label is left out.
  const pf::Input* input = pf::Input::Find(engine_);
  if (!input) return;
  const pf::Vec2 window = input->ScreenToWindow(input->pointerPosition());
  char label[48];
  FormatCoordinates(camera.ScreenToWorld(window), label);
  pf::DrawKey screen;
  screen.space = pf::DrawSpace::Screen;
  screen.sortingLayer = kGridLayer;
  // Label sizes are set for a target 540 wide and scale with it: at 1080, u is 2 and the text size
  // 40.
  const float u = context.targetSize.x / 540.0f;
  pf::TextStyle style;
  style.size = 20 * u;
  style.bold = true;
  style.align = pf::TextAlign::Left;
  style.baseline = pf::TextBaseline::Bottom;
  pf::Affine2 place;
  place.tx = window.x + 14 * u;
  place.ty = window.y - 8 * u;
  // The backing plate is a fixed 196 by 32 units of u, not measured from the text, so a change to
  // the font size or label format needs these offsets adjusted.
  list.AddRoundedRect(screen, pf::Affine2{}, {place.tx - 6 * u, place.ty - 28 * u},
                      {place.tx + 190 * u, place.ty + 4 * u}, 6 * u,
                      pf::Paint::Solid(pf::Color::FromRgb(0x101418, 0.75f)));
  list.AddText(screen, place, label, style);
}

}  // namespace pinfall
