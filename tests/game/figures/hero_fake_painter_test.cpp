/*
 * Holds the rider's picture against the hero's: HeroSkinOfRider turns the rider's skin name into
 * an outfit, and both figures, drawn at the same moment, must agree to within a few pixels.
 */
#include "game/figures/hero_fake_painter.h"

#include "tests/engine/render/figure_test_support.h"

namespace pf {
namespace {

using pinfall::HeroSkinOfRider;

class RenderHeroFakePainterTest : public test::FigureFixture {};

TEST_F(RenderHeroFakePainterTest, TheRiderIsTheHeroInTheOutfitOfTheSkinsPlace) {
  const struct {
    const char* rider;
    const char* hero;
  } cases[] = {{"skin0", "Purple"}, {"skin1", "Blue"},   {"skin2", "Green"},   {"skin3", "Orange"},
               {"skin4", "Red"},    {"skin5", "Purple"}, {"skin1x", "Purple"}, {"", "Purple"}};
  for (const auto& c : cases) {
    // skin5, skin1x and the empty name all give Purple, the outfit of skin0.
    EXPECT_EQ(HeroSkinOfRider(c.rider), c.hero) << c.rider;
    const PixelBuffer rider = Picture("hero_fake", "idle", 0.4f, c.rider);
    EXPECT_GT(Painted(rider), 2000) << c.rider;
    EXPECT_LT(Difference(rider, Picture("hero", "idle", 0.4f, c.hero)), 5) << c.rider;
  }
  EXPECT_LT(Difference(Picture("hero_fake", "happy", 0.3f, "skin2"), Picture("hero", "happy", 0.3f, "Green")), 5);
}

TEST_F(RenderHeroFakePainterTest, RidingRocksHimOneWayThenTheOtherAndComesBackRoundWithHisBreath) {
  // 1.6 s is two rocks and one breath of his idle.
  const PixelBuffer leanOne = Picture("hero_fake", "ride", 0.2f, "skin0");
  // One rock takes 0.8 s, so 0.2 s and 0.6 s lie half a rock apart, at opposite leans.
  EXPECT_GT(Difference(leanOne, Picture("hero_fake", "ride", 0.6f, "skin0")), 60);
  EXPECT_LT(Difference(leanOne, Picture("hero_fake", "ride", 1.8f, "skin0")), 5);
}

}  // namespace
}  // namespace pf
