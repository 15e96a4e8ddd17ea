/*
 * Drives the interface root through its popup life cycle, its move buttons, its offline overlay
 * and its level-end logging. The fixture supplies ui_ and a running headless engine, and the tests
 * step frames wherever a result takes time to settle. Popups are followed through shared state:
 * the manager's gamePopups list and currentPopup, and the static GamePopup::currentPopups stack.
 * The network test restarts the engine and so works with newly instantiated managers instead of
 * ui_.
 */
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "game/services/analytics_manager.h"
#include "game/ui/panel_lose.h"
#include "game/ui/panel_not_internet.h"
#include "game/ui/panel_updating.h"
#include "game/ui/panel_win.h"
#include "tests/engine/services/services_test_support.h"
#include "tests/game/ui/popup_test_support.h"

namespace pinfall {
namespace {

using UiManagerTest = test::PopupTest;

// Closing keeps the instance in gamePopups, so a second show must return the same pointer and
// leave the list at one entry.
TEST_F(UiManagerTest, APopupTypeIsCreatedOnceUnderThePopupParentAndReusedWithItsShowAnimation) {
  PanelNotInternet* first = ui_->ShowPopup<PanelNotInternet>({}, {}, false, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().parent(), &ui_->gamePopupParent->transform());
  EXPECT_EQ(ui_->currentPopup.Get(), first);
  first->ClosePopup();
  // Thirty frames are half a second, enough for the close to finish; the assertion below makes
  // sure the second show is a real reopening.
  Step(30);
  ASSERT_FALSE(ui_->HasShowPopup<PanelNotInternet>());

  PanelNotInternet* again = ui_->ShowPopup<PanelNotInternet>({}, {}, false, true);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(ui_->HasShowPopup<PanelNotInternet>());
  EXPECT_EQ(again->animatorController->currentState(), "Show");
  // Holds only because no frame runs after the show; a Step before this line would advance the
  // animation past zero.
  EXPECT_EQ(again->animatorController->stateTime(), 0.0f);
  EXPECT_EQ(ui_->gamePopups.size(), 1u);
}

TEST_F(UiManagerTest, ThePopupIsDrawnAboveTheDimmerAboveEverythingElse) {
  GamePopup& older = MakePopup("Older", false);
  Show(older);
  PanelUpdating* popup = ui_->ShowPopup<PanelUpdating>();
  ASSERT_NE(popup, nullptr);
  const pf::Transform& parent = *popup->transform().parent();
  // Later siblings draw over earlier ones: with five children the popup sits at index 4 and the
  // dimmer at 3.
  EXPECT_EQ(popup->transform().GetSiblingIndex(), parent.childCount() - 1);
  EXPECT_EQ(ui_->SuperImage()->transform().GetSiblingIndex(), parent.childCount() - 2);
  EXPECT_TRUE(DimmerShown());
  EXPECT_FALSE(Active(older)) << "hide-last-popup is the default";
}

TEST_F(UiManagerTest, HasShowPopupOfATypeNeverShownIsFalseAndCreatesNothing) {
  EXPECT_FALSE(ui_->HasShowPopup<PanelUpdating>());
  EXPECT_TRUE(ui_->gamePopups.empty());
  // Loading already adds an entry to gamePopups, so the list counts popups that exist, not popups
  // on screen.
  ui_->LoadPopup<PanelUpdating>();
  EXPECT_FALSE(ui_->HasShowPopup<PanelUpdating>()) << "loaded, but not shown";
  EXPECT_EQ(ui_->gamePopups.size(), 1u);
  PanelNotInternet* made = ui_->GetPopup<PanelNotInternet>();
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->gameObject().activeSelf()) << "a popup made but not shown stays out of sight";
  EXPECT_TRUE(GamePopup::currentPopups.empty());
}

TEST_F(UiManagerTest, ClearPopupHidesTheDimmerAndEveryPopup) {
  GamePopup& a = MakePopup("A", false);
  Show(a);
  ui_->ShowPopup<PanelNotInternet>({}, {}, false, true);
  ui_->ClearPopup();
  EXPECT_FALSE(DimmerShown());
  EXPECT_FALSE(Active(a));
  EXPECT_FALSE(ui_->HasShowPopup<PanelNotInternet>());
  EXPECT_TRUE(GamePopup::currentPopups.empty());
  EXPECT_FALSE(ui_->currentPopup);
}

TEST_F(UiManagerTest, MoveButtonsReachTheStoredActionsAndNothingBeforeThereAreAny) {
  ui_->OnClickMove(true);  // no hero yet: nothing happens
  ui_->OnClickStop();
  // The stored actions hold this vector by reference, so it has to outlive the clicks below.
  std::vector<std::string> calls;
  ui_->OnSetEvent([&](bool right) { calls.push_back(right ? "right" : "left"); }, [&] { calls.push_back("stop"); });
  ui_->OnClickMove(true);
  ui_->OnClickMove(false);
  ui_->OnClickStop();
  EXPECT_EQ(calls, (std::vector<std::string>{"right", "left", "stop"}));
}

TEST_F(UiManagerTest, ASecondInterfaceRootDestroysItselfAndKeepsTheFirst) {
  UiManager* first = ui_;
  Instantiate("UiManager");
  // The duplicate needs a frame to remove itself before the managers are counted.
  Step();
  EXPECT_EQ(UiManager::Instance.Get(), first);
  EXPECT_EQ(world().FindObjectsOfType<UiManager>().size(), 1u);
  EXPECT_FALSE(first->_noInternet->activeSelf()) << "connected: no overlay";
}

TEST_F(UiManagerTest, WithoutNetworkTheReturnShowsTheOverlayAndRefreshKeepsItUntilOnline) {
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the restarted engine runs.
  std::ofstream(dataDir() / "config.json") << R"({ "device": { "networkReachable": false } })";
  Restart();
  // Restart destroyed the world that ui_ pointed into, so the test goes through Instance from here
  // on.
  UiManager* first = UiManager::Instance.Get();
  ASSERT_EQ(first, nullptr) << "the restart began without an interface";
  first = Instantiate("UiManager")->GetComponent<UiManager>();
  Instantiate("UiManager");  // the loading scene visited again
  Step();
  EXPECT_TRUE(first->_noInternet->activeSelf());
  first->OnClickRefresh();
  EXPECT_TRUE(first->_noInternet->activeSelf()) << "still offline";

  std::ofstream(dataDir() / "config.json") << R"({ "device": { "networkReachable": true } })";
  Restart();
  UiManager* online = Instantiate("UiManager")->GetComponent<UiManager>();
  // Raises the overlay first, so that its absence afterwards is the work of OnClickRefresh and not
  // just the starting state.
  online->OnShowErrorConnection(true);
  online->OnClickRefresh();
  EXPECT_FALSE(online->_noInternet->activeSelf());
}

TEST_F(UiManagerTest, ShowingTheWinOrLosePanelLogsTheLevelEnd) {
  world().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
  StepSeconds(0.5);  // the analytics service answers its check
  // The level number is logged as text, so 6 is expected as "6" in both events below.
  SaveLoadData::Data.CurrentLevel = 6;
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  ui_->ShowPopup<PanelWin>();
  ui_->ClearPopup();
  ui_->ShowPopup<PanelLose>();
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  Step();
  const std::vector<pf::test::LoggedEvent> ends = pf::test::AnalyticsNamed(dataDir(), "level_end");
  // Stops the test here on a wrong count, since both entries are indexed below.
  ASSERT_EQ(ends.size(), 2u);
  const pf::test::Params win{{"level", std::string("6")}, {"success", std::string("True")}};
  const pf::test::Params lose{{"level", std::string("6")}, {"success", std::string("False")}};
  EXPECT_EQ(ends[0].params, win);
  EXPECT_EQ(ends[1].params, lose);
}

TEST_F(UiManagerTest, APopupWithoutATemplateIsLoggedAndShowsNothing) {
  // The capture still receives lines while stderr output is off, so the expected error can be
  // checked without cluttering the test output.
  pf::LogCapture log;
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  EXPECT_EQ(ui_->ShowPopupNamed("PanelThatIsNot", {}, {}, true, true), nullptr);
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  EXPECT_TRUE(log.Contains("PanelThatIsNot"));
  EXPECT_TRUE(GamePopup::currentPopups.empty());
}

}  // namespace
}  // namespace pinfall
