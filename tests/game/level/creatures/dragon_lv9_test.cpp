// DragonLv9: in or out from the start and on command (slides, its box, the idle pose),
// marks honoured inside a moved den, the attack on a hero that comes near, and ground in
// its box holding the attack back until the ground goes.
#include "game/level/creatures/dragon_lv9.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/world.h"
#include "tests/game/level/creatures/creature_test_world.h"

namespace pinfall {
namespace {

// A floor whose top is at y = 0 and a small ground pin that sits inside the box of a
// dragon out of a den at kDenOnFloor, clear of a hero standing at x = -0.5.
constexpr const char* kFloor = R"({"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground",
  "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]},)";
constexpr const char* kPin = R"({"id": "pin", "name": "Pin", "tag": "Ground", "layer": "Ground",
  "position": [0.3, 0.3], "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2]}]},)";
// Out, the dragon's box then spans x -0.7..0.5 and y 0.1..0.9, just above the floor.
constexpr pf::Vec2 kDenOnFloor{-1.5f, 0.5f};

class DragonTest : public test::CreatureTestWorld {
 protected:
  /// A level with the shipped den at `den`, the dragon's fields overridden by `fields`,
  /// and the objects of `more` (each followed by a comma) before it.
  DragonLv9& LoadDragon(pf::Vec2 den, const std::string& fields, const std::string& more = "") {
    EXPECT_TRUE(LoadSceneText(
        "Level T", pf::Str(R"({"scene": "Level T", "objects": [)", more,
                           R"({"id": "den", "template": "Creatures/DragonLv9", "position": [)", den.x, ", ", den.y,
                           R"(], "override": {"Dragon": {"DragonLv9": {)", fields, "}}}}]}")));
    Step();
    return *world().FindObjectOfType<DragonLv9>();
  }
  static bool BoxOn(DragonLv9& d) { return d.gameObject().GetComponent<pf::BoxCollider2D>()->enabled(); }
  static pf::Vec2 Mark(const pf::Ref<pf::Transform>& mark) { return mark->position(); }
};

TEST_F(DragonTest, ItStartsOutWithItsBoxOnOrInWithItsBoxOff) {
  for (bool out : {true, false}) {
    DragonLv9& dragon = LoadDragon({0, 0}, out ? R"("ActiveDragon": true)" : R"("ActiveDragon": false)");
    EXPECT_EQ(dragon.transform().position(), Mark(out ? dragon.PossOut : dragon.PossIn)) << out;
    EXPECT_EQ(BoxOn(dragon), out);
    EXPECT_EQ(Playing(dragon), "idle");
  }
}

// The den stands away from the origin, so marks read as the wrong space would miss.
TEST_F(DragonTest, CommandsSlideItBetweenItsMarksAndSwitchItsBox) {
  DragonLv9& dragon = LoadDragon({-3, 2}, R"("ActiveDragon": false)");
  const float slide = dragon.MoveTime + 0.05f;

  dragon.OnChangeOnDragon();
  StepSeconds(dragon.MoveTime / 2);
  dragon.OnChangeOnDragon();
  StepSeconds(slide);
  EXPECT_TRUE(dragon.ActiveDragon);
  EXPECT_TRUE(BoxOn(dragon));
  EXPECT_EQ(dragon.transform().position(), Mark(dragon.PossOut)) << "out twice is still out";

  dragon.OnChangeOnOffDragon();
  EXPECT_FALSE(dragon.ActiveDragon);
  EXPECT_FALSE(BoxOn(dragon));
  StepSeconds(slide);
  EXPECT_EQ(dragon.transform().position(), Mark(dragon.PossIn));
  EXPECT_EQ(Playing(dragon), "idle");

  dragon.OnChangeOnOffDragon();
  StepSeconds(slide);
  EXPECT_TRUE(dragon.ActiveDragon);
  EXPECT_EQ(dragon.transform().position(), Mark(dragon.PossOut));

  dragon.OnChangeOffDragon();
  StepSeconds(slide);
  EXPECT_FALSE(dragon.ActiveDragon);
  EXPECT_EQ(dragon.transform().position(), Mark(dragon.PossIn));
}

TEST_F(DragonTest, TheDragonAttacksTheHeroWhoWalksIntoItsBoxButDoesNotKillIt) {
  DragonLv9& dragon = LoadDragon(kDenOnFloor, R"("ActiveDragon": true)", kFloor);
  HeroController& hero = MakeHero({2.5f, 0}, true);
  Step();
  hero.OnControllMove(false);
  StepSeconds(0.5);
  EXPECT_EQ(Playing(dragon), "idle") << "not yet near";
  StepSeconds(2.0);
  EXPECT_EQ(Playing(dragon), "attack");
  EXPECT_FALSE(hero.IsDie()) << "only hazards placed with the dragon hurt";
}

TEST_F(DragonTest, GroundInItsBoxHoldsTheAttackUntilTheGroundGoesThenAHeroInsideIsAttacked) {
  DragonLv9& dragon =
      LoadDragon(kDenOnFloor, R"("ActiveDragon": true, "CheckGround": true)", std::string(kFloor) + kPin);
  HeroController& hero = MakeHero({-0.5f, 0});
  StepSeconds(0.5);
  EXPECT_TRUE(dragon.isGround);
  EXPECT_EQ(Playing(dragon), "idle") << "the hero stands in the box, but so does the ground";

  world().Find("Pin")->SetActive(false);
  StepSeconds(0.5);
  EXPECT_FALSE(dragon.isGround);
  EXPECT_EQ(Playing(dragon), "attack");
  EXPECT_TRUE(BoxOn(dragon));
  EXPECT_FALSE(hero.IsDie());
}

// Going in switches the box off, which ends its ground contact as well; that must not
// switch the box back on inside the den.
TEST_F(DragonTest, SentInWithGroundInItsBoxItsBoxStaysOff) {
  DragonLv9& dragon =
      LoadDragon(kDenOnFloor, R"("ActiveDragon": true, "CheckGround": true)", std::string(kFloor) + kPin);
  StepSeconds(0.2);
  ASSERT_TRUE(dragon.isGround);
  dragon.OnChangeOffDragon();
  StepSeconds(dragon.MoveTime + 0.2f);
  EXPECT_FALSE(BoxOn(dragon));
  EXPECT_EQ(dragon.transform().position(), Mark(dragon.PossIn));
}

}  // namespace
}  // namespace pinfall
