// The coffin's look: an upright six-sided coffin whose lid swings open on its left hinge.
// "absorb" opens and shuts again over the swallow; "push" opens wide, holds, and shuts as
// the hero steps out; anything else stands shut with a faint glow through the seams.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "engine/render/figure_painter.h"

namespace pinfall {
namespace {

constexpr pf::Color kWood = pf::Color::FromRgb(0x7A4E2C);
constexpr pf::Color kWoodDark = pf::Color::FromRgb(0x4E3019);
constexpr pf::Color kInside = pf::Color::FromRgb(0x1C1210);
constexpr pf::Color kLine = pf::Color(0.12f, 0.07f, 0.04f, 0.95f);
constexpr pf::Color kCross = pf::Color::FromRgb(0xD9B45A);
constexpr float kW = 0.03f;

// How far the lid stands open, 0 shut .. 1 wide, at a point of an animation.
float LidOpen(const pf::FigurePose& pose) {
  const float u = pf::Progress(pose, 1.0f);
  if (pf::NameHas(pose.animation, "absorb")) return u < 0.5f ? u / 0.5f : (1.0f - u) / 0.5f;
  if (pf::NameHas(pose.animation, "push")) return u < 0.25f ? u / 0.25f : u < 0.75f ? 1.0f : (1.0f - u) / 0.25f;
  return 0;
}

class CoffinPainter final : public pf::FigurePainter {
 public:
  void Paint(pf::FigureCanvas& c, const pf::FigurePose& pose) const override {
    const std::initializer_list<pf::Vec2> outline = {{-0.22f, 0.0f}, {0.22f, 0.0f},  {0.34f, 0.95f},
                                                     {0.2f, 1.35f},  {-0.2f, 1.35f}, {-0.34f, 0.95f}};
    c.Ellipse({0, 0}, {0.45f, 0.06f}, pf::Color(0, 0, 0, 0.25f));
    c.Polygon(outline, kWoodDark, kLine, kW);
    const float open = std::clamp(LidOpen(pose), 0.0f, 1.0f);
    const std::initializer_list<pf::Vec2> hollow = {{-0.17f, 0.06f}, {0.17f, 0.06f},  {0.27f, 0.94f},
                                                    {0.16f, 1.28f},  {-0.16f, 1.28f}, {-0.27f, 0.94f}};
    c.Polygon(hollow, kInside);
    if (open < 1e-3f) {
      const float glow = 0.25f + 0.15f * std::sin(pose.time * 2.5f);
      c.Polygon(hollow, pf::Color(0.6f, 0.9f, 0.55f, glow));
    }
    // The lid turns about its left edge: squashed sideways as it swings towards the view.
    c.Push({-0.34f, 0}, 0, {1.0f - 1.6f * open, 1});
    c.Push({0.34f, 0});
    c.Polygon(outline, kWood, kLine, kW);
    c.Segment({0, 0.45f}, {0, 1.15f}, 0.06f, kCross);
    c.Segment({-0.14f, 0.92f}, {0.14f, 0.92f}, 0.06f, kCross);
    for (float y : {0.25f, 1.2f}) c.Circle({0.24f, y}, 0.025f, kCross);
    c.Pop();
    c.Pop();
  }
  pf::Vec2 Extent() const override { return {0.8f, 1.4f}; }
};

[[maybe_unused]] const bool kRegistered = [] {
  pf::RegisterFigurePainter("coffin", std::make_unique<CoffinPainter>());
  return true;
}();

}  // namespace
}  // namespace pinfall
