// TutorialLv0: the once-per-install tutorial events and their marker, and the hand that
// slides between the move buttons.
#include "game/ui/tutorial/tutorial_lv0.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "tests/game/services/game_services_fixture.h"

namespace pinfall {
namespace {

// A TutorialLv0 component built in code is run against the fixture's services and preferences.
// Visit makes and wires the objects, then steps a frame to start the component; the report tests
// read events, tokens and the marker afterwards, and the slide test calls the step methods itself.
// Services must be readied before Visit to hear the events, and again after Restart.
class TutorialLv0Test : public test::GameServicesTest {
 protected:
  TutorialLv0Test() { engine().AddSystem(std::make_unique<pf::TweenManager>(engine())); }

  // A visit of level 0: the hand and its two buttons made in code, started by one frame.
  TutorialLv0& Visit() {
    pf::GameObject& hand = world().CreateObject("Hand");
    pf::GameObject& left = world().CreateObject("Left");
    pf::GameObject& right = world().CreateObject("Right");
    left.transform().SetPosition({-2, -4});
    right.transform().SetPosition({2, -4});
    TutorialLv0& tutorial = world().CreateObject("TutorialLv0").AddComponent<TutorialLv0>();
    // The fields are set before the first frame, since the start already places the hand on the
    // right button.
    tutorial._hand = &hand;
    tutorial._btnLeft = &left;
    tutorial._btnRight = &right;
    Step();
    return tutorial;
  }
  std::size_t TutorialEvents() { return EventsNamed("Tuto_Completed").size(); }
  int Marker() { return engine().prefs().GetInt(TutorialLv0::kTutorialKey); }
};

TEST_F(TutorialLv0Test, TheFirstStartOnAnInstallReportsItOnceToBothServices) {
  ReadyAnalytics();
  Attribution();
  Visit();
  EXPECT_EQ(Marker(), 1);
  EXPECT_EQ(TutorialEvents(), 1u);
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"tuto01"}));
  Visit();
  Restart();
  // Both services listen again in the second run, so a missing second event is due to the stored
  // marker.
  ReadyAnalytics();
  Attribution();
  Visit();
  EXPECT_EQ(TutorialEvents(), 1u) << "neither another visit nor another run sends it again";
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"tuto01"}));
}

TEST_F(TutorialLv0Test, AnInstallWhoseFirstEventsWereLostNeverSendsThem) {
  Visit();  // no service is there to hear it
  // The marker is set even though nothing was heard, which is why the later run stays silent.
  EXPECT_EQ(Marker(), 1);
  Restart();
  ReadyAnalytics();
  Attribution();
  Visit();
  EXPECT_EQ(TutorialEvents(), 0u);
  EXPECT_TRUE(Tokens().empty());
}

TEST_F(TutorialLv0Test, TheHandWaitsOnTheRightButtonSlidesToTheLeftAndBackThenGoes) {
  TutorialLv0& tutorial = Visit();
  pf::Transform& hand = tutorial._hand->transform();
  EXPECT_EQ(hand.position(), (pf::Vec2{2, -4}));
  tutorial.OnStep2();
  StepSeconds(0.25);
  // Half of the 0.5 s slide gives 1 - 0.5 * 0.5 = 0.75 of the 4 units, so x is near 2 - 3 = -1.
  EXPECT_NEAR(hand.position().x, 2 - 4 * 0.75f, 0.1f) << "eased out: three quarters of the way at half time";
  StepSeconds(0.3);
  EXPECT_EQ(hand.position(), (pf::Vec2{-2, -4}));

  tutorial.OnStep2();
  StepSeconds(0.1);
  tutorial.OnStep3();  // turned back before the slide is over
  // Longer than a whole slide, so the position read next is final.
  StepSeconds(0.6);
  EXPECT_EQ(hand.position(), (pf::Vec2{2, -4})) << "the last slide wins";

  tutorial.OnComplete();
  EXPECT_FALSE(tutorial._hand->activeSelf());
}

}  // namespace
}  // namespace pinfall
