// TutorialHand: the three gestures as the player sees them (where the hand is, which
// sprite shows, whether the trail is out), that a gesture ends when the hand is hidden,
// and that a new gesture replaces the running one.
#include "game/ui/tutorial/tutorial_hand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

constexpr const char* kClick = "tutorial_hand_click";
constexpr const char* kRelease = "tutorial_hand_release";

class TutorialHandTest : public test::GameTestEngine {
 protected:
  // The shipped hand, shown, in an empty level.
  void SetUp() override {
    ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[{"id":"hand","template":"Tutorial/TutorialHand"}]})"));
    hand_ = world().FindObjectOfType<TutorialHand>(/*includeInactive=*/true);
    ASSERT_NE(hand_, nullptr);
    hand_->gameObject().SetActive(true);
    Step();
  }
  pf::Vec2 At() const { return hand_->transform().position(); }
  const std::string& Sprite() const { return hand_->render->sprite; }
  bool TrailOut() const { return hand_->trailRenderer->gameObject().activeSelf(); }
  // Steps until `seconds` have passed since `start_` (the moment the gesture began).
  void StepTo(double seconds) { StepSeconds(seconds - (engine().time().time - start_)); }
  void Begin() { start_ = engine().time().time; }

  TutorialHand* hand_ = nullptr;
  double start_ = 0;
};

TEST_F(TutorialHandTest, ClickPressesAndLiftsInPlaceEveryHalfSecond) {
  hand_->transform().SetPosition({-3, -3});
  Step(5);
  Begin();
  hand_->Click({1, 2});
  EXPECT_EQ(At(), (pf::Vec2{1, 2}));
  EXPECT_EQ(hand_->trailRenderer->pointCount(), 0) << "no streak from where the hand was";
  const struct {
    double at;
    const char* sprite;
  } samples[] = {{0.0, kClick}, {0.25, kClick}, {0.75, kRelease}, {1.25, kClick}, {1.75, kRelease}};
  for (const auto& s : samples) {
    StepTo(s.at);
    EXPECT_EQ(Sprite(), s.sprite) << "at " << s.at << " s";
    EXPECT_EQ(At(), (pf::Vec2{1, 2})) << "at " << s.at << " s";
  }
}

TEST_F(TutorialHandTest, MoveSwipesOutWithATrailRestsAndSlidesBackFaster) {
  Begin();
  hand_->Move({0, 0}, {-2, 0});
  const struct {
    double at;
    float x;
    const char* sprite;
    bool trail;
  } samples[] = {
      {0.0, 0.0f, kClick, true},       {0.25, -1.0f, kClick, true},  // out in 0.5 s
      {0.75, -2.0f, kClick, false},                                  // resting at the end
      {1.125, -1.0f, kRelease, false},                               // back in 0.25 s
      {1.30, -0.16f, kClick, true},                                  // and out again
  };
  for (const auto& s : samples) {
    StepTo(s.at);
    EXPECT_NEAR(At().x, s.x, 0.1f) << "at " << s.at << " s";
    EXPECT_FLOAT_EQ(At().y, 0.0f);
    EXPECT_EQ(Sprite(), s.sprite) << "at " << s.at << " s";
    EXPECT_EQ(TrailOut(), s.trail) << "at " << s.at << " s";
  }
}

TEST_F(TutorialHandTest, MoveCircleRestsLiftedThenCirclesPressedAtTheGivenSpeed) {
  const pf::Vec2 centre{1, 1};
  Begin();
  hand_->MoveCircle(centre, 4.0f);
  StepTo(0.2);
  EXPECT_EQ(At(), centre);
  EXPECT_EQ(Sprite(), kRelease);
  StepTo(0.3 + 0.5);
  EXPECT_EQ(Sprite(), kClick);
  const pf::Vec2 offset = At() - centre;
  EXPECT_NEAR(offset.Length(), TutorialHand::kCircleWidth, 1e-4f);
  const float angle = std::atan2(offset.y, offset.x);
  EXPECT_NEAR(angle, 4.0f * 0.5f, 4.0f / 60 * 1.5f) << "four radians a second";
}

TEST_F(TutorialHandTest, HidingTheHandEndsItsGesture) {
  hand_->Move({0, 0}, {2, 0});
  StepSeconds(0.2);
  hand_->gameObject().SetActive(false);
  hand_->gameObject().SetActive(true);
  const pf::Vec2 stopped = At();
  StepSeconds(1.5);
  EXPECT_EQ(At(), stopped);
}

TEST_F(TutorialHandTest, ANewGestureReplacesTheRunningOne) {
  hand_->Move({0, 0}, {2, 0});
  StepSeconds(0.2);
  Begin();
  hand_->Click({-1, 1});
  // A swipe still running would drag the hand off the spot, and its sprite changes
  // would break the tap's rhythm.
  for (double at : {0.1, 0.4, 0.6, 0.9, 1.1}) {
    StepTo(at);
    EXPECT_EQ(At(), (pf::Vec2{-1, 1})) << "at " << at << " s";
    EXPECT_EQ(Sprite(), std::fmod(at, 1.0) < 0.5 ? kClick : kRelease) << "at " << at << " s";
  }
}

}  // namespace
}  // namespace pinfall
