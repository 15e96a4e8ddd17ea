/*
 * Presses the move buttons through pointer input and checks what reaches the callbacks registered
 * with the interface root. The constructor finds or creates the buttons, then registers callbacks
 * that write "left", "right" or "stop" into calls_, so a test compares the whole sequence,
 * including calls that should not be there. The last test plays a level with a hero and looks at
 * the hero instead.
 */
#include "game/ui/move_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

class MoveControlsTest : public test::LevelLoopTest {
 protected:
  MoveControlsTest() {
    // The interface root carries the move buttons; a root without them gets them here.
    if (MoveControls* shipped = ui_->gameObject().GetComponentInChildren<MoveControls>())
      controls_ = &shipped->gameObject();
    else controls_ = Instantiate("Ui/MoveControls", &ui_->transform());
    EXPECT_NE(controls_, nullptr);
    ui_->OnSetEvent([this](bool right) { calls_.push_back(right ? "right" : "left"); },
                    [this] { calls_.push_back("stop"); });
    Step();
  }
  pf::GameObject& Button(const char* name) { return *Child(*controls_, name); }

  pf::GameObject* controls_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(MoveControlsTest, HoldingAButtonWalksThatWayUntilItIsReleased) {
  PressAt(Button("ButtonLeft"));
  Step(10);
  EXPECT_EQ(calls_, (std::vector<std::string>{"left"})) << "one move per press, however long it is held";
  Release(Button("ButtonLeft"));
  PressAt(Button("ButtonRight"));
  Release(Button("ButtonRight"));
  EXPECT_EQ(calls_, (std::vector<std::string>{"left", "stop", "right", "stop"}));
}

TEST_F(MoveControlsTest, ReleasingAfterSlidingOffTheButtonStillStops) {
  PressAt(Button("ButtonRight"));
  // The pointer goes up over the other button, where it never went down: the walk must stop, and
  // no "left" may appear.
  Release(Button("ButtonLeft"));
  EXPECT_EQ(calls_, (std::vector<std::string>{"right", "stop"}));
}

TEST_F(MoveControlsTest, SwitchingTheControlsOffMidPressStops) {
  PressAt(Button("ButtonLeft"));
  // No pointer release is sent and no frame is run, so the stop has to come from the deactivation
  // itself.
  controls_->SetActive(false);
  EXPECT_EQ(calls_, (std::vector<std::string>{"left", "stop"}));
}

TEST_F(MoveControlsTest, AHeldButtonDrivesTheHeroOfTheLevel) {
  PlayLevel(1, /*withHero=*/true);
  HeroController* hero = HeroController::Instance.Get();
  ASSERT_NE(hero, nullptr);
  PressAt(Button("ButtonLeft"));
  Step(5);
  EXPECT_TRUE(hero->IsRun);
  EXPECT_EQ(hero->DirectionHero, Swipe::Left);
  Release(Button("ButtonLeft"));
  EXPECT_FALSE(hero->IsRun);
}

}  // namespace
}  // namespace pinfall
