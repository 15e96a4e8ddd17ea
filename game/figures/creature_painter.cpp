/*
 * Draws a side-view creature from ellipses, limbs and polygons, keeping no state of its own
 * between frames. Paint has MotionFor turn the animation name and time into a CreatureMotion,
 * takes the body colour from the skin, then moves the canvas origin to the body's centre and draws
 * from far to near: back limbs, body, coverings, front limbs, face, flames. The part helpers work
 * in that body-centred frame, so they belong between Paint's outer pushes and pops. The last block
 * builds the stock looks and registers a painter for each at start-up.
 */
#include "game/figures/creature_painter.h"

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
using pf::Rotate;
using pf::Shade;
using pf::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kLine = Color(0.14f, 0.1f, 0.14f, 0.85f);
constexpr float kW = 0.024f;
constexpr Color kWhite = Color::FromRgb(0xFFFFFF);
constexpr Color kPupil = Color::FromRgb(0x2B2B3A);

bool Has(const CreatureLook& look, unsigned feature) { return (look.features & feature) != 0; }

// The first table entry found in the skin wins, so a skin naming two colours takes the one listed
// earlier: "blue_red" gives red. A skin with none of these words keeps the look's own colour.
Color SkinBody(std::string_view skin, Color fallback) {
  struct Entry {
    const char* name;
    std::uint32_t rgb;
  };
  static constexpr Entry kColours[] = {
      {"red", 0xE04848},    {"blue", 0x3E8EDE},  {"green", 0x5CBF5A}, {"yellow", 0xF5D04A}, {"purple", 0x8E5BD6},
      {"orange", 0xF28C28}, {"brown", 0x9A6236}, {"pink", 0xF28DB8},  {"white", 0xF2F2F2},  {"black", 0x3A3A44}};
  for (const Entry& e : kColours)
    if (NameHas(skin, e.name)) return Color::FromRgb(e.rgb);
  return fallback;
}

// Half the height of an ellipse of radii r at horizontal offset x from its centre.
float HalfChord(Vec2 r, float x) {
  // The ellipse equation solved for y: r = {0.3, 0.22} and x = 0.135 give k = 0.7975 and a result
  // of about 0.196. At or beyond the edge k is zero or negative, and returning 0 there keeps the
  // square root from giving NaN.
  const float k = 1 - (x * x) / (r.x * r.x);
  return k > 0 ? r.y * std::sqrt(k) : 0.0f;
}

// Soot over the whole creature and three flickering tongues of flame above it.
void Flames(FigureCanvas& c, Vec2 r, float time) {
  c.Ellipse({0, r.y * 0.3f}, {r.x * 1.4f, r.y * 1.45f}, Color(0.12f, 0.08f, 0.05f, 0.6f));
  const float xs[3] = {-0.5f, 0.05f, 0.55f};
  for (int i = 0; i < 3; ++i) {
    // The 2.1 radians per tongue keep the three out of step. flicker runs from 0.5 to 1, so h lies
    // between 0.7 and 1.4 times r.y.
    const float flicker = 0.75f + 0.25f * std::sin(time * 18 + static_cast<float>(i) * 2.1f);
    const float h = r.y * 1.4f * flicker;
    const Vec2 base{xs[i] * r.x, r.y * 0.9f};
    c.Ellipse(base + Vec2{0, h * 0.5f}, {r.x * 0.28f, h * 0.6f}, Color::FromRgb(0xF26B1D));
    c.Ellipse(base + Vec2{0, h * 0.35f}, {r.x * 0.15f, h * 0.35f}, Color::FromRgb(0xFFD34D));
  }
}

// Paint calls this twice, with front false before the body and front true after it. The parity of
// a leg's index decides its pass, so no leg is drawn twice and the far ones end up behind the
// body.
void Legs(FigureCanvas& c, const CreatureLook& look, const CreatureMotion& m, Color color, bool front) {
  const Vec2 r = look.bodyRadii;
  const int n = look.legs;
  if (n <= 0) return;
  const float hipY = -r.y * 0.6f;
  if (n > 4) {  // bent spider legs fanning out to both sides
    const int perSide = n / 2;
    for (int i = 0; i < n; ++i) {
      const bool right = i % 2 == 0;
      if (right != front) continue;
      const int pair = i / 2;  // legs come in left-right pairs
      // k spreads the pairs from 0 to 1: eight legs give perSide = 4 and k = 0, 1/3, 2/3, 1. At 0
      // the knee is high and close in; at 1 it is lower and the foot reaches farthest out.
      const float k = static_cast<float>(pair) / static_cast<float>(std::max(1, perSide - 1));
      const float side = right ? 1.0f : -1.0f;
      const float sway = 0.05f * std::sin(m.legPhase + static_cast<float>(i));
      const Vec2 hip{side * r.x * (0.1f + 0.5f * k), -r.y * 0.3f};
      const Vec2 knee{side * (r.x * 0.75f + 0.22f * k), r.y * (0.9f - 0.5f * k) + sway};
      // The origin is the body's centre, so -bodyHeight is ground level and the feet rest 0.02
      // above it, before bob, lean and squash move the frame.
      const Vec2 foot{side * (r.x * 0.95f + 0.32f * k), -look.bodyHeight + 0.02f};
      const Vec2 leg[3] = {hip, knee, foot};
      // The wider dark line goes first and shows as an outline around the coloured one; in the
      // other order it would hide the colour.
      c.Line(leg, 0.055f, kLine);
      c.Line(leg, 0.032f, front ? color : Shade(color, 0.8f));
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    const bool isFront = (i % 2) == 0;
    if (isFront != front) continue;
    // Hips are spread evenly from -0.55 to 0.55 of r.x: four legs stand at about -0.55, -0.18,
    // 0.18 and 0.55. A single leg stands in the middle, which also avoids dividing by n - 1 = 0.
    const float x = n == 1 ? 0.0f : -r.x * 0.55f + r.x * 1.1f * static_cast<float>(i) / static_cast<float>(n - 1);
    // Far legs run half a cycle behind near ones, and i adds a further radian per leg. Outside the
    // walk legSwing is 0, so the legs hang straight.
    const float swing = m.legSwing * std::sin(m.legPhase + (isFront ? 0.0f : kPi) + static_cast<float>(i));
    const Vec2 hip{x, hipY};
    // From a hip at -0.6 r.y this length ends legLength below the body's underside. For the feet
    // to meet the ground, bodyHeight has to be close to r.y + legLength, as in the mummy: 0.42 +
    // 0.2 = 0.62.
    const Vec2 foot = hip + Rotate({0, -(look.legLength + r.y * 0.4f)}, swing);
    c.Limb(hip, foot, 0.055f, front ? color : Shade(color, 0.8f), kLine, kW);
    c.Ellipse(foot + Vec2{0.03f, 0}, {0.075f, 0.04f}, Shade(color, 0.7f), kLine, kW);
  }
}

// The ellipse sits above the pushed origin, so the wing turns about its root and not its middle.
// The near wing swings from -5 to 55 degrees and the far one from 15 to 75; that 20 degree gap
// keeps both visible. A wingPhase of 0 holds them still.
void Wing(FigureCanvas& c, const CreatureLook& look, const CreatureMotion& m, bool front) {
  const float beat = std::sin(m.wingPhase);
  const Vec2 root{-look.bodyRadii.x * 0.1f, look.bodyRadii.y * 0.6f};
  c.Push(root, (front ? 25.0f : 45.0f) + 30 * beat);
  c.Ellipse({-0.02f, 0.2f}, {0.12f, 0.22f}, front ? Color(1, 1, 1, 0.75f) : Color(0.9f, 0.95f, 1, 0.6f), kLine, 0.018f);
  c.Pop();
}

void Eyes(FigureCanvas& c, const CreatureLook& look, const CreatureMotion& m, Vec2 at) {
  const int n = std::max(0, look.eyes);
  for (int i = 0; i < n; ++i) {
    // Centres the row on `at`: three eyes sit at -0.11, 0 and 0.11, two at -0.055 and 0.055. The
    // spacing does not follow eyeSize, so larger eyes overlap.
    const Vec2 e = at + Vec2{0.11f * static_cast<float>(i) - 0.055f * static_cast<float>(n - 1), 0};
    const float s = look.eyeSize;
    if (m.dead) {
      c.Segment(e + Vec2{-s * 0.6f, -s * 0.6f}, e + Vec2{s * 0.6f, s * 0.6f}, 0.02f, kPupil);
      c.Segment(e + Vec2{-s * 0.6f, s * 0.6f}, e + Vec2{s * 0.6f, -s * 0.6f}, 0.02f, kPupil);
    } else if (m.eyesClosed) {
      const Vec2 lid[3] = {e + Vec2{-s * 0.7f, 0}, e + Vec2{0, -s * 0.35f}, e + Vec2{s * 0.7f, 0}};
      c.Line(lid, 0.018f, kPupil);
    } else {
      c.Ellipse(e, {s * 0.8f, s}, kWhite, kLine, 0.016f);
      c.Circle(e + Vec2{s * 0.25f, -s * 0.1f}, s * 0.45f, kPupil);
      c.Circle(e + Vec2{s * 0.38f, s * 0.25f}, s * 0.15f, kWhite);
    }
  }
}

}  // namespace

// The words are tested in a fixed order and the first match returns, so "attack_walk" lunges and
// does not walk. Put a new word above any branch it must override. Fields a branch leaves alone
// keep their defaults, or the flyer's values set just below.
CreatureMotion CreaturePainter::MotionFor(const FigurePose& pose, const CreatureLook& look) {
  CreatureMotion m;
  const std::string_view name = pose.animation;
  const float t = pose.time;
  // Set before the name is tested, so a flyer goes on beating its wings while it attacks, jumps or
  // idles; branches that need another beat overwrite wingPhase.
  if (look.flying) {
    m.wingPhase = t * 28;
    m.bob = 0.04f * std::sin(t * 4);
  }
  if (NameHas(name, "burn") || NameHas(name, "fire")) {
    m.burning = true;
    m.eyesClosed = true;
    m.squash = 1 - 0.3f * Progress(pose, 1.0f);
    m.bob = 0.015f * std::sin(t * 40);  // shivering in the heat
    return m;
  }
  if (NameHas(name, "die") || NameHas(name, "dead")) {
    m.dead = true;
    m.wingPhase = 0;
    return m;
  }
  if (NameHas(name, "attack") || NameHas(name, "bite") || NameHas(name, "eat") || NameHas(name, "action") ||
      NameHas(name, "shoot") || NameHas(name, "grab")) {
    // As Progress goes from 0 to 1, lunge rises from 0 to 1 and falls back, a reach and a return.
    // At the peak the lean is -12 degrees and Paint shifts the body 0.12 forward.
    m.lunge = std::fabs(std::sin(kPi * Progress(pose, 0.6f)));
    m.mouthOpen = true;
    m.lean = -12 * m.lunge;
    return m;
  }
  if (NameHas(name, "fly") || NameHas(name, "hover") || NameHas(name, "leave") || NameHas(name, "comeback")) {
    // Set here for looks that are not flying too: the dragon has wings but a wingPhase of 0 until
    // such a name sets them beating.
    m.wingPhase = t * 30;
    m.bob = 0.05f * std::sin(t * 5);
    m.lean = -8;
    return m;
  }
  if (NameHas(name, "walk") || NameHas(name, "run") || NameHas(name, "move") || NameHas(name, "crawl") ||
      NameHas(name, "go")) {
    const float period = NameHas(name, "run") ? 0.35f : 0.55f;
    m.legPhase = 2 * kPi * t / period;
    m.legSwing = 25;
    // The absolute value gives two rises per leg cycle, one for each step. For a flyer this
    // replaces the hover set at the top.
    m.bob = 0.025f * std::fabs(std::sin(m.legPhase));
    if (look.legs == 0 && !look.flying) m.squash = 1 + 0.06f * std::sin(m.legPhase);  // creeping
    m.lean = -5;
    return m;
  }
  if (NameHas(name, "jump") || NameHas(name, "leap")) {
    m.squash = 1.15f;
    m.lean = -10;
    m.mouthOpen = true;
    return m;
  }
  if (NameHas(name, "sleep") || NameHas(name, "hide") || NameHas(name, "off") || NameHas(name, "close")) {
    m.eyesClosed = true;
    m.squash = 0.95f + 0.02f * std::sin(t * 2);
    return m;
  }
  if (NameHas(name, "happy") || NameHas(name, "win")) {
    // Added to bob, so a flyer bounces on top of its hover. The absolute sine of a 0.5 s wave
    // gives a bounce of 0.12 every 0.25 s.
    m.bob += 0.12f * std::fabs(std::sin(2 * kPi * t / 0.5f));
    m.mouthOpen = true;
    return m;
  }
  // No word matched, so the creature idles: it breathes between 0.975 and 1.025 of its height, and
  // the eyes shut for the last 0.13 s of each 3 s.
  m.squash = 1 + 0.025f * std::sin(2 * kPi * t / 1.4f);
  if (std::fmod(t, 3.0f) > 2.87f) m.eyesClosed = true;
  return m;
}

Vec2 CreaturePainter::Extent() const {
  // The default look gives 1.02 by 0.97. The thread, which runs up to y = 8, is not counted.
  return {2 * look_.bodyRadii.x + 0.3f, look_.bodyHeight + look_.bodyRadii.y + 0.25f};
}

void CreaturePainter::Paint(FigureCanvas& c, const FigurePose& pose) const {
  const CreatureLook& look = look_;
  const CreatureMotion m = MotionFor(pose, look);
  const Color body = SkinBody(pose.skin, look.body);
  const Color dark = Shade(body, 0.75f);
  const Vec2 r = look.bodyRadii;

  // Drawn before the pushes, so the shadow stays flat on the ground whatever the bob, lean or
  // lunge. Flyers cast a narrower one.
  c.Ellipse({0, 0}, {r.x * (look.flying ? 0.6f : 0.95f), 0.045f}, Color(0, 0, 0, 0.18f));
  // Only a hanging creature is on its thread: one dropping, dead or burning has left it.
  const bool hanging = !m.dead && !m.burning && !NameHas(pose.animation, "fall") && !NameHas(pose.animation, "drop");
  if (Has(look, CreatureLook::kThread) && hanging)
    c.Segment({0, look.bodyHeight + r.y * 0.8f}, {0, 8}, 0.015f, Color(1, 1, 1, 0.7f));

  // From here the origin is the body's centre, and the lean, the half turn of the dead and the
  // squash act about it. This push and the next stay open until the end of Paint, so an early
  // return in between would leave the canvas stack unbalanced.
  c.Push({0, look.bodyHeight + m.bob}, m.lean + (m.dead ? 180.0f : 0.0f), {1, m.squash});
  // A separate push inside the leaned frame, so the lunge follows the tilted body's own axis.
  c.Push({0.12f * m.lunge, 0});

  if (Has(look, CreatureLook::kWings)) Wing(c, look, m, false);
  Legs(c, look, m, dark, false);
  if (Has(look, CreatureLook::kBushyTail)) {
    const float wag = 8 * std::sin(pose.time * 3);
    c.Push({-r.x * 0.8f, -r.y * 0.2f}, 20 + wag);
    c.Ellipse({-0.08f, 0.3f}, {0.17f, 0.34f}, Shade(body, 1.1f), kLine, kW);
    c.Ellipse({-0.04f, 0.35f}, {0.08f, 0.2f}, look.belly);
    c.Pop();
  }
  if (Has(look, CreatureLook::kFins)) {
    const float flick = 12 * std::sin(pose.time * 6);
    c.Push({-r.x * 0.9f, 0}, flick);
    const Vec2 tail[3] = {{0.05f, 0}, {-0.25f, 0.2f}, {-0.25f, -0.2f}};
    c.Polygon(tail, dark, kLine, kW);
    c.Pop();
  }
  if (Has(look, CreatureLook::kStinger)) {
    const Vec2 sting[3] = {{-r.x * 0.85f, 0.05f}, {-r.x - 0.16f, -0.02f}, {-r.x * 0.85f, -0.08f}};
    c.Polygon(sting, kPupil);
  }

  // The body, with its belly lighter at the front.
  c.Ellipse({0, 0}, r, body, kLine, kW);
  c.Ellipse({r.x * 0.2f, -r.y * 0.25f}, {r.x * 0.6f, r.y * 0.6f}, look.belly);
  if (Has(look, CreatureLook::kStripes)) {
    for (float x : {-0.45f, -0.1f, 0.25f}) {
      // Each band is cut to the body's height at its own x, and 0.97 keeps it just inside the
      // outline: the bee's rear band at x = -0.45 gets h of about 0.19. Bands on a nearly flat
      // body are skipped.
      const float h = HalfChord(r, x * r.x) * 0.97f;
      if (h > 0.02f) c.RoundRect({x * r.x - 0.045f, -h}, {x * r.x + 0.045f, h}, 0.04f, kPupil);
    }
  }
  if (Has(look, CreatureLook::kBandages)) {
    for (int i = 0; i < 5; ++i) {
      const float y = -r.y * 0.75f + r.y * 0.37f * static_cast<float>(i);
      // The ellipse equation solved for x, so each wrap ends just inside the outline. The five
      // heights are -0.75, -0.38, -0.01, 0.36 and 0.73 of r.y; the max keeps the root's argument
      // from going negative if they are moved.
      const float half = std::sqrt(std::max(0.0f, 1 - (y * y) / (r.y * r.y))) * r.x * 0.95f;
      c.Segment({-half, y - 0.03f}, {half, y + 0.03f}, 0.018f, Shade(body, 0.8f));
    }
  }
  if (Has(look, CreatureLook::kShell)) {  // a dome with lighter plates
    Vec2 dome[20];
    for (int i = 0; i < 20; ++i) {
      // Dividing by 19 and not 20 makes the last point land on pi, so the arc is a full half
      // ellipse and the polygon's closing edge is its flat base.
      const float a = kPi * static_cast<float>(i) / 19.0f;
      dome[i] = {-r.x * 0.1f + r.x * 0.9f * std::cos(a), r.y * 0.1f + r.y * 1.6f * std::sin(a)};
    }
    c.Polygon(dome, look.accent, kLine, kW);
    for (float x : {-0.45f, 0.0f, 0.45f}) {
      const float y = r.y * (x == 0.0f ? 0.95f : 0.6f);
      c.Ellipse({-r.x * 0.1f + x * r.x * 0.9f, y}, {r.x * 0.18f, r.y * 0.32f}, Shade(look.accent, 1.25f));
    }
  }
  if (Has(look, CreatureLook::kSpiralShell)) {
    c.Push({-r.x * 0.2f, r.y * 1.6f});
    c.Circle({0, 0}, r.y * 2.1f, look.accent, kLine, kW);
    Vec2 spiral[24];
    for (int i = 0; i < 24; ++i) {
      const float a = static_cast<float>(i) * 0.55f;
      // The radius shrinks from 1.9 to about 0.22 of r.y over 23 steps of 0.55 radians, roughly
      // two turns. Dividing by 26 stops the line short of the centre, and 1.9 keeps it inside the
      // 2.1 disc.
      const float rr = r.y * 1.9f * (1 - static_cast<float>(i) / 26.0f);
      spiral[i] = {rr * std::cos(a), rr * std::sin(a)};
    }
    c.Line(spiral, 0.025f, Shade(look.accent, 0.7f));
    c.Pop();
  }
  if (Has(look, CreatureLook::kCap)) {
    Vec2 cap[20];
    for (int i = 0; i < 20; ++i) {
      const float a = kPi * static_cast<float>(i) / 19.0f;
      cap[i] = {r.x * 1.35f * std::cos(a), r.y * 0.35f + r.y * 1.3f * std::sin(a)};
    }
    c.Polygon(cap, look.accent, kLine, kW);
    for (Vec2 spot : {Vec2{-0.55f, 0.95f}, Vec2{0.1f, 1.3f}, Vec2{0.7f, 0.8f}})
      c.Circle({spot.x * r.x, spot.y * r.y}, r.y * 0.2f, kWhite);
  }
  if (Has(look, CreatureLook::kSpikes)) {
    for (int i = 0; i < 4; ++i) {
      const float x = -r.x * 0.7f + r.x * 0.35f * static_cast<float>(i);
      const float top = HalfChord(r, x);
      // The base corners sit 0.03 below the body's top edge at x, so the spike looks rooted in the
      // curved back with no gap under it.
      const Vec2 spike[3] = {{x - 0.06f, top - 0.03f}, {x, top + 0.13f}, {x + 0.06f, top - 0.03f}};
      c.Polygon(spike, look.accent, kLine, 0.016f);
    }
  }
  // Front legs, arms, the near wing and the face come later and can cover what a derived painter
  // draws here. An override must pop whatever it pushes, or the rest is drawn in the wrong frame.
  PaintExtras(c, m, body);
  Legs(c, look, m, body, true);
  if (Has(look, CreatureLook::kArms)) {
    const float sway = 6 * std::sin(pose.time * 3);
    for (float dy : {0.05f, -0.05f}) {
      const Vec2 shoulder{r.x * 0.1f, -r.y * 0.1f + dy};
      // dy * 60 adds 3 degrees to the upper arm and takes 3 from the lower, so they spread. The
      // upper one is drawn first and darker, as the far arm.
      c.Limb(shoulder, shoulder + Rotate({0.3f, 0}, sway + dy * 60), 0.05f, Shade(body, dy > 0 ? 0.85f : 1.0f), kLine,
             kW);
    }
  }
  if (Has(look, CreatureLook::kWings)) Wing(c, look, m, true);

  // The face looks forward (+x).
  // Tall bodies carry the face high; a cap leaves room only below it.
  const float faceHeight = Has(look, CreatureLook::kCap) ? -0.05f : (r.y > r.x ? 0.5f : 0.3f);
  // A mummy, with r = {0.28, 0.42}, is taller than wide and gets its face at y = 0.21. The eyes,
  // ears, horns and crest are placed from this point; the mouth has its own.
  const Vec2 face{r.x * 0.45f, r.y * faceHeight};
  if (Has(look, CreatureLook::kEars)) {
    for (float dx : {-0.12f, 0.02f}) {
      const Vec2 ear[3] = {
          {face.x + dx - 0.05f, r.y * 0.75f}, {face.x + dx, r.y * 0.75f + 0.16f}, {face.x + dx + 0.06f, r.y * 0.7f}};
      c.Polygon(ear, dark, kLine, 0.016f);
    }
  }
  if (Has(look, CreatureLook::kHorns)) {
    for (float dx : {-0.12f, 0.08f}) {
      const Vec2 horn[3] = {{face.x + dx - 0.045f, r.y * 0.8f},
                            {face.x + dx + 0.02f, r.y * 0.8f + 0.17f},
                            {face.x + dx + 0.05f, r.y * 0.75f}};
      c.Polygon(horn, Color::FromRgb(0xF4E7C5), kLine, 0.016f);
    }
  }
  if (Has(look, CreatureLook::kCrest)) {
    const Vec2 crest[4] = {{face.x - 0.15f, r.y * 0.85f},
                           {face.x - 0.05f, r.y + 0.12f},
                           {face.x + 0.02f, r.y * 0.95f},
                           {face.x - 0.02f, r.y * 0.8f}};
    c.Polygon(crest, Color::FromRgb(0xE23B3B), kLine, 0.016f);
  }
  if (Has(look, CreatureLook::kEyeStalks)) {
    for (float dx : {0.0f, 0.12f}) {
      const Vec2 base{r.x * 0.8f + dx, r.y * 0.5f};
      const Vec2 tip = base + Vec2{0.05f, 0.28f + 0.03f * std::sin(pose.time * 3 + dx * 20)};
      c.Segment(base, tip, 0.035f, body);
      // Each stalk carries one eye whatever look.eyes says. The copy sets the count to 1 so that
      // Eyes centres it on the tip, and leaves the shared look unchanged.
      CreatureLook single = look;
      single.eyes = 1;
      Eyes(c, single, m, tip);
    }
  } else {
    Eyes(c, look, m, face);
  }
  const Vec2 mouth{r.x * 0.62f, -r.y * 0.1f};
  if (Has(look, CreatureLook::kBeak)) {
    const float gape = m.mouthOpen ? 0.05f : 0.0f;
    const Vec2 upper[3] = {{r.x * 0.8f, 0.02f}, {r.x + 0.2f, -0.02f}, {r.x * 0.8f, -0.06f}};
    const Vec2 lower[3] = {{r.x * 0.8f, -0.06f}, {r.x + 0.12f, -0.08f - gape}, {r.x * 0.8f, -0.1f - gape}};
    // The beak replaces the mouth. The lower half goes first so the upper one overlaps it, and
    // gape drops it by 0.05 when the mouth is open.
    c.Polygon(lower, Color::FromRgb(0xE0A030), kLine, 0.014f);
    c.Polygon(upper, Color::FromRgb(0xF2C14E), kLine, 0.014f);
  } else if (m.mouthOpen || m.dead) {
    c.Ellipse(mouth, {0.06f, 0.045f}, Color::FromRgb(0x8E2A35), kLine, 0.016f);
  } else {
    const Vec2 smile[3] = {mouth + Vec2{-0.05f, 0.015f}, mouth + Vec2{0, -0.015f}, mouth + Vec2{0.05f, 0.015f}};
    c.Line(smile, 0.018f, kPupil);
  }
  if (Has(look, CreatureLook::kFangs)) {
    for (float dx : {-0.03f, 0.03f}) {
      const Vec2 fang[3] = {mouth + Vec2{dx - 0.018f, 0.0f}, mouth + Vec2{dx, -0.05f}, mouth + Vec2{dx + 0.018f, 0.0f}};
      c.Polygon(fang, kWhite, kLine, 0.01f);
    }
  }
  if (Has(look, CreatureLook::kFins)) {
    const Vec2 fin[3] = {{-0.05f, -r.y * 0.6f}, {0.08f, -r.y - 0.06f}, {0.15f, -r.y * 0.6f}};
    c.Polygon(fin, dark, kLine, 0.016f);
  }
  // Last and still inside the body's frame, so the soot veils the face as well and the flames sink
  // with the burning squash.
  if (m.burning) Flames(c, r, pose.time);
  c.Pop();
  c.Pop();
}

namespace {

void RegisterCreatures() {
  using L = CreatureLook;
  // Sets the fields that differ between most looks. legLength, eyes, eyeSize and flying keep their
  // defaults unless changed on the result.
  auto look = [](std::uint32_t body, std::uint32_t belly, std::uint32_t accent, Vec2 radii, float height, int legs,
                 unsigned features) {
    L l;
    l.body = Color::FromRgb(body);
    l.belly = Color::FromRgb(belly);
    l.accent = Color::FromRgb(accent);
    l.bodyRadii = radii;
    l.bodyHeight = height;
    l.legs = legs;
    l.features = features;
    return l;
  };
  auto add = [](const char* name, const L& l) {
    // The painter stores a copy of the look, so changes such as spider.eyes = 3 must come before
    // add; later ones would not reach it.
    pf::RegisterFigurePainter(name, std::make_unique<CreaturePainter>(l));
  };

  add("creature", look(0x7BC86C, 0xD8F0C8, 0x3D6E35, {0.36f, 0.3f}, 0.42f, 2, 0));
  add("mushroom", look(0xF3E3C3, 0xFFF5E0, 0xE0473C, {0.3f, 0.26f}, 0.36f, 2, L::kCap | L::kFangs));
  L spider = look(0x4B3A6B, 0x6E5A94, 0x2E2340, {0.3f, 0.26f}, 0.45f, 8, L::kThread | L::kFangs);
  spider.eyes = 3;
  spider.eyeSize = 0.055f;
  add("spider", spider);
  add("turtle", look(0x7CCB5A, 0xD9F2B5, 0x8B5A2B, {0.42f, 0.22f}, 0.3f, 4, L::kShell));
  L mummy = look(0xE9E1C9, 0xF4EEDC, 0xB8AE90, {0.28f, 0.42f}, 0.62f, 2, L::kBandages | L::kArms);
  mummy.legLength = 0.2f;
  mummy.eyeSize = 0.055f;
  add("mummy", mummy);
  L bee = look(0xF7C531, 0xFBE27A, 0x2B2B3A, {0.3f, 0.22f}, 0.9f, 0, L::kWings | L::kStripes | L::kStinger);
  // With this left false the bee would idle with still wings and no hover, since MotionFor tests
  // this flag and not kWings.
  bee.flying = true;
  bee.eyes = 1;
  add("bee", bee);
  L snail = look(0x9BD67A, 0xC9EDB0, 0xC77B4A, {0.45f, 0.13f}, 0.13f, 0, L::kSpiralShell | L::kEyeStalks);
  add("snail", snail);
  add("squirrel", look(0xB86B35, 0xF2D3A8, 0x7A4520, {0.26f, 0.24f}, 0.36f, 2, L::kBushyTail | L::kEars));
  add("dragon",
      look(0xD9463B, 0xF6C26B, 0x8E2A22, {0.42f, 0.32f}, 0.44f, 2, L::kHorns | L::kSpikes | L::kWings | L::kFangs));
  L fish = look(0xFF8A3D, 0xFFD19C, 0xE0662A, {0.38f, 0.24f}, 0.3f, 0, L::kFins);
  fish.eyes = 1;
  add("fish", fish);
  L woodpecker = look(0x2F3B52, 0xF0F0F0, 0x1E2636, {0.24f, 0.22f}, 0.8f, 0, L::kBeak | L::kCrest | L::kWings);
  woodpecker.flying = true;
  woodpecker.eyes = 1;
  add("woodpecker", woodpecker);
}

// Registered while the program starts, so every tool and test linking the game draws them.
[[maybe_unused]] const bool kRegistered = (RegisterCreatures(), true);

}  // namespace

}  // namespace pinfall
