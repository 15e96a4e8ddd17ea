/*
 * Checks that a toggle's value, its check mark and its change event agree, whether the value is
 * changed by a click, a setter or a plain assignment. The fixture puts the check image on top of
 * the toggle's box and records each announced value.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_test_fixture.h"

namespace pf::test {
namespace {

class UiToggle : public UiTest {
 protected:
  UiToggle() {
    GameObject& canvas = MakeCanvas();
    GameObject& o = MakeBox("Sound", canvas, {0, 0}, {100, 100});
    check_ = MakeBox("Check", o, {0, 0}, {60, 60}).GetComponent<Image>();
    toggle_ = &o.AddComponent<Toggle>();
    toggle_->graphic = check_;
    toggle_->onValueChanged.AddListener([this](bool on) { values_.push_back(on); });
  }
  Toggle* toggle_;
  Image* check_;
  std::vector<bool> values_;
};

TEST_F(UiToggle, EachClickFlipsTheValueAnnouncesItAndShowsTheCheckWhileOn) {
  EXPECT_TRUE(check_->enabled());
  // The tap lands on the check image, a child of the toggle, and still has to flip the toggle.
  Tap({0, 0});
  EXPECT_FALSE(toggle_->isOn);
  EXPECT_FALSE(check_->enabled());
  Tap({0, 0});
  EXPECT_TRUE(toggle_->isOn);
  EXPECT_TRUE(check_->enabled());
  EXPECT_EQ(values_, (std::vector<bool>{false, true}));
}

TEST_F(UiToggle, SettingTheSameValueOrSettingSilentlyAnnouncesNothing) {
  // The toggle starts on, so this call changes nothing.
  toggle_->SetIsOn(true);
  toggle_->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check_->enabled());
  EXPECT_TRUE(values_.empty());
}

TEST_F(UiToggle, TheCheckFollowsAValueAssignedDirectlyByTheEndOfTheFrame) {
  // A plain field write runs no code, so the check can only catch up during the frame stepped
  // next.
  toggle_->isOn = false;
  Step();
  EXPECT_FALSE(check_->enabled());
}

}  // namespace
}  // namespace pf::test
