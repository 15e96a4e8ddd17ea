// The treasure chest's painter (figure "treasure"): a wooden chest with gold fittings seen
// from the front.
// Animation names: close (shut, a glint now and then), open (the lid swings up and the
// gold shows), idle (standing open, sparkling) and burn (charred, smoking).
#include "engine/render/figure_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pinfall {
namespace {

using pf::Color;
using pf::FigureCanvas;
using pf::FigurePainter;
using pf::FigurePose;
using pf::NameHas;
using pf::Progress;
using pf::Shade;
using pf::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kWood = Color::FromRgb(0xB8753A);
constexpr Color kWoodDark = Color::FromRgb(0x8A5226);
constexpr Color kGold = Color::FromRgb(0xF7C948);
constexpr Color kGoldDark = Color::FromRgb(0xC98F1B);
constexpr Color kInside = Color::FromRgb(0x4A2A14);
constexpr Color kCharred = Color::FromRgb(0x3A302B);
constexpr Color kLine = Color(0.22f, 0.13f, 0.07f, 0.9f);
constexpr float kW = 0.03f;

void Sparkle(FigureCanvas& c, Vec2 at, float size, Color color) {
  const Vec2 star[8] = {at + Vec2{0, size},  at + Vec2{size * 0.25f, size * 0.25f},
                        at + Vec2{size, 0},  at + Vec2{size * 0.25f, -size * 0.25f},
                        at + Vec2{0, -size}, at + Vec2{-size * 0.25f, -size * 0.25f},
                        at + Vec2{-size, 0}, at + Vec2{-size * 0.25f, size * 0.25f}};
  c.Polygon(star, color);
}

class TreasurePainter final : public FigurePainter {
 public:
  // Paints from back to front, so later shapes cover earlier ones: shadow, open lid and gold,
  // body, then the shut lid or the front sparkles, and smoke last. Everything is worked out from
  // the pose's name and time, with nothing kept between frames.
  void Paint(FigureCanvas& c, const FigurePose& pose) const override {
    const std::string_view name = pose.animation;
    const bool burnt = NameHas(name, "burn");
    // Stays 0 for names with neither "open" nor "idle", so a burnt chest is drawn shut. While
    // opening it is time over duration, with 0.5 s standing in for a missing duration: at 0.25 s
    // that gives 0.5. The 1e-3 floor keeps a tiny duration from blowing up the division.
    float openness = 0;  // 0 shut .. 1 open
    if (NameHas(name, "open"))
      openness = std::clamp(pose.time / std::max(pose.duration > 0 ? pose.duration : 0.5f, 1e-3f), 0.0f, 1.0f);
    else if (NameHas(name, "idle")) openness = 1;
    const Color wood = burnt ? kCharred : kWood;
    const Color woodDark = burnt ? Shade(kCharred, 0.7f) : kWoodDark;
    const Color metal = burnt ? Color::FromRgb(0x5A5048) : kGold;
    const Color metalDark = burnt ? Color::FromRgb(0x403832) : kGoldDark;

    c.Ellipse({0, 0}, {0.55f, 0.06f}, Color(0, 0, 0, 0.2f));
    // Back of the open lid and the gold inside.
    if (openness > 0) {
      // The lid's top edge climbs from 0.5, level with the body's top, to 0.92 when fully open.
      const float lidTop = 0.5f + 0.42f * openness;
      c.RoundRect({-0.47f, 0.46f}, {0.47f, lidTop}, 0.1f, kInside, kLine, kW);
      c.RoundRect({-0.47f, lidTop - 0.1f}, {0.47f, lidTop + 0.04f}, 0.06f, woodDark, kLine, kW);
      // Seven coins spread from x -0.34 to about 0.34. The sine of the index gives them uneven
      // heights that stay the same from frame to frame.
      for (int i = 0; i < 7; ++i) {
        const float x = -0.34f + 0.113f * static_cast<float>(i);
        c.Circle({x, 0.5f + 0.04f * std::sin(static_cast<float>(i) * 1.7f)}, 0.085f, kGold, kGoldDark, 0.02f);
      }
      c.Polygon(std::initializer_list<Vec2>{{-0.05f, 0.52f}, {0.02f, 0.64f}, {0.09f, 0.52f}, {0.02f, 0.46f}},
                Color::FromRgb(0x5AD2F4), Color::FromRgb(0x2A7FA8), 0.015f);
      // Light spilling out.
      const float glow = 0.35f * openness * (0.85f + 0.15f * std::sin(pose.time * 5));
      c.Ellipse({0, 0.6f}, {0.5f, 0.25f}, Color(1, 0.93f, 0.5f, glow * 0.6f));
    }
    // Body of the chest: planks, corner fittings, bands.
    c.GradientRoundRect({-0.45f, 0.0f}, {0.45f, 0.5f}, 0.06f, Shade(wood, 1.08f), woodDark, kLine, kW);
    for (float y : {0.17f, 0.33f}) c.Segment({-0.42f, y}, {0.42f, y}, 0.014f, Shade(woodDark, 0.85f));
    for (float x : {-0.3f, 0.3f}) c.Rect({x - 0.045f, 0.0f}, {x + 0.045f, 0.5f}, metal, kLine, 0.018f);
    // The first frame of "open" has openness 0 and still takes this branch, so the swing starts
    // from the shut picture.
    if (openness <= 0) {
      // The shut lid, rounded on top, with the lock plate.
      c.GradientRoundRect({-0.47f, 0.46f}, {0.47f, 0.78f}, 0.14f, Shade(wood, 1.15f), wood, kLine, kW);
      for (float x : {-0.3f, 0.3f}) c.Rect({x - 0.045f, 0.47f}, {x + 0.045f, 0.77f}, metal, kLine, 0.018f);
      c.RoundRect({-0.08f, 0.36f}, {0.08f, 0.56f}, 0.03f, metal, kLine, 0.018f);
      c.Circle({0, 0.47f}, 0.025f, metalDark);
      c.Rect({-0.009f, 0.41f}, {0.009f, 0.46f}, metalDark);
      if (!burnt) {
        // The glint shows for the first 0.4 s of each 2.5 s. The half sine grows it from nothing
        // to 0.08 at 0.2 s and back to nothing.
        const float glint = std::fmod(pose.time, 2.5f);
        if (glint < 0.4f) Sparkle(c, {0.3f, 0.7f}, 0.08f * std::sin(glint / 0.4f * kPi), Color(1, 1, 1, 0.9f));
      }
    } else {
      c.RoundRect({-0.08f, 0.36f}, {0.08f, 0.5f}, 0.03f, metal, kLine, 0.018f);
      for (int i = 0; i < 3; ++i) {
        // Each spark loops in about 0.77 s, shifted by 0.37 of a loop from its neighbour. It rises
        // from 0.65 to 1.0 and has no size at either end, so the jump back down is not seen.
        const float phase = std::fmod(pose.time * 1.3f + static_cast<float>(i) * 0.37f, 1.0f);
        const Vec2 at{-0.3f + 0.3f * static_cast<float>(i), 0.65f + 0.35f * phase};
        Sparkle(c, at, 0.07f * std::sin(phase * kPi), Color(1, 1, 0.8f, 0.95f));
      }
    }
    if (burnt) {
      for (int i = 0; i < 4; ++i) {
        // Four puffs run a quarter of a loop apart. Over one loop a puff climbs from 0.8 to 1.5,
        // widens from 0.08 to 0.22 and fades out, which hides its return to the bottom.
        const float phase = std::fmod(pose.time * 0.6f + static_cast<float>(i) * 0.25f, 1.0f);
        const float r = 0.08f + 0.14f * phase;
        c.Circle({0.15f * std::sin(static_cast<float>(i) * 2.1f + phase * 3), 0.8f + 0.7f * phase}, r,
                 Color(0.45f, 0.45f, 0.45f, 0.55f * (1 - phase)));
      }
      c.Circle({-0.2f, 0.12f}, 0.03f, Color::FromRgb(0xFF7A1A));
      c.Circle({0.25f, 0.25f}, 0.025f, Color::FromRgb(0xFFB020));
    }
  }
  Vec2 Extent() const override { return {1.0f, 0.9f}; }
};

}  // namespace

namespace {
// Registered while the program starts, so every tool and test linking the game draws it.
[[maybe_unused]] const bool kRegistered =
    (pf::RegisterFigurePainter("treasure", std::make_unique<TreasurePainter>()), true);
}  // namespace

}  // namespace pinfall
