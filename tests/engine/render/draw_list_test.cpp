/*
 * Fills draw lists by hand and reads back what they recorded, without rasterizing anything. The
 * tests cover the order commands are drawn in, the clip each command carries, the reuse of buffers
 * from one frame to the next, and what degenerate input leaves behind. Commands are stored in the
 * order they were added, which is what lets the tests address them by index.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace pf {
namespace {

DrawKey Key(DrawSpace space, int layer, int order, float depth = 0) {
  DrawKey k;
  k.space = space;
  k.sortingLayer = layer;
  k.order = order;
  k.depth = depth;
  return k;
}

TEST(RenderDrawListTest, SortedOrderGoesBySpaceLayerOrderDepthThenInsertion) {
  DrawList list;
  const Affine2 id;
  const Paint p = Paint::Solid(Color::White());
  list.AddRect(Key(DrawSpace::Screen, 0, -5), id, {}, {1, 1}, p);   // 0: screen, always last
  list.AddRect(Key(DrawSpace::World, 2, 0), id, {}, {1, 1}, p);     // 1
  list.AddRect(Key(DrawSpace::World, 1, 9), id, {}, {1, 1}, p);     // 2
  list.AddRect(Key(DrawSpace::World, 1, 9, 3), id, {}, {1, 1}, p);  // 3: farther, so before 2
  list.AddRect(Key(DrawSpace::World, 1, -1), id, {}, {1, 1}, p);    // 4
  list.AddRect(Key(DrawSpace::World, 1, 9), id, {}, {1, 1}, p);     // 5: tie with 2, after it
  // The result holds insertion indices. Space is compared first, so the screen rect goes last
  // despite its order of -5. In world layer 1, order -1 (index 4) precedes order 9, where depth 3
  // (index 3) goes before the two at depth 0.
  const auto order = list.SortedOrder();
  EXPECT_EQ(std::vector<std::uint32_t>(order.begin(), order.end()), (std::vector<std::uint32_t>{4, 3, 2, 5, 1, 0}));
}

TEST(RenderDrawListTest, ClipsIntersectWhileNestedAndEndWithTheirPop) {
  DrawList list;
  const Paint p = Paint::Solid(Color::White());
  list.PushClip({0, 0, 100, 100});
  list.PushClip({50, 20, 100, 10});
  list.AddRect({}, Affine2{}, {}, {1, 1}, p);
  list.PopClip();
  list.AddRect({}, Affine2{}, {}, {1, 1}, p);
  list.PopClip();
  list.AddRect({}, Affine2{}, {}, {1, 1}, p);
  // The inner clip spans x 50 to 150 and y 20 to 30. The outer one ends at x = 100, so the width
  // shrinks to 50 and the height stays 10.
  EXPECT_EQ(list.clipRect(list.commands()[0].clip), (ScreenRect{50, 20, 50, 10}));
  EXPECT_EQ(list.clipRect(list.commands()[1].clip), (ScreenRect{0, 0, 100, 100}));
  // Clip index 0 is what a command gets when no clip is open.
  EXPECT_EQ(list.commands()[2].clip, 0);
}

TEST(RenderDrawListTest, ClearKeepsTheBuffersSoASteadyFrameReusesThem) {
  DrawList list;
  const Vec2 pts[3] = {{0, 0}, {1, 0}, {0, 1}};
  auto frame = [&] {
    list.Clear();
    for (int i = 0; i < 100; ++i) {
      list.AddPolygon({}, Affine2{}, pts, Paint::Solid(Color::White()));
      list.AddText({}, Affine2{}, "score 1234567890", TextStyle{});
    }
    list.SortedOrder();
  };
  // The first frame grows the buffers, so their addresses are taken only after it. An identical
  // second frame must fit without reallocating.
  frame();
  const auto* commands = list.commands().data();
  const auto* points = list.points().data();
  const auto* text = list.text().data();
  frame();
  EXPECT_EQ(list.commands().data(), commands);
  EXPECT_EQ(list.points().data(), points);
  EXPECT_EQ(list.text().data(), text);
  // 100 polygons and 100 texts: Clear emptied the list, or the second frame would have left 400.
  EXPECT_EQ(list.commands().size(), 200u);
}

TEST(RenderDrawListTest, DegenerateShapesAreDroppedAndPathEndsAreClampedToTheirPoints) {
  DrawList list;
  const Vec2 two[2] = {{0, 0}, {1, 1}};
  list.AddPolygon({}, Affine2{}, two, Paint::Solid(Color::White()));
  list.AddPolyline({}, Affine2{}, two, 0, Paint::Solid(Color::White()));
  list.AddText({}, Affine2{}, "", TextStyle{});
  EXPECT_TRUE(list.commands().empty());
  const Vec2 tri[3] = {{0, 0}, {1, 0}, {0, 1}};
  // Ends are exclusive point indices. With three points, 99 is cut to 3, which leaves the second
  // contour empty.
  const std::uint32_t ends[2] = {3, 99};
  list.AddPath({}, Affine2{}, tri, ends, Paint::Solid(Color::White()));
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.contourEnds()[1], 3u);
}

}  // namespace
}  // namespace pf
