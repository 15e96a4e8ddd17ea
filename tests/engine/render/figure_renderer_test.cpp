/*
 * Compares figures drawn through the component with reference pictures, and tests the painter
 * table and pose helpers directly. The fixture's Picture paints a figure through a temporary draw
 * source and returns a copy of the pixels. Difference then counts the pixels that visibly differ,
 * so the limits below are pixel counts, not colour distances.
 */
#include "engine/render/figure_renderer.h"

#include "engine/render/figure_painter.h"
#include "tests/engine/render/figure_test_support.h"

namespace pf {
namespace {

class RenderFigureRendererTest : public test::FigureFixture {};

TEST_F(RenderFigureRendererTest, ThePoseCopiedInIsWhatIsDrawn) {
  // Taken before the object exists, so that only the temporary source paints the hero. Being a
  // copy, it survives the later Draw.
  const PixelBuffer happy = Picture("hero", "happy", 0.3f, "Blue");
  GameObject& o = world().CreateObject("hero");
  // Matches the offset of -0.8 that the fixture's source uses; elsewhere the two pictures would
  // not line up.
  o.transform().SetPosition({0, -0.8f});
  auto& figure = o.AddComponent<FigureRenderer>();
  figure.figure = "hero";
  figure.SetPose("happy", 0.3f, 0, true, false, "Blue");
  Draw();
  EXPECT_LT(Difference(render().pixels(), happy), 5);
}

TEST_F(RenderFigureRendererTest, AnUnknownFigureDrawsAPlaceholderAndIsLoggedOnce) {
  test::QuietErrors quiet;
  LogCapture log;
  auto& figure = world().CreateObject("ghost").AddComponent<FigureRenderer>();
  figure.figure = "ghost";
  Draw();
  Draw();
  // The object is left at the origin, which is pixel (45, 80). At 80 pixels to a unit, row 60 lies
  // a quarter unit above it, inside the placeholder.
  EXPECT_TRUE(test::Near(At(45, 60), Color::FromRgb(0xFF00FF)));
  EXPECT_EQ(log.Count("no figure painter named 'ghost'"), 1);
}

TEST(RenderFigurePainterTableTest, NamesAreMatchedWithoutCaseAndTheBuiltInsAreListed) {
  EXPECT_NE(FindFigurePainter("Hero"), nullptr);
  EXPECT_EQ(FindFigurePainter("HERO"), FindFigurePainter("hero"));
  EXPECT_NE(FindFigurePainter("Treasure"), nullptr);
  EXPECT_EQ(FindFigurePainter("nobody"), nullptr);
  const auto names = FigurePainterNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "mushroom"), names.end());
}

TEST(RenderFigurePainterTableTest, HelpersMatchWordsWithoutCaseAndWrapLoopingProgress) {
  EXPECT_TRUE(NameHas("Hero_Walk", "walk"));
  EXPECT_FALSE(NameHas("idle", "idle_look"));
  FigurePose pose;
  pose.time = 2.5f;
  pose.duration = 1;
  pose.loop = true;
  // Looping keeps the fraction of 2.5 / 1, which is 0.5; without looping the same ratio stops at
  // 1. Once the pose has no duration, the second argument serves as the length: 2.5 / 5 = 0.5.
  EXPECT_NEAR(Progress(pose, 0), 0.5f, 1e-6f);
  pose.loop = false;
  EXPECT_EQ(Progress(pose, 0), 1.0f);
  pose.duration = 0;
  EXPECT_NEAR(Progress(pose, 5), 0.5f, 1e-6f);
}

class RenderTreasurePainterTest : public test::FigureFixture {};

TEST_F(RenderTreasurePainterTest, TheChestShowsShutOpeningOpenAndBurnt) {
  const PixelBuffer shut = Picture("treasure", "close");
  const PixelBuffer open = Picture("treasure", "idle");
  const PixelBuffer burnt = Picture("treasure", "burn", 0.3f);
  // A picture has 90 x 160 = 14400 pixels, so these limits ask for about 2 and 7 percent of them
  // to change.
  EXPECT_GT(Difference(shut, open), 300);
  EXPECT_GT(Difference(shut, burnt), 1000);
  // The opening goes from shut-looking to open-looking.
  EXPECT_LT(Difference(Picture("treasure", "open", 0.0f), shut), Difference(Picture("treasure", "open", 0.5f), shut));
}

}  // namespace
}  // namespace pf
