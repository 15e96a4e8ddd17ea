/*
 * Checks the level list in two respects: how its buttons look for a given save record, and what
 * choosing one does. OpenList writes the record and the test-mode flag before it shows the popup,
 * because the list takes its buttons' states from them as it opens. Most choices go through
 * pointer input at the button's place on the screen, so a blocked or misplaced button fails as
 * well. Only levels given a scene file by AddLevels can be entered, which is why the tests that
 * load a level add it first.
 */
#include "game/ui/button_test_lv.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "game/services/api.h"
#include "game/ui/panel_home.h"
#include "game/ui/scroll_view_test.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

// The shipped level list, opened over the home screen, its buttons tapped on the screen.
class ButtonTestLvTest : public test::LevelLoopTest {
 protected:
  ScrollViewTest& OpenList(int currentLevel, int levelMax, bool testMode) {
    SaveLoadData::Data.CurrentLevel = currentLevel;
    SaveLoadData::Data.CurrentLevelMax = levelMax;
    API::Instance().Data.IsModeTest = testMode;
    ScrollViewTest* list = ui_->ShowPopup<ScrollViewTest>({}, {}, false, true);
    EXPECT_NE(list, nullptr);
    StepSeconds(1.5);  // the pager glides to its page
    return *list;
  }
  // Buttons are found by object name, which is the level counted from zero; the label shows one
  // more, so the object "3" reads "4".
  static ButtonTestLv& Button(ScrollViewTest& list, int level) {
    pf::GameObject* object = Child(list.gameObject(), std::to_string(level));
    EXPECT_NE(object, nullptr) << level;
    return *object->GetComponent<ButtonTestLv>();
  }
  static bool Locked(ButtonTestLv& button) { return button.IconLock->activeSelf(); }
  static std::string Background(ButtonTestLv& button) { return button.gameObject().GetComponent<pf::Image>()->sprite; }
};

TEST_F(ButtonTestLvTest, LevelsUpToTheHighestReachedAreOpenAndTheRestLocked) {
  ScrollViewTest& list = OpenList(5, 5, false);
  for (int level = 0; level <= 150; ++level) {
    ButtonTestLv& button = Button(list, level);
    EXPECT_EQ(button.Level, level);
    EXPECT_EQ(button.TxtLevel->text, std::to_string(level + 1));
    EXPECT_EQ(Locked(button), level > 5) << level;
    // The current level wins over the open look. With 5 as both current and highest, level 4 gets
    // the active background, 5 the selected one and 6 the locked one.
    const std::string expected = level == 5  ? list.BgButtonSelect
                                 : level < 5 ? list.BgButtonActive
                                             : list.BgButtonNonActive;
    EXPECT_EQ(Background(button), expected) << level;
  }
  // The loop compares against the list's own names, so it would still pass if two of them were the
  // same picture.
  EXPECT_NE(list.BgButtonActive, list.BgButtonNonActive) << "a locked level must look different";
}

TEST_F(ButtonTestLvTest, ALockedLevelDoesNothingNotEvenClick) {
  ScrollViewTest& list = OpenList(0, 5, false);
  // Silences whatever opening the list may have started, so that ClickHeard() answers for the tap
  // alone.
  StopAllSound();
  Tap(Button(list, 6).gameObject());
  EXPECT_FALSE(ClickHeard());
  EXPECT_TRUE(list.gameObject().activeSelf());
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 0);
  EXPECT_TRUE(PendingScene().empty());
}

TEST_F(ButtonTestLvTest, AnOpenLevelSavesItClosesEveryPopupAndLoadsIt) {
  AddLevels({3});
  SaveLoadData::Data.CurrentLevel = 5;
  ui_->ShowPopup<PanelHome>();  // first run: goes into level 5, which has no scene here
  Step(3);
  // The first showing went on into the game; this second one leaves the home panel open, so there
  // is a popup beneath the list to be closed too.
  PanelHome* home = ui_->ShowPopup<PanelHome>();
  Step();
  ScrollViewTest& list = OpenList(5, 5, false);
  StopAllSound();
  PressAt(Button(list, 3).gameObject());
  Release(Button(list, 3).gameObject());
  EXPECT_TRUE(ClickHeard());
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 3);
  EXPECT_EQ(SaveLoadData::Data.CurrentLevelMax, 5) << "choosing a level never changes the highest reached";
  EXPECT_EQ(Saved().CurrentLevel, 3);
  EXPECT_FALSE(list.gameObject().activeSelf());
  EXPECT_FALSE(home->gameObject().activeSelf());
  EXPECT_TRUE(GamePopup::currentPopups.empty());
  Step();
  EXPECT_EQ(SceneName(), "Level 3");
}

TEST_F(ButtonTestLvTest, TestModeOpensEveryLevelUpToTheLast) {
  AddLevels({150});
  // The highest level reached is 0, so without test mode the buttons from level 1 on would be
  // locked.
  ScrollViewTest& list = OpenList(0, 0, true);
  for (int level = 0; level <= 150; ++level) {
    ButtonTestLv& button = Button(list, level);
    EXPECT_FALSE(Locked(button)) << level;
    EXPECT_EQ(Background(button), level == 0 ? list.BgButtonSelect : list.BgButtonActive) << level;
  }
  // Calls the handler directly: the list opened at level 0, and a tap would need button 150 to be
  // in view.
  Button(list, 150).ButtonSelectlv();
  Step();
  EXPECT_EQ(SceneName(), "Level 150");
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 150);
}

TEST_F(ButtonTestLvTest, TheListIsRebuiltFromTheRecordEachTimeItOpens) {
  ScrollViewTest& list = OpenList(2, 2, false);
  EXPECT_TRUE(Locked(Button(list, 3)));
  // Closes the list so that the next OpenList really opens it again; level 3, locked before, must
  // now be the selected one.
  ui_->ClearPopup();
  ScrollViewTest& again = OpenList(3, 3, false);
  EXPECT_FALSE(Locked(Button(again, 3)));
  EXPECT_EQ(Background(Button(again, 3)), again.BgButtonSelect);
  EXPECT_EQ(Background(Button(again, 2)), again.BgButtonActive);
}

}  // namespace
}  // namespace pinfall
