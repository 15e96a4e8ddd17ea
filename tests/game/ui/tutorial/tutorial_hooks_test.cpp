// Where the tutorials reach into the rest of the game: the hero leaves the taps to a
// tutorial of levels 0 to 2, and the top bar keeps the store shut during the lever
// lesson and takes the hand of levels 1 to 3 away when the player leaves or opens it.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/physics_pointer_raycaster.h"
#include "engine/render/camera.h"
#include "game/ui/game_popup.h"
#include "game/ui/tutorial/tutorial_control_lv1.h"
#include "game/ui/tutorial/tutorial_hand.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

class TutorialHooksTest : public test::LevelLoopTest {
 protected:
  // Plays level 1 as the game enters it, with a camera whose taps start off, the
  // controller `type` (none when empty) listed before the hero, and the hand.
  void PlayTutorialLevel(const std::string& type, const std::string& fields = "") {
    std::string objects = R"(
      {"id":"camera","name":"Main Camera","tag":"MainCamera",
       "components":[{"type":"Camera","size":6.4},{"type":"PhysicsPointerRaycaster","enabled":false}]},
      {"id":"target","name":"Target","position":[1,1],"components":[{"type":"BoxCollider2D","size":[1,1]}]},
      {"id":"hand","template":"Tutorial/TutorialHand"},)";
    if (!type.empty())
      objects += R"({"id":"tutorial","name":"Tutorial","components":[{"type":")" + type + R"(","tutorialHand":"hand")" +
                 fields + "}]},";
    objects += R"({"id":"hero","template":"Hero","position":[0,0]})";
    WriteScene("Level 1", objects);
    SaveLoadData::Data.CurrentLevel = 1;
    ResetBars();
    ASSERT_TRUE(LoadScene("Level 1"));
    Step();
  }
  bool Taps() { return pf::Camera::Main(world())->gameObject().GetComponent<pf::PhysicsPointerRaycaster>()->enabled(); }
  pf::GameObject& Hand() { return world().FindObjectOfType<TutorialHand>(true)->gameObject(); }
};

TEST_F(TutorialHooksTest, TheHeroSwitchesTapsOnUnlessATutorialOfLevelsZeroToTwoIsThere) {
  const struct {
    const char* type;
    const char* fields;
    bool taps;
  } cases[] = {
      {"", "", true},
      {"TutorialControlLv3", R"(,"SteeringWheelLv3":"target")", true},
      {"TutorialControlLv0", "", false},
      {"TutorialControlLv1", R"(,"SwitchLeverLv1":"target","HeroController":"hero")", false},
  };
  for (const auto& c : cases) {
    PlayTutorialLevel(c.type, c.fields);
    EXPECT_EQ(Taps(), c.taps) << (*c.type ? c.type : "no tutorial");
  }
}

TEST_F(TutorialHooksTest, TheStoreStaysShutWhileTheLeverLessonRuns) {
  PlayTutorialLevel("TutorialControlLv1", R"(,"SwitchLeverLv1":"target","HeroController":"hero")");
  Step();
  TutorialControlLv1& tutorial = *TutorialControlLv1::instance;
  ASSERT_TRUE(tutorial.isShowingTutorial);
  StopAllSound();
  ui_->PanelTop->ButtonPanelCharacter();
  EXPECT_EQ(GamePopup::Top(), nullptr);
  EXPECT_FALSE(ClickHeard());
  for (int step = 1; step <= 3; ++step) {
    tutorial.SetCount(step);
    StepSeconds(0.4);
  }
  ASSERT_FALSE(tutorial.isShowingTutorial);
  ui_->PanelTop->ButtonPanelCharacter();
  EXPECT_NE(GamePopup::Top(), nullptr);
}

enum class Press { Replay, Home, Store };

TEST_F(TutorialHooksTest, ReplayHomeAndTheStoreTakeTheHandOfLevelsOneToThreeAway) {
  const struct {
    const char* type;
    const char* fields;
    Press press;
  } cases[] = {
      {"TutorialControlLv1", R"(,"SwitchLeverLv1":"target","HeroController":"hero")", Press::Replay},
      {"TutorialControlLv1", R"(,"SwitchLeverLv1":"target","HeroController":"hero")", Press::Home},
      {"TutorialControlLv2", R"(,"ButtonSwitch1Lv2":"target")", Press::Replay},
      {"TutorialControlLv2", R"(,"ButtonSwitch1Lv2":"target")", Press::Home},
      {"TutorialControlLv2", R"(,"ButtonSwitch1Lv2":"target")", Press::Store},
      {"TutorialControlLv3", R"(,"SteeringWheelLv3":"target")", Press::Replay},
      {"TutorialControlLv3", R"(,"SteeringWheelLv3":"target")", Press::Home},
      {"TutorialControlLv3", R"(,"SteeringWheelLv3":"target")", Press::Store},
  };
  for (const auto& c : cases) {
    PlayTutorialLevel(c.type, c.fields);
    Step(2);
    GamePopup::currentPopups.clear();
    ASSERT_TRUE(Hand().activeSelf()) << c.type;
    PanelTop& top = *ui_->PanelTop;
    if (c.press == Press::Replay) top.ButtonRePlay();
    else if (c.press == Press::Home) top.ButtonHome();
    else top.ButtonPanelCharacter();
    // Checked within the frame: a scene change asked for by the press waits for its end.
    EXPECT_FALSE(Hand().activeSelf()) << c.type << " press " << static_cast<int>(c.press);
    Step();
  }
}

}  // namespace
}  // namespace pinfall
