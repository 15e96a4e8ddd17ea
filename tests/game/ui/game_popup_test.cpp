/*
 * Exercises the static stack that the popups share: showing puts a popup at index 0, and hiding
 * takes the top off and brings back the one below with its own dimmer setting. Closing goes either
 * straight to hiding or, with an animator, through a hide animation whose end finishes the job, so
 * those tests step frames before they look. A popup whose object was destroyed leaves the stack
 * when the next one is shown.
 */
#include "game/ui/game_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/popup_test_support.h"

namespace pinfall {
namespace {

using GamePopupStack = test::PopupTest;

TEST_F(GamePopupStack, ShowingOverAPopupHidesItOrKeepsItAsAsked) {
  GamePopup& a = MakePopup("A", false);
  GamePopup& b = MakePopup("B", false);
  GamePopup& c = MakePopup("C", false);
  Show(a);
  EXPECT_TRUE(Active(a));
  EXPECT_TRUE(DimmerShown());

  Show(b, /*hideLast=*/false, /*dimmer=*/false);
  EXPECT_TRUE(Active(a)) << "hide-last-popup false keeps A visible underneath";
  EXPECT_TRUE(Active(b));
  EXPECT_FALSE(DimmerShown());

  // C hides B alone, its direct neighbour: the stack is now C, B, A, with A still visible at the
  // bottom.
  Show(c, /*hideLast=*/true);
  EXPECT_FALSE(Active(b));
  EXPECT_TRUE(Active(a)) << "only the popup directly below is hidden";
  ASSERT_EQ(GamePopup::currentPopups.size(), 3u);
  EXPECT_EQ(StackAt(0), &c);
  EXPECT_EQ(StackAt(2), &a);
}

TEST_F(GamePopupStack, HidingTheTopBringsBackTheOneBelowWithTheDimmerItWanted) {
  GamePopup& a = MakePopup("A", false);
  GamePopup& b = MakePopup("B", false);
  Show(a, true, /*dimmer=*/true);
  Show(b, true, /*dimmer=*/false);
  ASSERT_FALSE(DimmerShown());

  b.Hide(true);
  EXPECT_FALSE(Active(b));
  EXPECT_TRUE(Active(a));
  EXPECT_EQ(GamePopup::Top(), &a);
  EXPECT_TRUE(DimmerShown());
  const pf::Transform& parent = *a.transform().parent();
  EXPECT_EQ(a.transform().GetSiblingIndex(), parent.childCount() - 1) << "A drawn above the dimmer";
  // The dimmer sits just under the popup it belongs to: with five children, A has index 4 and the
  // dimmer 3.
  EXPECT_EQ(ui_->SuperImage()->transform().GetSiblingIndex(), parent.childCount() - 2);
}

TEST_F(GamePopupStack, HidingReplaysTheShowAnimationOnTheNewTopUnlessToldToStopIt) {
  GamePopup& a = MakePopup("A", true);
  GamePopup& b = MakePopup("B", true);
  b.animationShow = "Hide";  // the hiding popup's show state is what the new top replays
  for (bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "isStopAnimHide true" : "isStopAnimHide false");
    Show(a);
    // Thirty frames carry A past 0.2 s of its state, so a state time of 0 after the hide means
    // that an animation was started anew.
    Step(30);  // A's show animation has finished
    Show(b, /*hideLast=*/false);
    b.Hide(stop);
    pf::Animator& animator = *a.animatorController;
    if (stop) {
      EXPECT_EQ(animator.currentState(), "Show");
      EXPECT_GT(animator.stateTime(), 0.2f);
    } else {
      EXPECT_EQ(animator.currentState(), "Hide");
      EXPECT_EQ(animator.stateTime(), 0.0f);
    }
    // The stack is static, so the second round must start from an empty one.
    GamePopup::ClearAllPopup();
  }
}

TEST_F(GamePopupStack, HideOnAPopupBelowTheTopRemovesTheTopWithoutItsOwnCloseCallback) {
  std::vector<std::string> closed;
  GamePopup& a = MakePopup("A", false);
  GamePopup& b = MakePopup("B", false);
  Show(a, true, true, [&] { closed.push_back("A"); });
  Show(b, false, true, [&] { closed.push_back("B"); });

  // The stack is B, A. This call takes B off and leaves A; the next one finds A on top, removes it
  // and runs its callback.
  a.Hide(true);
  EXPECT_FALSE(Active(b)) << "the top went, although A was asked";
  EXPECT_EQ(GamePopup::Top(), &a);
  EXPECT_TRUE(closed.empty()) << "A was not the top, so no callback ran";

  a.Hide(true);
  EXPECT_EQ(closed, std::vector<std::string>{"A"});
  EXPECT_TRUE(GamePopup::currentPopups.empty());
}

TEST_F(GamePopupStack, ADestroyedTopIsDroppedWhenTheNextPopupShows) {
  GamePopup& a = MakePopup("A", false);
  GamePopup& b = MakePopup("B", false);
  GamePopup& gone = MakePopup("Gone", false);
  Show(a, false);
  Show(gone, false);
  world().Destroy(gone.gameObject());
  // A frame is run so that the destruction has taken effect before B is shown; A is then the popup
  // directly below B.
  Step();
  Show(b, true);
  ASSERT_EQ(GamePopup::currentPopups.size(), 2u);
  EXPECT_EQ(StackAt(0), &b);
  EXPECT_EQ(StackAt(1), &a);
}

TEST_F(GamePopupStack, APopupShownAgainWhileOnTheStackStandsOnItOnce) {
  GamePopup& a = MakePopup("A", false);
  GamePopup& b = MakePopup("B", false);
  Show(a);
  Show(b);
  // A moves from the bottom to the top instead of being pushed twice: B, A becomes A, B.
  Show(a);
  ASSERT_EQ(GamePopup::currentPopups.size(), 2u);
  a.Hide(true);
  EXPECT_EQ(GamePopup::Top(), &b);
  b.Hide(true);
  EXPECT_FALSE(Active(a)) << "A does not come back after it was hidden";
  EXPECT_TRUE(GamePopup::currentPopups.empty());
}

TEST_F(GamePopupStack, DefaultCloseHidesAtOnceWithoutAnAnimatorAndAfterTheHideAnimationWithOne) {
  GamePopup& plain = MakePopup("Plain", false);
  Show(plain);
  plain.DefaultClosePopup();
  EXPECT_FALSE(Active(plain));
  EXPECT_TRUE(GamePopup::currentPopups.empty());

  GamePopup& animated = MakePopup("Animated", true);
  int ended = 0;
  Show(animated);
  // An action given here runs at the end of the hide animation and takes over the closing, so it
  // calls Hide itself.
  animated.DefaultClosePopup([&] {
    ++ended;
    animated.Hide(true);
  });
  EXPECT_EQ(animated.animatorController->currentState(), "Hide");
  EXPECT_TRUE(Active(animated)) << "stays while its hide animation plays";
  Step(20);  // the hide animation lasts 0.2 s and ends with AnimationCall_Hide
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(Active(animated));
  EXPECT_FALSE(DimmerShown());
}

TEST_F(GamePopupStack, AnAnimatedPopupClosedWithoutAnActionStillLeavesTheStack) {
  GamePopup& below = MakePopup("Below", false);
  GamePopup& notice = MakePopup("Notice", true);
  Show(below, true, false);
  Show(notice, false, true);
  // With no action, the end of the animation takes the popup off the stack by itself.
  notice.DefaultClosePopup();
  Step(20);
  EXPECT_FALSE(Active(notice));
  EXPECT_EQ(GamePopup::Top(), &below);
  EXPECT_FALSE(DimmerShown()) << "the screen below did not want the dimmer";
}

TEST_F(GamePopupStack, AnActionOfAnEarlierCloseDoesNotRunAgain) {
  GamePopup& popup = MakePopup("Popup", true);
  int runs = 0;
  Show(popup);
  popup.DefaultClosePopup([&] {
    ++runs;
    popup.Hide(true);
  });
  Step(20);
  Show(popup);
  // Closed with no action: had the first one been kept, runs would reach 2.
  popup.DefaultClosePopup();
  Step(20);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(Active(popup));
}

TEST_F(GamePopupStack, ClearAllDeactivatesEveryPopupOnTheStack) {
  GamePopup& a = MakePopup("A", false);
  GamePopup& b = MakePopup("B", false);
  Show(a, false);
  Show(b, false);
  GamePopup::ClearAllPopup();
  EXPECT_FALSE(Active(a));
  EXPECT_FALSE(Active(b));
  EXPECT_TRUE(GamePopup::currentPopups.empty());
}

TEST_F(GamePopupStack, EscapeHidesTheOnlyPopupWithItsAnimationAndOthersAtOnce) {
  GamePopup& a = MakePopup("A", true);
  GamePopup& b = MakePopup("B", true);
  Show(a);
  // As the only popup, A plays its hide animation first and goes when that ends.
  a.OnEscapeKeyClicked();
  EXPECT_EQ(a.animatorController->currentState(), "Hide");
  Step(20);
  EXPECT_FALSE(Active(a));

  Show(a);
  Show(b, false);
  b.OnEscapeKeyClicked();
  EXPECT_FALSE(Active(b)) << "with two popups the top goes at once";
  EXPECT_EQ(GamePopup::Top(), &a);
}

}  // namespace
}  // namespace pinfall
