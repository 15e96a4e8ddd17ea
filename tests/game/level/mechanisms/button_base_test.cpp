// ButtonBase and RedButtonClick: presses through the ray caster toggle and announce; a
// one-click button with a picture goes inert after its first press, silently.
#include "game/level/mechanisms/button_base.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "game/core/sound_manager.h"
#include "game/level/mechanisms/red_button_click.h"
#include "tests/game/level/mechanisms/mechanism_probe.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Each test builds a scene with a camera, a probe and one button, sends pointer events at one
// fixed spot and reads the button's announcements from the probe's call list. Make has to run
// first, because it fills probe_ and loads the camera that Pointer uses to turn a world point into
// a screen point. Press and Release each run one frame, so the button's reaction can be checked
// straight after the call. The cases differ in whether the button has a picture, whether it is
// one-click, and whether it acts on the press or on the click.
class ButtonBaseTest : public test::GameTestEngine {
 protected:
  void Make(const std::string& button) {
    ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
      {"id":"camera","name":"Main Camera","tag":"MainCamera",
       "components":[{"type":"Camera","size":6.4},{"type":"PhysicsPointerRaycaster"}]},
      {"id":"probe","name":"Probe","components":[{"type":"MechanismProbe"}]},
      )" + button + "]}"));
    probe_ = world().FindObjectOfType<test::MechanismProbe>();
    ASSERT_TRUE(probe_);
    Step();
  }
  void Press() { Pointer(pf::InputEventType::PointerDown); }
  void Release() { Pointer(pf::InputEventType::PointerUp); }
  void Pointer(pf::InputEventType type) {
    const pf::Vec2 at = pf::Camera::Main(world())->WorldToScreen({0.0f, 0.2f});
    pf::Input::Of(engine()).Push({type, at, {}});
    Step();
  }
  bool SoundPlaying() { return SoundManager::Instance().soundAudioSource->isPlaying(); }

  test::MechanismProbe* probe_ = nullptr;
};

constexpr const char* kWired = R"("clickEvent":[{"target":"probe","call":"MechanismProbe.Bool"}])";

TEST_F(ButtonBaseTest, ANormalButtonTogglesAtEveryPressAndShowsItsPictureWhileHeld) {
  Make(std::string(R"({"id":"b","template":"Mechanisms/RedButton","override":{"ButtonBase":{)") + kWired + "}}}");
  ButtonBase& b = *world().FindObjectOfType<ButtonBase>();
  Press();
  EXPECT_EQ(b.button->sprite, "button_cap_down");
  EXPECT_TRUE(SoundPlaying());
  Release();
  EXPECT_EQ(b.button->sprite, "button_cap");
  Press();
  Release();
  // Two presses give on, then off. The releases add no entries, or the list would hold four
  // values.
  EXPECT_EQ(probe_->Values("bool"), (std::vector<float>{1, 0}));
}

TEST_F(ButtonBaseTest, AOneClickButtonWithAPictureIgnoresLaterPressesAndPlaysNoSound) {
  Make(std::string(R"({"id":"b","template":"Mechanisms/RedButton","override":{"ButtonBase":{"isOneClick":true,)") +
       kWired + "}}}");
  ButtonBase& b = *world().FindObjectOfType<ButtonBase>();
  Press();
  Release();
  EXPECT_EQ(b.button->sprite, "button_cap_down");
  StepSeconds(2);  // the click has died away
  // The click of the first press must be over by now, or the check after the second press could
  // not tell an old sound from a new one.
  ASSERT_FALSE(SoundPlaying());
  Press();
  EXPECT_FALSE(SoundPlaying());
  Release();
  EXPECT_TRUE(b.isOn);
  EXPECT_EQ(probe_->Values("bool"), (std::vector<float>{1}));
}

TEST_F(ButtonBaseTest, WithoutAPictureEveryPressTogglesEvenWhenOneClick) {
  Make(std::string(R"({"id":"b","name":"B","components":[{"type":"BoxCollider2D","isTrigger":true,"size":[1,1]},
      {"type":"ButtonBase","isOneClick":true,)") +
       kWired + "}]}");
  for (int i = 0; i < 3; ++i) {
    Press();
    Release();
  }
  // On, off, on: with no picture to hold down, isOneClick does not stop the second and third
  // press.
  EXPECT_EQ(probe_->Values("bool"), (std::vector<float>{1, 0, 1}));
}

TEST_F(ButtonBaseTest, AClickButtonActsOnTheClickAndAOneClickOneOnlyOnce) {
  // Each pass loads the scene anew, so probe_ points at a fresh probe whose list starts empty.
  for (const bool oneClick : {false, true}) {
    SCOPED_TRACE(oneClick ? "one click" : "every click");
    Make(std::string(R"({"id":"b","name":"B","components":[{"type":"BoxCollider2D","isTrigger":true,"size":[1,1]},
        {"type":"RedButtonClick","isOneClick":)") +
         (oneClick ? "true" : "false") + R"(,"clickEvent":[{"target":"probe","call":"MechanismProbe.Bool"}]}]})");
    Press();
    EXPECT_TRUE(probe_->calls.empty());  // not on the press
    Release();
    Press();
    Release();
    EXPECT_EQ(probe_->Values("bool"), oneClick ? (std::vector<float>{1}) : (std::vector<float>{1, 0}));
    // isClick is true for both kinds, even though the every-click button last announced 0, so it
    // does not follow the on/off state.
    EXPECT_TRUE(world().FindObjectOfType<RedButtonClick>()->isClick);
  }
}

}  // namespace
}  // namespace pinfall
