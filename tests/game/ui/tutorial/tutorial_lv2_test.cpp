// TutorialLv2: the hint goes as soon as anything reaches it, and only then.
#include "game/ui/tutorial/tutorial_lv2.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Needs nothing beyond the headless engine fixture, so each test builds its own scene.
class TutorialLv2Test : public test::GameTestEngine {};

TEST_F(TutorialLv2Test, TheShippedHintGoesWhenSomethingFallsIntoIt) {
  ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
    {"id":"hint","template":"Tutorial/HintLv2","position":[0,0]},
    {"id":"ball","name":"Ball","position":[0,3],
     "components":[{"type":"Rigidbody2D","bodyType":"Dynamic"},{"type":"CircleCollider2D","radius":0.2}]}]})"));
  // The scene entry gives the hint no name, so it is looked up by the template's name instead of
  // the id "hint".
  pf::GameObject* hint = world().Find("HintLv2");
  ASSERT_NE(hint, nullptr);
  StepSeconds(0.3);
  EXPECT_TRUE(hint->activeSelf()) << "still on its way";
  StepSeconds(1.0);
  // Checked 1.3 s after loading; the pointer is still readable because the hint is deactivated,
  // not destroyed.
  EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
}  // namespace pinfall
