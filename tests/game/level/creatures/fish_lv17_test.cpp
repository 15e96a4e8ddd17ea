// FishLv17 and its zone: whatever enters the zone calls the fish up beneath it at the
// fish's own height, and the fish swallows it whole, once.
#include "game/level/creatures/fish_lv17.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/world.h"
#include "game/level/creatures/box_check_fish_lv17.h"
#include "game/ui/ui_manager.h"
#include "tests/game/level/creatures/creature_test_world.h"

namespace pinfall {
namespace {

class FishTest : public test::CreatureTestWorld {
 protected:
  /// The shipped pond at `at`: its zone spans 3 units across and 1.2 up from there, and
  /// the fish waits hidden 0.2 above it.
  void Pond(pf::Vec2 at) {
    pf::GameObject* pond = Instantiate("Creatures/FishLv17");
    ASSERT_NE(pond, nullptr);
    pond->transform().SetPosition(at);
    Step();
  }
  pf::GameObject& RockBall(pf::Vec2 at) {
    pf::GameObject& rock = world().CreateObject("RockBall");
    rock.SetTag("RockBall");
    rock.transform().SetPosition(at);
    rock.AddComponent<pf::Rigidbody2D>();
    rock.AddComponent<pf::CircleCollider2D>().SetRadius(0.2f);
    return rock;
  }
};

TEST_F(FishTest, ARockBallFallingIntoTheZoneCallsTheFishToItsXAndIsSwallowed) {
  Pond({1, -1});
  pf::GameObject& fish = *world().FindObjectOfType<BoxCheckFishLv17>()->Fish.Get();
  const float fishY = fish.transform().position().y;
  ASSERT_FALSE(fish.activeSelf()) << "hidden until called";

  pf::GameObject& rock = RockBall({1.7f, 1.5f});
  StepSeconds(1.5);
  EXPECT_TRUE(fish.activeSelf());
  EXPECT_NEAR(fish.transform().position().x, 1.7f, 1e-4f);
  EXPECT_FLOAT_EQ(fish.transform().position().y, fishY);
  EXPECT_FALSE(rock.activeSelf());
  EXPECT_EQ(rock.transform().parent(), &fish.transform());
  EXPECT_FALSE(fish.GetComponent<pf::BoxCollider2D>()->enabled()) << "it swallows once";
}

TEST_F(FishTest, TheHeroWalkingIntoTheZoneIsSwallowedWholeAndTheLevelIsLost) {
  ASSERT_NE(Instantiate("UiManager"), nullptr);
  Floor();
  Pond({0, 0});
  pf::GameObject& fish = *world().FindObjectOfType<BoxCheckFishLv17>()->Fish.Get();
  HeroController& hero = MakeHero({-3, 0});
  Step();
  hero.OnControllMove(true);
  StepSeconds(2.0);
  pf::GameObject& heroObject = hero.gameObject();
  EXPECT_TRUE(fish.activeSelf());
  EXPECT_FALSE(heroObject.activeSelf()) << "the whole hero, not just the part that touched";
  EXPECT_EQ(heroObject.transform().parent(), &fish.transform());
  // The fish came up just ahead of where the hero entered, at the zone's left end.
  EXPECT_NEAR(fish.transform().position().x, -1.5f, 0.4f);
  EXPECT_TRUE(hero.IsDie());
  // The pause before the panel runs on the fish: the hero's own object is dark.
  EXPECT_FALSE(UiManager::Instance->HasShowPopupNamed("PanelLose"));
  StepSeconds(3.2);
  EXPECT_TRUE(UiManager::Instance->HasShowPopupNamed("PanelLose"));
}

}  // namespace
}  // namespace pinfall
