/*
 * Draws the hero as a jointed puppet, posed afresh for each call from the animation name and time.
 * Paint first gets a HeroPose from PoseFor, then a Palette from PaletteFor, which needs the pose's
 * soot flag. It then nests transforms for the tumble, hop, lean and squash, and draws back arm and
 * leg, torso, front leg, head and front arm in that order, so nearer parts cover farther ones.
 * Coordinates are figure units with the ground at y = 0 and the face towards +x. The painter
 * registers as "hero" at start-up, while HeroSkinColor is open to other code.
 */
#include "game/figures/hero_painter.h"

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
using pf::Rotate;
using pf::Shade;
using pf::Vec2;

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

constexpr Color kSkinTone = Color::FromRgb(0xF6CBA8);
constexpr Color kHat = Color::FromRgb(0xB07A45);
constexpr Color kBoots = Color::FromRgb(0x6B4A2E);
constexpr Color kTrousers = Color::FromRgb(0x4A5470);
constexpr Color kBelt = Color::FromRgb(0x5A3B22);
constexpr Color kBuckle = Color::FromRgb(0xF2C94C);
constexpr Color kHair = Color::FromRgb(0x5B3A21);
constexpr Color kEyeWhite = Color::FromRgb(0xFFFFFF);
constexpr Color kPupil = Color::FromRgb(0x2B2B3A);
constexpr Color kBlush = Color(1.0f, 0.55f, 0.55f, 0.45f);
constexpr Color kBandage = Color::FromRgb(0xE9E1C9);
constexpr Color kSoot = Color(0.35f, 0.32f, 0.3f, 1.0f);
constexpr float kLine = 0.028f;

enum class Eyes { Open, Closed, Happy, Crossed, Wide };
enum class Mouth { Smile, Grin, Open, Frown, Flat };

// One instant of the hero's puppet, in degrees and figure units.
struct HeroPose {
  float lift = 0;          // whole body up
  float lean = 0;          // whole body turn about the hips (positive leans back)
  float spin = 0;          // whole figure turn about its middle (death tumble)
  float squash = 1;        // vertical scale of the body
  float legs[2] = {0, 0};  // front, back: from straight down, positive forward
  float arms[2] = {6, -6};
  float headTilt = 0;
  float lookX = 0;  // pupils, -1..1
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  bool soot = false;
};

// Starts at 0, peaks at 1 a quarter of the way through the period and returns to 0 at its end;
// period must not be 0.
float Wave(float t, float period) { return std::sin(kTau * t / period); }

// Words are tested in order and the first match returns, so the death words win over anything else
// in the name. Idle is the fallthrough, and its variants start from the breathing pose and
// overwrite parts of it.
HeroPose PoseFor(const FigurePose& pose) {
  HeroPose p;
  const std::string_view name = pose.animation;
  const float t = pose.time;
  auto blink = [&](float period) {
    // Closes the eyes for the last 0.13 s of each period, so with 2.7 they shut from 2.57 s. It
    // overwrites p.eyes, so call it after any other choice of eyes.
    if (std::fmod(t, period) > period - 0.13f) p.eyes = Eyes::Closed;
  };

  if (NameHas(name, "die") || NameHas(name, "dead")) {
    const bool treasure = NameHas(name, "treasure");
    const float k = Progress(pose, 0.8f);
    p.eyes = Eyes::Crossed;
    p.mouth = treasure ? Mouth::Frown : Mouth::Open;
    p.arms[0] = 110 + 12 * Wave(t, 0.3f);
    // The signs mirror arms[0], so both arms rise and drop together. The dance further down adds
    // the same sign to both, which makes them sway to one side together.
    p.arms[1] = -110 - 12 * Wave(t, 0.3f);
    p.legs[0] = 22;
    p.legs[1] = -18;
    p.spin = treasure ? 0 : -25 * k;
    p.soot = treasure;
    // Overwrites the flailing limbs set above: this death stands upright, sooty, with arms and
    // legs close in, and sinks to 0.92 of its height as k reaches 1.
    if (treasure) {
      p.arms[0] = 20;
      p.arms[1] = -20;
      p.legs[0] = 6;
      p.legs[1] = -6;
      p.squash = 1 - 0.08f * k;
    }
    return p;
  }
  if (NameHas(name, "happy") || NameHas(name, "win")) {
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::Grin;
    // The variant is a digit in the name: "happy2" waves, "happy3" dances, and any other happy or
    // win name hops.
    if (NameHas(name, "2")) {  // a wave with one arm
      p.lift = 0.04f * std::fabs(Wave(t, 0.8f));
      p.arms[0] = 105 + 22 * Wave(t, 0.45f);
      p.arms[1] = -10;
      p.headTilt = 6 * Wave(t, 0.9f);
    } else if (NameHas(name, "3")) {  // a side-to-side dance with both arms up
      p.lean = 10 * Wave(t, 0.7f);
      p.arms[0] = 105 + 15 * Wave(t, 0.35f);
      p.arms[1] = -105 + 15 * Wave(t, 0.35f);
      p.legs[0] = 12 * Wave(t, 0.7f);
      p.legs[1] = -12 * Wave(t, 0.7f);
    } else {  // jumps for joy
      // The absolute value turns a 1.2 s wave into a hop every 0.6 s. At the top lift is 0.2,
      // squash 1.04 and the ground shadow's half-width shrinks from 0.28 to 0.22; on landing
      // squash is 0.94.
      const float hop = std::fabs(Wave(t, 1.2f));
      p.lift = 0.2f * hop;
      p.squash = 0.94f + 0.1f * hop;
      p.arms[0] = 110 + 15 * Wave(t, 0.3f);
      p.arms[1] = -110 - 15 * Wave(t, 0.3f);
      p.legs[0] = 18 * hop;
      p.legs[1] = -14 * hop;
    }
    return p;
  }
  if (NameHas(name, "open")) {  // reaching for the chest
    // Reaches full stretch after 0.3 s and holds there. The arms start at the resting 6 and -6
    // degrees and end at 86 and 64, both forward.
    const float k = std::min(1.0f, t / 0.3f);
    p.lean = -8 * k;
    p.arms[0] = 80 * k + 6;
    p.arms[1] = 70 * k - 6;
    p.eyes = Eyes::Wide;
    p.mouth = Mouth::Open;
    return p;
  }
  if (NameHas(name, "fall")) {
    p.eyes = Eyes::Wide;
    p.mouth = Mouth::Open;
    p.arms[0] = 105 + 25 * Wave(t, 0.25f);
    p.arms[1] = -105 + 25 * Wave(t, 0.25f);
    p.legs[0] = 18;
    p.legs[1] = -22;
    p.squash = 1.04f;
    return p;
  }
  if (NameHas(name, "jump")) {
    p.eyes = Eyes::Wide;
    p.mouth = Mouth::Grin;
    p.arms[0] = 100;
    p.arms[1] = -95;
    p.legs[0] = 35;
    p.legs[1] = -8;
    p.squash = 1.06f;
    return p;
  }
  if (NameHas(name, "walk") || NameHas(name, "run")) {
    const float period = NameHas(name, "run") ? 0.45f : 0.6f;
    // One wave drives all four limbs: each arm swings against the leg on its own side, and the two
    // legs against each other.
    const float s = Wave(t, period);
    p.legs[0] = 30 * s;
    p.legs[1] = -30 * s;
    p.arms[0] = -28 * s;
    p.arms[1] = 28 * s;
    // The cosine is 0 when the sine is at its peak, so the body is lowest with the legs spread
    // widest and highest as they pass each other, twice in each period.
    p.lift = 0.03f * std::fabs(std::cos(kTau * t / period));
    p.lean = -4;
    blink(2.7f);
    return p;
  }
  if (NameHas(name, "off")) {  // stopped: still, arms down, only a blink
    p.arms[0] = 3;
    p.arms[1] = -3;
    blink(3.1f);
    return p;
  }
  // Idle and its variants.
  p.lift = 0.012f * Wave(t, 1.6f);
  p.squash = 1 + 0.012f * Wave(t, 1.6f);
  p.arms[0] = 6 + 3 * Wave(t, 1.6f);
  p.arms[1] = -6 - 3 * Wave(t, 1.6f);
  if (NameHas(name, "look")) {
    // The sign of a 2 s wave makes the gaze jump from side to side each second instead of sliding.
    // The head tilts 5 degrees with it.
    p.lookX = std::sin(kTau * t / 2.0f) > 0 ? 1.0f : -1.0f;
    p.headTilt = 5 * p.lookX;
  } else if (NameHas(name, "stretch") || NameHas(name, "yawn")) {
    // k rises from 0 to 1 and falls back, so the stretch starts and ends with the arms at 6 and
    // -6. The clamp holds the end pose; past 1 the sine would go negative and push the arms the
    // wrong way.
    const float k = std::sin(std::numbers::pi_v<float> * std::clamp(Progress(pose, 1.6f), 0.0f, 1.0f));
    p.arms[0] = 6 + 100 * k;
    p.arms[1] = -6 - 100 * k;
    p.squash = 1 + 0.06f * k;
    // The 0.3 threshold shuts the eyes and opens the mouth from about a tenth to nine tenths of
    // the way through.
    p.eyes = k > 0.3f ? Eyes::Closed : Eyes::Open;
    p.mouth = k > 0.3f ? Mouth::Open : Mouth::Smile;
  } else if (NameHas(name, "wave")) {
    p.arms[0] = 105 + 25 * Wave(t, 0.5f);
    p.mouth = Mouth::Grin;
  } else {
    blink(3.2f);
  }
  return p;
}

struct Palette {
  Color outfit, outfitDark, band, skin, line;
  bool mummy = false;
};

// Soot is blended in last, over whichever outfit was picked, so a mummy is blackened as well. The
// outline colour is set after it and stays the same. Trousers and boots are not in the palette, so
// DrawLeg draws them without soot.
Palette PaletteFor(std::string_view skin, bool soot) {
  Palette c;
  c.mummy = NameHas(skin, "xac_uop") || NameHas(skin, "mumm");
  c.outfit = c.mummy ? kBandage : HeroSkinColor(skin);
  c.outfitDark = Shade(c.outfit, 0.75f);
  c.band = c.mummy ? Shade(kBandage, 0.85f) : c.outfit;
  c.skin = c.mummy ? kBandage : kSkinTone;
  if (soot) {
    c.outfit = Color::Lerp(c.outfit, kSoot, 0.7f);
    c.outfitDark = Color::Lerp(c.outfitDark, kSoot, 0.7f);
    c.skin = Color::Lerp(c.skin, kSoot, 0.65f);
    c.band = Color::Lerp(c.band, kSoot, 0.7f);
  }
  c.line = Color(0.16f, 0.12f, 0.14f, 0.85f);
  return c;
}

// At 0 degrees the limb hangs straight down and positive angles move its end forward. A front hip
// at {0.05, 0.34} with length 0.29 puts the foot at {0.05, 0.05}.
Vec2 Swing(Vec2 joint, float length, float degrees) { return joint + Rotate({0, -length}, degrees); }

void DrawLeg(FigureCanvas& c, const Palette& pal, Vec2 hip, float degrees, bool back) {
  const Vec2 foot = Swing(hip, 0.29f, degrees);
  const Color trousers = back ? Shade(kTrousers, 0.8f) : kTrousers;
  c.Limb(hip, foot, 0.06f, pal.mummy ? (back ? Shade(kBandage, 0.85f) : kBandage) : trousers, pal.line, kLine);
  // The boot turns with the leg about the foot, and its centre is offset forward so the toe points
  // the way he faces. It comes after the leg and covers the ankle.
  c.Push(foot, degrees);
  c.Ellipse({0.04f, -0.005f}, {0.1f, 0.055f}, back ? Shade(kBoots, 0.8f) : kBoots, pal.line, kLine);
  c.Pop();
}

void DrawArm(FigureCanvas& c, const Palette& pal, Vec2 shoulder, float degrees, bool back) {
  const Vec2 hand = Swing(shoulder, 0.26f, degrees);
  const Color sleeve = back ? pal.outfitDark : pal.outfit;
  c.Limb(shoulder, hand, 0.052f, sleeve, pal.line, kLine);
  c.Circle(hand, 0.062f, back ? Shade(pal.skin, 0.9f) : pal.skin, pal.line, kLine);
}

void DrawEyes(FigureCanvas& c, const HeroPose& p, const Palette& pal) {
  const Vec2 eyes[2] = {{0.07f, 0.96f}, {0.19f, 0.96f}};
  for (const Vec2 e : eyes) {
    switch (p.eyes) {
      case Eyes::Open:
      case Eyes::Wide: {
        // Wide eyes have larger whites but a smaller pupil, 0.022 against 0.026, which gives the
        // startled look.
        const Vec2 r = p.eyes == Eyes::Wide ? Vec2{0.05f, 0.068f} : Vec2{0.042f, 0.058f};
        c.Ellipse(e, r, kEyeWhite, pal.line, 0.016f);
        c.Circle(e + Vec2{0.012f + 0.014f * p.lookX, -0.004f}, p.eyes == Eyes::Wide ? 0.022f : 0.026f, kPupil);
        // The highlight shifts by the same 0.014 * lookX as the pupil, so it stays in place on it
        // when he glances aside.
        c.Circle(e + Vec2{0.02f + 0.014f * p.lookX, 0.014f}, 0.009f, kEyeWhite);
        break;
      }
      case Eyes::Closed: {
        const Vec2 lid[3] = {e + Vec2{-0.04f, 0.0f}, e + Vec2{0, -0.018f}, e + Vec2{0.04f, 0.0f}};
        c.Line(lid, 0.018f, kPupil);
        break;
      }
      case Eyes::Happy: {
        const Vec2 arc[3] = {e + Vec2{-0.04f, -0.012f}, e + Vec2{0, 0.028f}, e + Vec2{0.04f, -0.012f}};
        c.Line(arc, 0.02f, kPupil);
        break;
      }
      case Eyes::Crossed:
        c.Segment(e + Vec2{-0.035f, -0.035f}, e + Vec2{0.035f, 0.035f}, 0.02f, kPupil);
        c.Segment(e + Vec2{-0.035f, 0.035f}, e + Vec2{0.035f, -0.035f}, 0.02f, kPupil);
        break;
    }
  }
}

void DrawMouth(FigureCanvas& c, Mouth mouth) {
  const Vec2 m{0.15f, 0.84f};
  switch (mouth) {
    case Mouth::Smile: {
      const Vec2 arc[4] = {m + Vec2{-0.05f, 0.012f}, m + Vec2{-0.02f, -0.012f}, m + Vec2{0.02f, -0.012f},
                           m + Vec2{0.05f, 0.012f}};
      c.Line(arc, 0.018f, kPupil);
      break;
    }
    case Mouth::Grin: {
      const Vec2 grin[5] = {m + Vec2{-0.055f, 0.015f}, m + Vec2{0.055f, 0.015f}, m + Vec2{0.035f, -0.03f},
                            m + Vec2{0, -0.04f}, m + Vec2{-0.035f, -0.03f}};
      c.Polygon(grin, Color::FromRgb(0x9E2B3A), kPupil, 0.014f);
      break;
    }
    case Mouth::Open: c.Ellipse(m + Vec2{0, -0.01f}, {0.03f, 0.038f}, Color::FromRgb(0x9E2B3A), kPupil, 0.014f); break;
    case Mouth::Frown: {
      const Vec2 arc[4] = {m + Vec2{-0.045f, -0.02f}, m + Vec2{-0.02f, 0.004f}, m + Vec2{0.02f, 0.004f},
                           m + Vec2{0.045f, -0.02f}};
      c.Line(arc, 0.018f, kPupil);
      break;
    }
    case Mouth::Flat: c.Segment(m + Vec2{-0.04f, 0}, m + Vec2{0.04f, 0}, 0.018f, kPupil); break;
  }
}

void DrawHead(FigureCanvas& c, const HeroPose& p, const Palette& pal) {
  // Moves the origin to the neck, tilts, then moves it back, so the head is still drawn in
  // whole-figure coordinates while {0.03, 0.72} stays fixed. Both pushes are popped at the end.
  c.Push({0.03f, 0.72f}, p.headTilt);
  c.Push({-0.03f, -0.72f});
  // Hair peeking out behind the head, under the hat.
  if (!pal.mummy) c.Ellipse({-0.19f, 1.0f}, {0.1f, 0.12f}, kHair, pal.line, kLine);
  c.Circle({0.03f, 0.94f}, 0.27f, pal.skin, pal.line, kLine);
  if (pal.mummy) {
    for (int i = 0; i < 4; ++i) {
      const float y = 0.8f + 0.085f * static_cast<float>(i);
      c.Segment({-0.2f, y + 0.02f}, {0.26f, y - 0.02f}, 0.012f, Shade(kBandage, 0.8f));
    }
  } else {
    c.Ellipse({0.2f, 0.86f}, {0.045f, 0.03f}, kBlush);
  }
  DrawEyes(c, p, pal);
  DrawMouth(c, p.mouth);
  // The explorer's hat: a wide brim, a rounded crown and a band in the outfit colour.
  const Color hat = p.soot ? Color::Lerp(kHat, kSoot, 0.7f) : kHat;
  // The hat follows the face, so its brim lies over the forehead, and the brim comes last to cover
  // the lower edges of crown and band. A mummy goes bareheaded.
  if (!pal.mummy) {
    c.RoundRect({-0.19f, 1.1f}, {0.23f, 1.32f}, 0.09f, hat, pal.line, kLine);
    c.Rect({-0.185f, 1.12f}, {0.225f, 1.17f}, pal.band);
    c.Ellipse({0.03f, 1.11f}, {0.36f, 0.055f}, Shade(hat, 0.9f), pal.line, kLine);
  }
  c.Pop();
  c.Pop();
}

class HeroPainter final : public FigurePainter {
 public:
  void Paint(FigureCanvas& c, const FigurePose& pose) const override {
    const HeroPose p = PoseFor(pose);
    const Palette pal = PaletteFor(pose.skin, p.soot);

    // Ground shadow stays on the ground while the hero hops.
    c.Ellipse({0.02f, 0.0f}, {0.28f - 0.3f * p.lift, 0.045f}, Color(0, 0, 0, 0.18f));

    // The tumble turns about y = 0.6, the middle of the figure. The next push takes the origin
    // back and adds lift, which moves the whole body but not the shadow drawn before.
    c.Push({0, 0.6f}, p.spin);
    c.Push({0, -0.6f + p.lift});
    // Lean and squash act about the hips at y = 0.34, which stay put: at squash 1.06 the head's
    // centre goes from 0.94 to about 0.98. The four pushes need the four pops below.
    c.Push({0, 0.34f}, p.lean, {1, p.squash});
    c.Push({0, -0.34f});

    const Vec2 hipFront{0.05f, 0.34f}, hipBack{-0.05f, 0.34f};
    const Vec2 shoulderFront{0.05f, 0.6f}, shoulderBack{-0.06f, 0.6f};

    // Index 1 is the far limb and 0 the near one, in both arms and legs. The far pair goes before
    // the torso so the body covers its joints.
    DrawArm(c, pal, shoulderBack, p.arms[1], true);
    DrawLeg(c, pal, hipBack, p.legs[1], true);
    if (!pal.mummy) c.RoundRect({-0.3f, 0.38f}, {-0.13f, 0.64f}, 0.06f, Shade(kHat, 0.85f), pal.line, kLine);
    // Torso with a belt.
    c.GradientRoundRect({-0.17f, 0.3f}, {0.19f, 0.69f}, 0.12f, Shade(pal.outfit, 1.12f), pal.outfitDark, pal.line,
                        kLine);
    if (pal.mummy) {
      for (int i = 0; i < 4; ++i) {
        const float y = 0.36f + 0.085f * static_cast<float>(i);
        c.Segment({-0.15f, y}, {0.17f, y + 0.03f}, 0.014f, Shade(kBandage, 0.8f));
      }
    } else {
      c.Rect({-0.165f, 0.35f}, {0.185f, 0.405f}, kBelt);
      c.RoundRect({0.07f, 0.345f}, {0.14f, 0.41f}, 0.012f, kBuckle, pal.line, 0.012f);
    }
    DrawLeg(c, pal, hipFront, p.legs[0], false);
    DrawHead(c, p, pal);
    // Drawn after the head, so a raised front hand passes over the face and hat.
    DrawArm(c, pal, shoulderFront, p.arms[0], false);

    c.Pop();
    c.Pop();
    c.Pop();
    c.Pop();
  }
  // A fixed box for the standing figure, whose hat crown tops out at 1.32; it does not follow the
  // pose.
  Vec2 Extent() const override { return {0.8f, 1.35f}; }
};

}  // namespace

pf::Color HeroSkinColor(std::string_view skin) {
  struct Entry {
    const char* name;
    Color color;
  };
  // The first entry doubles as the fallback below, so reordering the table changes the outfit
  // shown for unknown skins. Being constexpr, it needs no set-up at run time.
  static constexpr Entry kSkins[] = {
      {"Purple", Color::FromRgb(0x8E5BD6)}, {"Blue", Color::FromRgb(0x3E8EDE)}, {"Green", Color::FromRgb(0x45B45A)},
      {"Orange", Color::FromRgb(0xF28C28)}, {"Red", Color::FromRgb(0xE04848)},
  };
  for (const Entry& e : kSkins)
    if (NameHas(skin, e.name)) return e.color;
  // Reached when the skin names none of the five outfits: he wears Purple.
  return kSkins[0].color;
}

namespace {
// Registered while the program starts, so every tool and test linking the game draws it.
[[maybe_unused]] const bool kRegistered = (pf::RegisterFigurePainter("hero", std::make_unique<HeroPainter>()), true);
}  // namespace

}  // namespace pinfall
