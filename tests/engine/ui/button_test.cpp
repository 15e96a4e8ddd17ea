/*
 * Sends pointer events to one button on a canvas and checks its clicks, its tint and its scale.
 * Events pushed into the queue take effect at the next Step, so several pushed together are
 * handled in one frame. The fixture counts clicks through onClick, and gtest builds it anew for
 * each test, so the count starts at 0.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace pf::test {
namespace {

class UiButton : public UiTest {
 protected:
  UiButton() {
    GameObject& canvas = MakeCanvas();
    object_ = &MakeBox("Play", canvas, {0, 0}, {200, 100});
    button_ = &object_->AddComponent<Button>();
    button_->onClick.AddListener([this] { ++clicks_; });
    image_ = object_->GetComponent<Image>();
  }
  GameObject* object_;
  Button* button_;
  Image* image_;
  int clicks_ = 0;
};

TEST_F(UiButton, AClickInvokesTheListOnce) {
  Tap({10, 10});
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UiButton, ReleasingOffTheButtonDoesNotClick) {
  Push(InputEventType::PointerDown, Window({0, 0}));
  Step();
  // The move and the release arrive in the same frame, so the button gets no frame in between to
  // notice that the pointer has left.
  Push(InputEventType::PointerMove, Window({300, 0}));
  Push(InputEventType::PointerUp, Window({300, 0}));
  Step();
  EXPECT_EQ(clicks_, 0);
}

TEST_F(UiButton, ANonInteractableButtonOrOneInALockedGroupDoesNothing) {
  button_->interactable = false;
  Tap({0, 0});
  button_->interactable = true;
  // The group sits on the canvas, the button's parent, so its lock has to reach down to the
  // children.
  CanvasGroup& group = object_->transform().parent()->gameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  Tap({0, 0});
  EXPECT_EQ(clicks_, 0);
  // Unlocking must bring the button back with nothing else to reset; it also shows that the
  // earlier taps did aim at it.
  group.interactable = true;
  Tap({0, 0});
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UiButton, ThePressedTintShowsOnlyWhileThePointerIsDownOverTheButton) {
  const Color pressed = button_->pressedColor;
  Push(InputEventType::PointerDown, Window({0, 0}));
  Step();
  EXPECT_EQ(image_->transitionTint(), pressed);
  Push(InputEventType::PointerMove, Window({300, 0}));
  Step();
  EXPECT_EQ(image_->transitionTint(), Color::White());
  // Coming back without a new press shows the pressed tint again: the press still belongs to this
  // button.
  Push(InputEventType::PointerMove, Window({20, 0}));
  Step();
  EXPECT_EQ(image_->transitionTint(), pressed);
  Push(InputEventType::PointerUp, Window({20, 0}));
  Step();
  EXPECT_EQ(image_->transitionTint(), Color::White());
  button_->interactable = false;
  Step();
  EXPECT_EQ(image_->transitionTint(), button_->disabledColor);
}

TEST_F(UiButton, TheScaleLookShrinksWhilePressedAndRestoresTheScaleItFound) {
  button_->transition = SelectableTransition::Scale;
  // A scale other than 1 shows that the button restores the scale it found, not a fixed one.
  object_->transform().SetLocalScale({2, 2});
  Push(InputEventType::PointerDown, Window({0, 0}));
  Step();
  EXPECT_EQ(object_->transform().localScale(), Vec2(2, 2) * button_->pressedScale);
  Push(InputEventType::PointerUp, Window({0, 0}));
  Step();
  EXPECT_EQ(object_->transform().localScale(), Vec2(2, 2));
}

TEST_F(UiButton, AScaleSetByAnAnimationDuringThePressIsNotUndone) {
  button_->transition = SelectableTransition::Scale;
  Push(InputEventType::PointerDown, Window({0, 0}));
  Step();
  object_->transform().SetLocalScale({1.5f, 1.5f});  // a popup's show animation
  Push(InputEventType::PointerUp, Window({0, 0}));
  Step();
  // The scale on release is no longer the one the button set, so it must leave it alone instead of
  // going back to the scale from before the press.
  EXPECT_EQ(object_->transform().localScale(), Vec2(1.5f, 1.5f));
}

TEST_F(UiButton, ALabelOnTheButtonPassesItsPressToTheButton) {
  // Covers the middle of the button, so the tap hits the label first and has to be passed up to
  // its parent.
  GameObject& label = MakeBox("Label", *object_, {0, 0}, {150, 60});  // an image child, raycast target
  (void)label;
  Tap({0, 0});
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace pf::test
