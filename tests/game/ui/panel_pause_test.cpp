/*
 * Checks that pausing freezes a level and that each way out of the panel gives the clock back.
 * Paused brings a level with a hero to the paused state with the P key, and the tests then leave
 * it by key, by button or by clearing the popups. The time scale is the shared state to watch:
 * left at 0, it would freeze whatever is played next.
 */
#include "game/ui/panel_pause.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/hero/hero_controller.h"
#include "game/ui/panel_restart_game.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

class PanelPauseTest : public test::LevelLoopTest {
 protected:
  void Press(const char* key) {
    pf::Input* input = pf::Input::Find(engine());
    input->Push({pf::InputEventType::KeyDown, {}, key});
    input->Push({pf::InputEventType::KeyUp, {}, key});
    Step();
  }
  PanelPause& Paused() {
    PlayLevel(4, true);
    Step(5);
    Press("P");
    // Steps go on while the level is frozen, so the panel can finish opening although game time
    // does not advance.
    Step(30);  // the show animation runs on real time
    PanelPause* panel = ui_->GetPopup<PanelPause>();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    return *panel;
  }
  float Clock() { return engine().time().timeScale; }
};

TEST_F(PanelPauseTest, PFreezesTheLevelAndPAgainLetsItRunOn) {
  PanelPause& panel = Paused();
  EXPECT_EQ(Clock(), 0);
  const double before = engine().time().time;
  Step(20);
  // Compared exactly, since at scale 0 twenty steps must add nothing at all.
  EXPECT_EQ(engine().time().time, before) << "game time stands still";
  Press("P");
  Step(30);
  EXPECT_EQ(Clock(), 1);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(GamePopup::Top(), nullptr);
  EXPECT_EQ(SceneName(), "Level 4");
}

TEST_F(PanelPauseTest, EachButtonLeavesThePanelWithTheClockRunning) {
  struct Case {
    const char* button;
    const char* scene;  // the scene playing afterwards
    bool reloaded;      // that scene was loaded afresh
  };
  for (const Case& c : {Case{"ButtonResume", "Level 4", false}, Case{"ButtonReplay", "Level 4", true},
                        Case{"ButtonHome", "LoadingGame", true}}) {
    PanelPause& panel = Paused();
    // The reference turns null when its object is destroyed. That tells a replayed "Level 4" from
    // the one that merely ran on, which the scene's name cannot.
    const pf::Ref<pf::GameObject> marker(world().Find("Marker"));
    TapChild(panel.gameObject(), c.button);
    // The clock is checked before the waiting steps, so it must run again as soon as the button is
    // tapped.
    EXPECT_EQ(Clock(), 1) << c.button;
    Step(30);
    EXPECT_EQ(SceneName(), c.scene) << c.button;
    EXPECT_EQ(marker.Get() == nullptr, c.reloaded) << c.button;
    EXPECT_FALSE(panel.gameObject().activeSelf()) << c.button;
    EXPECT_EQ(GamePopup::Top(), nullptr) << c.button;
    ui_->ClearPopup();
  }
}

TEST_F(PanelPauseTest, EscapeResumesLikeTheButton) {
  PanelPause& panel = Paused();
  Press("Escape");
  Step(30);
  EXPECT_EQ(Clock(), 1);
  EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(PanelPauseTest, PDoesNothingOffALevelOrOverAnotherPopup) {
  PlayLevel(4);  // no hero: not a level being played
  Press("P");
  EXPECT_FALSE(Showing("PanelPause"));
  // Now there is a hero, but another popup is open. P must neither open the panel over it nor stop
  // the clock.
  PlayLevel(5, true);
  Step(5);
  ui_->ShowPopup<PanelRestartGame>();
  Step(30);
  Press("P");
  EXPECT_FALSE(Showing("PanelPause"));
  EXPECT_EQ(Clock(), 1);
}

TEST_F(PanelPauseTest, APanelClearedByASceneChangeGivesTheClockBack) {
  Paused();
  // Clearing bypasses the panel's own buttons, so the clock has to be given back by the hiding
  // itself.
  ui_->ClearPopup();
  EXPECT_EQ(Clock(), 1);
}

}  // namespace
}  // namespace pinfall
