// The shipped levels 0 to 4 taught the way a new player meets them: each test plays its
// level with taps and the move keys and checks that every lesson step is reached through
// the level's own wiring (the tap zone, the trigger zones, the lever, the switch, the
// spring button) and that the lesson ends with the level won.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/input/replay_player.h"
#include "engine/input/replay_script.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/ui/tutorial/tutorial_control_lv0.h"
#include "game/ui/tutorial/tutorial_control_lv1.h"
#include "game/ui/tutorial/tutorial_control_lv2.h"
#include "game/ui/tutorial/tutorial_control_lv3.h"
#include "game/ui/tutorial/tutorial_control_lv4.h"
#include "game/ui/tutorial/tutorial_hand.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Tests load a shipped scene, feed it pointer and key events, and step the headless engine between
// looks at the lesson's count, the hands and the hero. Object is the shared lookup: Tap aims
// through it, and the tests read hands, lever and plank with it. Tap and Key step a frame after
// each event they push, so a check right after them sees its effect. A key pushed by Hold gets no
// key-up until Release, so the waits after Hold are walking time. Waits add up within a test, so
// changing one shifts the later checks.
class TutorialLevelsTest : public test::GameTestEngine {
 protected:
  // The level's object named `name`, shown or not.
  pf::GameObject& Object(const std::string& name) {
    // The callback returns true only while nothing has been found, which asks the walk to end at
    // the first match.
    pf::GameObject* found = nullptr;
    world().ForEachObject([&](pf::GameObject& o) {
      if (o.name() == name) found = &o;
      return found == nullptr;
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Presses and lifts a finger on `name`'s position, as the player taps it.
  void Tap(const std::string& name) {
    // Pointer events carry screen positions, so the world position goes through the main camera.
    // It is computed once: the lift lands where the press did even if the object moves in between.
    const pf::Vec2 at = pf::Camera::Main(world())->WorldToScreen(Object(name).transform().position());
    pf::Input::Of(engine()).Push({pf::InputEventType::PointerDown, at, {}});
    // A frame between press and lift makes them arrive in separate frames, as a real tap does.
    Step();
    pf::Input::Of(engine()).Push({pf::InputEventType::PointerUp, at, {}});
    Step();
  }
  void Key(pf::InputEventType type, const char* key) {
    pf::InputEvent event;
    event.type = type;
    event.key = key;
    pf::Input::Of(engine()).Push(event);
    Step();
  }
  void Hold(const char* key) { Key(pf::InputEventType::KeyDown, key); }
  void Release(const char* key) { Key(pf::InputEventType::KeyUp, key); }
  HeroController& Hero() { return *HeroController::Instance; }
  bool MainHandShown() { return Object("TutorialHand").activeSelf(); }
};

TEST_F(TutorialLevelsTest, Level0TeachesTurningLeftForTheCoinsAndRightForTheChest) {
  ASSERT_TRUE(LoadScene("Level 0"));
  StepSeconds(2.7);
  TutorialControlLv0& tutorial = *TutorialControlLv0::instance;
  ASSERT_TRUE(MainHandShown());
  pf::GameObject& moveHand = Object("MoveHand");
  EXPECT_FALSE(moveHand.activeSelf()) << "the move-button hand waits for the swipe lesson";

  Tap("TapHeroLv0");
  EXPECT_EQ(tutorial.Count, 1);
  EXPECT_TRUE(moveHand.activeSelf());
  // The two move buttons lie on either side of x = 0, so the sign of the hand's x tells which one
  // it is over.
  StepSeconds(0.6);
  EXPECT_LT(moveHand.transform().position().x, 0.0f) << "over the left button";

  // The key press alone brings the count to 2, within the single frame Key steps; 3 needs the walk
  // that follows.
  Hold("A");
  EXPECT_EQ(tutorial.Count, 2);
  StepSeconds(2.0);
  EXPECT_EQ(tutorial.Count, 3) << "the coins are reached";
  // A is let go before D is pressed, so the two directions are never held together.
  Release("A");
  EXPECT_GE(SaveLoadData::Data.Coin, 30);
  StepSeconds(0.6);
  EXPECT_GT(moveHand.transform().position().x, 0.0f) << "back over the right button";

  Hold("D");
  EXPECT_EQ(tutorial.Count, 4);
  StepSeconds(5.0);
  EXPECT_FALSE(tutorial.isShowingTutorial);
  EXPECT_FALSE(moveHand.activeSelf());
  EXPECT_TRUE(Hero().IsWin());
}

TEST_F(TutorialLevelsTest, Level1WalksTheHeroToTheGateAndTeachesTheLever) {
  ASSERT_TRUE(LoadScene("Level 1"));
  // The collider is read before any frame is stepped and again after the walk; the pair shows that
  // it is the lesson that switches the lever on.
  pf::GameObject& lever = Object("SwitchLeverLv1");
  EXPECT_FALSE(lever.GetComponent<pf::BoxCollider2D>()->enabled()) << "the lever waits for its lesson";
  StepSeconds(2.6);
  TutorialControlLv1& tutorial = *TutorialControlLv1::instance;
  EXPECT_EQ(tutorial.Count, 1) << "the hero reached the gate by himself";
  // No key has been pushed so far, so the walk and the stop are the level's own doing.
  EXPECT_FALSE(Hero().IsRun);
  EXPECT_LT(Hero().transform().position().x, 0.6f);
  EXPECT_TRUE(lever.GetComponent<pf::BoxCollider2D>()->enabled());
  EXPECT_TRUE(MainHandShown());
  EXPECT_EQ(Object("TutorialHand").transform().position(), lever.transform().position());

  Tap("SwitchLeverLv1");
  StepSeconds(2.3);
  EXPECT_EQ(tutorial.Count, 2) << "the lever is thrown";

  Hold("D");
  StepSeconds(3.0);
  EXPECT_FALSE(tutorial.isShowingTutorial);
  EXPECT_TRUE(Hero().IsWin());
}

TEST_F(TutorialLevelsTest, Level2PointsAtTheSwitchAndTheHintGoesAsTheHeroCrosses) {
  ASSERT_TRUE(LoadScene("Level 2"));
  Step();
  TutorialControlLv2& tutorial = *TutorialControlLv2::instance;
  EXPECT_TRUE(MainHandShown());
  EXPECT_EQ(Object("TutorialHand").transform().position(), Object("ButtonSwitch1Lv2").transform().position());
  pf::GameObject& hint = Object("HintLv2");

  Tap("ButtonSwitch1Lv2");
  StepSeconds(1.2);
  // This lesson has a single step: count 1 already ends it. The hint outlives the lesson and goes
  // only during the walk below.
  EXPECT_EQ(tutorial.Count, 1);
  EXPECT_FALSE(tutorial.isShowingTutorial);
  EXPECT_TRUE(hint.activeSelf());

  Hold("A");
  StepSeconds(4.5);
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_TRUE(Hero().IsWin());
}

TEST_F(TutorialLevelsTest, Level3CirclesTheWheelUntilTheRecordedSolutionHasTurnedItAllTheWayRound) {
  ASSERT_TRUE(LoadScene("Level 3"));
  Step(2);
  TutorialControlLv3& tutorial = *TutorialControlLv3::instance;
  ASSERT_TRUE(tutorial.isShowingTutorial);
  ASSERT_TRUE(MainHandShown());
  const pf::Vec2 wheel = Object("SteeringWheelLv3").transform().position();
  StepSeconds(1.0);
  // A bound instead of equality, because a circling hand keeps off the wheel's centre.
  EXPECT_LT(pf::Vec2::Distance(Object("TutorialHand").transform().position(), wheel), 1.0f) << "circling the wheel";
  // The handler is called directly, with a full turn and the flag for the other direction, so this
  // case needs no wheel gesture.
  tutorial.OnWheelTurned(1.0f, false);
  Step();
  EXPECT_TRUE(tutorial.isShowingTutorial) << "a full turn the other way lowers nothing and teaches nothing";

  pf::ReplayLoadResult solution = pf::LoadReplay(std::string(PINFALL_SOURCE_ASSETS) + "/solutions/Level 3.jsonl");
  ASSERT_TRUE(solution.ok);
  // The script is moved into the player, so solution must not be read after this. From here the
  // recording supplies the input, and the checks fall 1.0 s, 2.8 s and 7.8 s after it is set.
  pf::Input::Of(engine()).SetReplay(std::make_unique<pf::ReplayPlayer>(std::move(solution.script)));
  StepSeconds(1.0);
  EXPECT_TRUE(tutorial.isShowingTutorial) << "part of a turn is not yet the lesson learnt";
  StepSeconds(1.8);
  EXPECT_FALSE(tutorial.isShowingTutorial) << "the wheel has gone all the way round";
  EXPECT_FALSE(MainHandShown());
  EXPECT_NEAR(Object("Plank").transform().position().y, 0.45f, 0.01f) << "the plank bridges the lava";
  StepSeconds(5.0);
  EXPECT_TRUE(Hero().IsWin());
}

TEST_F(TutorialLevelsTest, Level4TapsTheSpringButtonAndTheSpringThrowsTheHeroOntoTheChest) {
  ASSERT_TRUE(LoadScene("Level 4"));
  StepSeconds(0.5);
  TutorialControlLv4& tutorial = *world().FindObjectOfType<TutorialControlLv4>();
  pf::GameObject& hand = Object("TutorialHand");
  EXPECT_TRUE(tutorial.isShowingTutorial);
  EXPECT_EQ(tutorial.Count, 0);
  EXPECT_TRUE(hand.activeSelf());
  EXPECT_EQ(hand.transform().position(), Object("ButtonSpring").transform().position());
  HeroController& hero = *HeroController::Instance;
  // Kept from before the tap, because the throw is measured against it: from x = 3 the hero would
  // have to get below x = 1.
  const float start = hero.transform().position().x;

  Tap("ButtonSpring");
  // Only the two frames of Tap have passed, so these checks catch the hero just after the throw,
  // still in the air.
  EXPECT_EQ(tutorial.Count, 1);
  EXPECT_TRUE(hero.IsJump) << "thrown by the spring";
  EXPECT_LT(hero.heroRigidbody->velocity().x, 0.0f) << "to the left";
  StepSeconds(1.0);
  EXPECT_FALSE(tutorial.isShowingTutorial);
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_LT(hero.transform().position().x, start - 2.0f) << "over the lava pit";
  StepSeconds(2.0);
  EXPECT_TRUE(hero.IsWin());
  EXPECT_FALSE(hero.IsDie());
}

}  // namespace
}  // namespace pinfall
