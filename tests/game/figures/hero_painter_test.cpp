/*
 * Judges the hero by comparing whole pictures: poses against idle, a walk against itself at other
 * times, left against right. Lower limits prove that something changed, and small upper limits
 * allow a few stray pixels where two pictures should agree. Outfits are judged by the colour of
 * one shirt pixel.
 */
#include "game/figures/hero_painter.h"

#include "tests/engine/render/figure_test_support.h"

namespace pf {
namespace {

using pinfall::HeroSkinColor;

class RenderHeroPainterTest : public test::FigureFixture {};

TEST_F(RenderHeroPainterTest, EveryActionLooksDifferentFromStandingIdle) {
  const PixelBuffer idle = Picture("hero", "idle");
  EXPECT_GT(Painted(idle), 2000);  // the hero is about 60 x 110 pixels here
  const struct {
    const char* animation;
    float time;
  } actions[] = {{"walk", 0.15f},        {"run", 0.1f},          {"jump", 0},
                 {"fall_down", 0.1f},    {"happy", 0.3f},        {"happy2", 0.2f},
                 {"happy3", 0.2f},       {"open", 0.3f},         {"die", 0.5f},
                 {"die_treasure", 0.5f}, {"idle_stretch", 0.8f}, {"idle_look", 0.25f}};
  for (const auto& a : actions) EXPECT_GT(Difference(idle, Picture("hero", a.animation, a.time)), 60) << a.animation;
}

TEST_F(RenderHeroPainterTest, TheWalkCycleMovesWithTimeAndRepeatsEachPeriod) {
  const PixelBuffer early = Picture("hero", "walk", 0.15f);
  // The cycle lasts 0.6 s, so 0.45 s is half a cycle later and 0.75 s is the same step again.
  EXPECT_GT(Difference(early, Picture("hero", "walk", 0.45f)), 100);
  EXPECT_LT(Difference(early, Picture("hero", "walk", 0.15f + 0.6f)), 5);
}

TEST_F(RenderHeroPainterTest, FacingLeftIsTheMirrorOfFacingRight) {
  const PixelBuffer right = Picture("hero", "walk", 0.2f);
  const PixelBuffer left = Picture("hero", "walk", 0.2f, "", true);
  // Without this check, a hero drawn symmetrically would pass the mirror test even if facing did
  // nothing.
  EXPECT_GT(Difference(right, left), 500);
  EXPECT_LT(Difference(right, left, /*mirrorB=*/true), 10);
}

TEST_F(RenderHeroPainterTest, EachSkinColoursTheOutfitAndTheMummySkinWrapsItInBandages) {
  const char* skins[] = {"Purple", "Blue", "Green", "Orange", "Red"};
  // The shirt just above the belt, left of the front arm: (40, 104).
  for (const char* skin : skins) {
    const Color shirt = Picture("hero", "off", 0, skin).ColorAt(40, 104);
    const char* nearest = nullptr;
    // Larger than any possible distance, so the first colour is always taken and `nearest` is
    // never null.
    float best = 1e9f;
    for (const char* other : skins) {
      const Color c = HeroSkinColor(other);
      const float d = std::fabs(c.r - shirt.r) + std::fabs(c.g - shirt.g) + std::fabs(c.b - shirt.b);
      // The closest colour is enough; the pixel need not equal the outfit's colour exactly.
      if (d < best) best = d, nearest = other;
    }
    EXPECT_STREQ(nearest, skin);
  }
  const Color wrapped = Picture("hero", "off", 0, "skin_xac_uop").ColorAt(40, 104);
  // All three channels must be high, which means a pale wrapping.
  EXPECT_GT(wrapped.r, 0.75f);
  EXPECT_GT(wrapped.g, 0.7f);
  EXPECT_GT(wrapped.b, 0.6f);
}

TEST_F(RenderHeroPainterTest, UnknownNamesDrawTheIdlePoseAndUnknownSkinsTheFirstColour) {
  EXPECT_LT(Difference(Picture("hero", "idle", 0.4f), Picture("hero", "no_such_animation", 0.4f)), 5);
  EXPECT_EQ(HeroSkinColor("Chartreuse"), HeroSkinColor("Purple"));
}

}  // namespace
}  // namespace pf
