// SwipeManager: swipe length in centimetres, direction matching, touches that work a
// level object, and the detector's switch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "game/hero/swipe_manager.h"
#include "tests/support/game_test_engine.h"

namespace pinfall::test {
namespace {

// These tests feed pointer events to a SwipeManager and check which directions it reports. The
// fixture loads an empty level, builds the detector on an object of its own and collects each
// reported direction in heard_. Drag turns one finger stroke into three events, and Push runs a
// frame after each of them, so the detector meets press, move and release on separate frames. The
// last test needs no engine and calls the static direction matching directly.
class HeroSwipeManager : public GameTestEngine {
 protected:
  HeroSwipeManager() { LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})"); }

  SwipeManager& Detector(float dpi, float minLength) {
    pf::GameObject& o = world().CreateObject("Swipe");
    // The object stays inactive until the fields are set, so the resolution and minimum length are
    // in place before it is switched on.
    o.SetActive(false);
    SwipeManager& swipe = o.AddComponent<SwipeManager>();
    swipe.screenDpi = dpi;
    swipe.minSwipeLength = minLength;
    swipe.autoDetectSwipes = true;
    o.SetActive(true);
    swipe.AddSwipeListener([this](Swipe direction, pf::Vec2) { heard_.push_back(direction); });
    Step();
    return swipe;
  }
  /// A finger from `from` to `to` in window pixels (y down), over three frames.
  void Drag(pf::Vec2 from, pf::Vec2 to) {
    Push(pf::InputEventType::PointerDown, from);
    Push(pf::InputEventType::PointerMove, (from + to) * 0.5f);
    Push(pf::InputEventType::PointerUp, to);
  }
  void Push(pf::InputEventType type, pf::Vec2 at) {
    pf::InputEvent e;
    e.type = type;
    e.position = at;
    pf::Input::Of(engine()).Push(e);
    Step();
  }
  std::vector<Swipe> heard_;
};

TEST_F(HeroSwipeManager, OneCentimetreAt160DpiIsAbout63Pixels) {
  SwipeManager& swipe = Detector(160, 1);
  // 160 / 2.54 = 62.99 pixels per centimetre, so the 61 pixel drag below falls short and the 65
  // pixel one counts.
  EXPECT_NEAR(swipe.dpcm, 62.99f, 0.01f);
  Drag({40, 160}, {101, 160});
  EXPECT_TRUE(heard_.empty()) << "61 pixels is short of a centimetre";
  Drag({40, 160}, {105, 160});
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0], Swipe::Right);
}

TEST_F(HeroSwipeManager, AScreenWithoutDpiCountsAs72) {
  SwipeManager& swipe = Detector(0, 1);
  EXPECT_NEAR(swipe.dpcm, 72 / 2.54f, 0.001f);
  // y runs down in window pixels, so 200 to 160 is upward. At 28.3 pixels per centimetre, 40
  // pixels make 1.4 cm, above the minimum.
  Drag({90, 200}, {90, 160});  // 40 pixels up the screen
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0], Swipe::Up);
}

TEST_F(HeroSwipeManager, ATouchThatBeganOnALevelObjectIsNoSwipe) {
  SwipeManager& swipe = Detector(72, 0.5f);
  swipe.LayerMaskHit = pf::LayerMask::GetMask("Default");
  // No camera: the world point under a touch is the screen point itself.
  pf::GameObject& lever = world().CreateObject("Lever");
  // The 20 by 20 box is centred on the point where the finger lands. The 80 pixel drag is far over
  // the minimum of about 14, so length cannot be what silences it.
  lever.transform().SetPosition({40, 160});
  lever.AddComponent<pf::BoxCollider2D>().SetSize({20, 20});
  Drag({40, 160}, {120, 160});
  EXPECT_TRUE(heard_.empty());
  EXPECT_TRUE(swipe.ray);
}

TEST_F(HeroSwipeManager, NothingIsDetectedWhileSwitchedOff) {
  SwipeManager& swipe = Detector(72, 0.5f);
  swipe.autoDetectSwipes = false;
  Drag({40, 160}, {120, 160});
  EXPECT_TRUE(heard_.empty());
}

TEST(HeroSwipeDirection, StraightDirectionsComeFirstAndDiagonalsNeedEightDirections) {
  struct Case {
    pf::Vec2 swipe;
    bool eight;
    Swipe expected;
  };
  // (1, 1) lies exactly between two directions: with four it counts as Up, with eight as UpRight.
  // (0.2, 1) leans only 11 degrees from vertical and stays Up even with eight.
  const Case cases[] = {
      {{1, 0}, false, Swipe::Right}, {{-3, 0.5f}, false, Swipe::Left}, {{0, -2}, false, Swipe::Down},
      {{1, 1}, false, Swipe::Up},    {{1, 1}, true, Swipe::UpRight},   {{-1, -1}, true, Swipe::DownLeft},
      {{0.2f, 1}, true, Swipe::Up},  {{0, 0}, false, Swipe::None},     {{1, -1}, true, Swipe::DownRight},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SwipeManager::DirectionOf(c.swipe, c.eight), c.expected)
        << "(" << c.swipe.x << ", " << c.swipe.y << ")" << (c.eight ? " eight" : " four");
}

}  // namespace
}  // namespace pinfall::test
