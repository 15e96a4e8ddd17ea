// The level-31 pipe flaps: opening turns both and shows the sign when the right one
// arrives; closing turns them back from wherever they stand and leaves the sign.
#include "game/level/fluids/lava_pipe_controller_lv31.h"

#include <gtest/gtest.h>

#include "tests/support/game_test_engine.h"

namespace pinfall::test {
namespace {

// Every test starts from a freshly loaded pipe with both flaps at rest, calls the open and close
// methods directly and reads the flap angles as time is stepped. The waits are built around a turn
// of about 0.3 s: 0.15 s is half-way and 0.35 s is past the end.
class LavaPipeControllerLv31Test : public GameTestEngine {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadSceneText("Pipe T", R"({"scene": "Pipe T", "objects": [
      {"id": "left", "name": "left"}, {"id": "right", "name": "right"}, {"id": "off", "name": "off"},
      {"id": "pipe", "components": [{"type": "LavaPipeControllerLv31", "PipeLeft": "left", "PipeRight": "right",
                                      "StatusOff": "off"}]}]})"));
    // The scene does not mark the sign as inactive, so the check that it starts hidden depends on
    // the component having run in this frame.
    Step(1);
    pipe_ = world().FindObjectOfType<LavaPipeControllerLv31>();
    left_ = &pipe_->PipeLeft->transform();
    right_ = &pipe_->PipeRight->transform();
    off_ = pipe_->StatusOff.Get();
  }
  LavaPipeControllerLv31* pipe_ = nullptr;
  pf::Transform* left_ = nullptr;
  pf::Transform* right_ = nullptr;
  pf::GameObject* off_ = nullptr;
};

TEST_F(LavaPipeControllerLv31Test, OpeningTurnsBothFlapsAndShowsTheSignWhenTheRightOneArrives) {
  EXPECT_FALSE(off_->activeSelf());
  pipe_->OpenPipeLava();
  StepSeconds(0.15);
  // Half the time gives half of the 30 degrees, so the flap turns at an even rate.
  EXPECT_NEAR(left_->localRotation(), -15.0f, 1.5f);
  EXPECT_FALSE(off_->activeSelf());
  StepSeconds(0.2);
  EXPECT_NEAR(left_->localRotation(), -30.0f, 1e-3f);
  EXPECT_NEAR(right_->localRotation(), 30.0f, 1e-3f);
  EXPECT_TRUE(off_->activeSelf());
}

TEST_F(LavaPipeControllerLv31Test, ClosingMidwayTurnsBackFromWhereTheFlapsStandAndLeavesTheSign) {
  pipe_->OpenPipeLava();
  StepSeconds(0.15);
  pipe_->ClosePipeLava();
  StepSeconds(0.35);
  EXPECT_NEAR(left_->localRotation(), 0.0f, 1e-3f);
  EXPECT_NEAR(right_->localRotation(), 0.0f, 1e-3f);
  EXPECT_FALSE(off_->activeSelf());  // the open turn never completed
  pipe_->OpenPipeLava();
  StepSeconds(0.35);
  pipe_->ClosePipeLava();
  StepSeconds(0.35);
  // This time the opening had 0.35 s to finish and show the sign, and a full closing does not hide
  // it again.
  EXPECT_TRUE(off_->activeSelf());
}

}  // namespace
}  // namespace pinfall::test
