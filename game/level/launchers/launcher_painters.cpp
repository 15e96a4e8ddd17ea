// The figures of the springs, bounce pads and blower, drawn from their animation's name
// and time: a spring squeezes down and shoots out while it fires, a pad dips and
// rebounds, a blower fills up and squeezes its air out at the puff. Registered with the
// figure painters when the program starts.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/figure_painter.h"

namespace pinfall {
namespace {

using pf::Color;
using pf::FigureCanvas;
using pf::FigurePose;
using pf::Vec2;

constexpr Color kLine = Color(0.12f, 0.12f, 0.14f, 0.9f);
constexpr Color kSteel = Color::FromRgb(0xB8C2CC);
constexpr Color kSteelDark = Color::FromRgb(0x6E7883);
constexpr Color kBase = Color::FromRgb(0x5A6470);
constexpr float kW = 0.025f;

// Linear steps through (time, value) keys, held at both ends.
float Keyed(float t, std::initializer_list<Vec2> keys) {
  const Vec2* k = keys.begin();
  if (t <= k[0].x) return k[0].y;
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (t <= k[i].x) return k[i - 1].y + (k[i].y - k[i - 1].y) * (t - k[i - 1].x) / (k[i].x - k[i - 1].x);
  return k[keys.size() - 1].y;
}

// Fraction of a one-shot animation done, or -1 when another animation (or none) plays.
float OneShot(const FigurePose& pose, std::string_view word, float fallback) {
  if (!pf::NameHas(pose.animation, word)) return -1;
  return pf::Progress(pose, fallback);
}

void Coil(FigureCanvas& c, float bottom, float top, float halfWidth, int turns, Color color) {
  std::vector<Vec2> points;
  points.push_back({0, bottom});
  for (int i = 0; i <= turns * 2; ++i) {
    const float y = bottom + (top - bottom) * static_cast<float>(i) / static_cast<float>(turns * 2);
    points.push_back({(i % 2 == 0 ? -halfWidth : halfWidth), y});
  }
  points.push_back({0, top});
  c.Line(points, 0.05f, Shade(color, 0.6f));
  c.Line(points, 0.03f, color);
}

// The spring: a base plate, a coil and a striped pad. "action" squeezes the coil to a
// third and then shoots the pad out past its rest before it settles.
class SpringPainter final : public pf::FigurePainter {
 public:
  void Paint(FigureCanvas& c, const FigurePose& pose) const override {
    constexpr float kRest = 0.42f;
    const float p = OneShot(pose, "action", 0.4f);
    const float top = p < 0 ? kRest : Keyed(p, {{0, kRest}, {0.3f, 0.18f}, {0.55f, 0.8f}, {0.8f, 0.36f}, {1, kRest}});
    c.Ellipse({0, 0}, {0.4f, 0.05f}, Color(0, 0, 0, 0.2f));
    c.RoundRect({-0.36f, 0}, {0.36f, 0.09f}, 0.03f, kBase, kLine, kW);
    Coil(c, 0.09f, top, 0.22f, 4, kSteel);
    c.RoundRect({-0.34f, top}, {0.34f, top + 0.1f}, 0.04f, Color::FromRgb(0xE8463A), kLine, kW);
    for (float x : {-0.2f, 0.0f, 0.2f})
      c.Rect({x - 0.04f, top + 0.02f}, {x + 0.04f, top + 0.08f}, Color::FromRgb(0xF7C948));
    if (p >= 0.3f && p < 0.7f) {
      // Motion lines while the pad shoots out.
      const float a = 1 - (p - 0.3f) / 0.4f;
      for (float x : {-0.25f, 0.25f}) c.Segment({x, top + 0.16f}, {x, top + 0.36f}, 0.03f, Color(1, 1, 1, 0.8f * a));
    }
  }
  Vec2 Extent() const override { return {0.8f, 0.9f}; }
};

// The bounce pad: a trampoline on two legs. "bounce" dips the mat and flings it up.
class JumperPainter final : public pf::FigurePainter {
 public:
  void Paint(FigureCanvas& c, const FigurePose& pose) const override {
    const float p = OneShot(pose, "bounce", 0.4f);
    const float dip = p < 0 ? 0 : Keyed(p, {{0, 0}, {0.25f, -0.12f}, {0.5f, 0.08f}, {0.75f, -0.03f}, {1, 0}});
    c.Ellipse({0, 0}, {0.5f, 0.05f}, Color(0, 0, 0, 0.2f));
    for (float x : {-0.38f, 0.38f}) c.Limb({x, 0.02f}, {x * 0.9f, 0.3f}, 0.035f, kSteelDark, kLine, kW);
    c.RoundRect({-0.46f, 0.28f}, {0.46f, 0.36f}, 0.04f, Color::FromRgb(0x3D8BD9), kLine, kW);
    const float mat = 0.33f + dip;
    const Vec2 sheet[] = {{-0.42f, 0.34f}, {0, mat - 0.03f}, {0.42f, 0.34f},
                          {0.42f, 0.38f},  {0, mat + 0.03f}, {-0.42f, 0.38f}};
    c.Polygon(sheet, Color::FromRgb(0x2A2E36), kLine, 0.015f);
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f}) c.Segment({x, 0.3f}, {x * 0.9f, 0.36f}, 0.02f, kSteel);
    if (dip > 0.02f) c.Ellipse({0, mat + 0.15f}, {0.3f, 0.05f}, Color(1, 1, 1, 0.5f));
  }
  Vec2 Extent() const override { return {1.0f, 0.5f}; }
};

// The blower: a bellows that faces +x with a brass nozzle. "shoot" fills the bellows,
// squeezes it hard at the puff and opens it again.
class BlowerPainter final : public pf::FigurePainter {
 public:
  void Paint(FigureCanvas& c, const FigurePose& pose) const override {
    const float p = OneShot(pose, "shoot", 0.8f);
    const float fill = p < 0 ? 1 : Keyed(p, {{0, 1}, {0.3f, 1.25f}, {0.45f, 0.55f}, {1, 1}});
    const float h = 0.22f * fill;
    c.Ellipse({0, 0}, {0.45f, 0.05f}, Color(0, 0, 0, 0.2f));
    c.RoundRect({-0.45f, 0}, {-0.35f, 0.6f}, 0.03f, Color::FromRgb(0x8A5A2E), kLine, kW);
    const Vec2 bag[] = {{-0.36f, 0.3f - h}, {0.18f, 0.24f}, {0.18f, 0.36f}, {-0.36f, 0.3f + h}};
    c.Polygon(bag, Color::FromRgb(0xC46A3A), kLine, kW);
    for (int i = 1; i < 4; ++i) {
      const float x = -0.36f + 0.135f * static_cast<float>(i);
      const float s = h * (1 - static_cast<float>(i) / 4.5f);
      c.Segment({x, 0.3f - s}, {x, 0.3f + s}, 0.02f, Shade(Color::FromRgb(0xC46A3A), 0.7f));
    }
    c.RoundRect({0.16f, 0.25f}, {0.45f, 0.35f}, 0.03f, Color::FromRgb(0xE0B04A), kLine, kW);
    c.Ellipse({0.45f, 0.3f}, {0.03f, 0.07f}, Color::FromRgb(0x6A4E10));
    if (p >= 0.3f && p < 0.6f) c.Circle({0.52f, 0.3f}, 0.06f, Color(1, 1, 1, 0.8f * (0.6f - p) / 0.3f));
  }
  Vec2 Extent() const override { return {1.0f, 0.7f}; }
};

[[maybe_unused]] const bool kRegistered = [] {
  pf::RegisterFigurePainter("spring", std::make_unique<SpringPainter>());
  pf::RegisterFigurePainter("jumper", std::make_unique<JumperPainter>());
  pf::RegisterFigurePainter("blower", std::make_unique<BlowerPainter>());
  return true;
}();

}  // namespace
}  // namespace pinfall
