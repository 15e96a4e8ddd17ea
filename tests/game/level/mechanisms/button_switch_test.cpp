// ButtonSwitch and BoxSwitch: the knob slides on a press, a second press turns it back
// from where it stands in the time it had travelled, and the targets hear one final state.
#include "game/level/mechanisms/button_switch.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/level/mechanisms/box_switch.h"
#include "tests/game/level/mechanisms/mechanism_probe.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Loads a switch template with a camera and a probe, presses it through the pointer input and
// compares the moving parts with the states the probe has heard. Make has to run before Press,
// which needs the scene's camera. With moveTime set to 1, the seconds stepped equal the fraction
// of the slide covered, so 0.3 s means about 0.3 of the way. Press runs one frame after the
// pointer goes down but only queues the pointer up, so the release is handled in the next step the
// test makes.
class ButtonSwitchTest : public test::GameTestEngine {
 protected:
  // A shipped switch template at the origin with a 1 s slide, wired to a probe.
  void Make(const std::string& templ, const std::string& type, const std::string& extra = "") {
    ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
      {"id":"camera","name":"Main Camera","tag":"MainCamera",
       "components":[{"type":"Camera","size":6.4},{"type":"PhysicsPointerRaycaster"}]},
      {"id":"probe","name":"Probe","components":[{"type":"MechanismProbe"}]},
      {"id":"switch","template":")" + templ +
                                       R"(",
       "override":{")" + type + R"(":{"moveTime":1)" +
                                       extra + R"(,
         "SwitchButtonDone":[{"target":"probe","call":"MechanismProbe.Bool"}]}}}]})"));
    probe_ = world().FindObjectOfType<test::MechanismProbe>();
    ASSERT_TRUE(probe_);
    Step();
  }
  void Press(pf::Vec2 world) {
    const pf::Vec2 at = pf::Camera::Main(this->world())->WorldToScreen(world);
    pf::Input::Of(engine()).Push({pf::InputEventType::PointerDown, at, {}});
    Step();
    pf::Input::Of(engine()).Push({pf::InputEventType::PointerUp, at, {}});
  }
  test::MechanismProbe* probe_ = nullptr;
};

TEST_F(ButtonSwitchTest, APressSlidesTheKnobOnAndAnnouncesWhenItArrives) {
  Make("Mechanisms/SwitchButton", "ButtonSwitch");
  ButtonSwitch& s = *world().FindObjectOfType<ButtonSwitch>();
  Press({0, 0});
  EXPECT_TRUE(s.isActive);  // at the press, not at the end
  StepSeconds(0.5);
  EXPECT_TRUE(probe_->calls.empty());
  // Together with the 0.5 s above this makes 1.1 s, just past the end of the 1 s slide.
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(s.icon->localPosition().x, s.positionOn);
  EXPECT_EQ(probe_->Values("bool"), (std::vector<float>{1}));
}

TEST_F(ButtonSwitchTest, ASecondPressMidSlideTurnsBackInTheTimeTravelledAndAnnouncesOnce) {
  Make("Mechanisms/SwitchButton", "ButtonSwitch");
  ButtonSwitch& s = *world().FindObjectOfType<ButtonSwitch>();
  Press({0, 0});
  // Press has already run one frame, so that frame is taken off to bring the knob to about 0.3
  // when the second press comes.
  StepSeconds(0.3 - 1.0 / 60);
  Press({0, 0});
  EXPECT_FALSE(s.isActive);
  EXPECT_NEAR(s.iconMovePercent, 0.3f, 0.03f);
  // The way back takes as long as the way out, about 0.3 s. Stopping 0.05 s short finds the knob
  // still on its way, and the 0.1 s step below carries it past the end.
  StepSeconds(s.iconMovePercent - 0.05);
  EXPECT_GT(s.icon->localPosition().x, s.positionOff);
  EXPECT_TRUE(probe_->calls.empty());
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(s.icon->localPosition().x, s.positionOff);
  // This extra second would let the abandoned first slide finish if it were still running; its 1
  // must not turn up in the list.
  StepSeconds(1.0);
  EXPECT_EQ(probe_->Values("bool"), (std::vector<float>{0}));
}

TEST_F(ButtonSwitchTest, PlayAwakeAnnouncesTheStateWhenEnabled) {
  Make("Mechanisms/SwitchButton", "ButtonSwitch", R"(,"PlayAwake":true,"isActive":true)");
  EXPECT_EQ(probe_->Values("bool"), (std::vector<float>{1}));
  Make("Mechanisms/SwitchButton", "ButtonSwitch");
  EXPECT_TRUE(probe_->calls.empty());
}

TEST_F(ButtonSwitchTest, ABoxSwitchShowsItsStateWhenEnabledAndFillsItsMaskAsTheKnobRises) {
  Make("Mechanisms/BoxSwitch", "BoxSwitch");
  BoxSwitch& s = *world().FindObjectOfType<BoxSwitch>();
  EXPECT_EQ(probe_->Values("bool"), (std::vector<float>{0}));
  EXPECT_FLOAT_EQ(s.icon->localPosition().y, s.positionOff);
  EXPECT_FLOAT_EQ(s.sprMask->localScale().y, 0.0f);
  // The switch announced its state when enabled, so that entry is dropped to leave only what the
  // presses cause.
  probe_->calls.clear();
  Press({0, 0.4f});
  StepSeconds(0.5 - 1.0 / 60);
  EXPECT_NEAR(s.sprMask->localScale().y, 0.5f, 0.03f);
  Press({0, 0.4f});  // back down from half-way
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(s.icon->localPosition().y, s.positionOff);
  EXPECT_FLOAT_EQ(s.sprMask->localScale().y, 0.0f);
  EXPECT_EQ(probe_->Values("bool"), (std::vector<float>{0}));
}

}  // namespace
}  // namespace pinfall
