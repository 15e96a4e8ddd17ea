// The spring lesson of level 4 played as its recorded solution does: the hand taps the
// spring button until the player does, the spring throws the hero over the lava pit onto
// the chest, and the lesson ends with the level won.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/ui/tutorial/tutorial_control_lv4.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class TutorialLevel4Test : public test::GameTestEngine {
 protected:
  pf::GameObject& Object(const std::string& name) {
    pf::GameObject* found = nullptr;
    world().ForEachObject([&](pf::GameObject& o) {
      if (o.name() == name) found = &o;
      return found == nullptr;
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  void Tap(const std::string& name) {
    const pf::Vec2 at = pf::Camera::Main(world())->WorldToScreen(Object(name).transform().position());
    pf::Input::Of(engine()).Push({pf::InputEventType::PointerDown, at, {}});
    Step();
    pf::Input::Of(engine()).Push({pf::InputEventType::PointerUp, at, {}});
    Step();
  }
};

TEST_F(TutorialLevel4Test, TheHandTapsTheSpringButtonAndTheSpringThrowsTheHeroOntoTheChest) {
  ASSERT_TRUE(LoadScene("Level 4"));
  StepSeconds(0.5);
  TutorialControlLv4& tutorial = *world().FindObjectOfType<TutorialControlLv4>();
  pf::GameObject& hand = Object("TutorialHand");
  EXPECT_TRUE(tutorial.isShowingTutorial);
  EXPECT_EQ(tutorial.Count, 0);
  EXPECT_TRUE(hand.activeSelf());
  EXPECT_EQ(hand.transform().position(), Object("ButtonSpring").transform().position());
  HeroController& hero = *HeroController::Instance;
  const float start = hero.transform().position().x;

  Tap("ButtonSpring");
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
