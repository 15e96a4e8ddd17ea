/*
 * These tests cover two ways an arrow gets into the air: launchers take one from an object pool
 * and shoot it along their up axis, while held arrows hang on a holder object until released by a
 * call or by seeing the hero. The fixture builds both set-ups and runs a frame so that the
 * components are awake before use. The tests then follow position, parent, pool count and the
 * hero's death to check flight, reuse, sight, sticking in walls and a warning about a missing
 * chain.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/game_object.h"
#include "game/hero/hero_controller.h"
#include "game/level/traps/spawn_stone_arrow.h"
#include "game/level/traps/stone_arrow_default.h"
#include "game/level/traps/stone_arrow_lv104.h"
#include "game/level/traps/stone_arrow_lv35.h"
#include "game/level/traps/stone_arrow_lv91.h"
#include "tests/game/level/traps/traps_test_world.h"

namespace pinfall {
namespace {

class StoneArrows : public test::TrapsTestWorld {
 protected:
  pf::ObjectPool& pool() { return *engine().GetSystem<pf::ObjectPool>(); }

  SpawnStoneArrow& Launcher(pf::Vec2 at, float degrees) {
    pf::GameObject& o = world().CreateObject("Launcher");
    o.transform().SetPosition(at);
    o.transform().SetRotation(degrees);
    SpawnStoneArrow& launcher = o.AddComponent<SpawnStoneArrow>();
    // The template path is given before the frame that wakes the launcher; it is also the key
    // under which the tests ask the pool for idle arrows.
    launcher.StoneArrow = "Traps/StoneArrow";
    Step();
    return launcher;
  }

  /// A held arrow of template `path` inside a holder at `at`.
  template <typename T>
  T& Held(std::string_view path, pf::Vec2 at) {
    pf::GameObject& holder = world().CreateObject("Holder");
    holder.transform().SetPosition(at);
    pf::GameObject* arrow = Instantiate(path, &holder.transform());
    // A zero local position puts the arrow exactly on its holder, so the tests can use the
    // holder's position as the start of the flight.
    arrow->transform().SetLocalPosition({});
    Step();
    return *arrow->GetComponent<T>();
  }
};

TEST_F(StoneArrows, ALaunchedArrowFliesAlongItsUpAxisAtItsSpeed) {
  // Turning up, (0, 1), by 90 degrees gives (-1, 0), so the flight must run along negative x with
  // no change in y.
  SpawnStoneArrow& launcher = Launcher({1, 2}, 90);  // up points left
  launcher.SpawnArrow();
  StoneArrowDefault* arrow = world().Find("StoneArrow")->GetComponent<StoneArrowDefault>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->gameObject().activeSelf());
  EXPECT_NEAR(arrow->transform().rotation(), 90.0f, 1e-4f);
  const pf::Vec2 start = arrow->transform().position();
  EXPECT_NEAR(start.x, 1.0f, 1e-5f);
  EXPECT_NEAR(start.y, 2.0f, 1e-5f);
  // Sixty frames make one second, so the distance travelled equals Speed times 1.
  Step(60);
  const pf::Vec2 travelled = arrow->transform().position() - start;
  EXPECT_NEAR(travelled.x, -arrow->Speed * 1.0f, 1e-3f);
  EXPECT_NEAR(travelled.y, 0.0f, 1e-4f);
}

TEST_F(StoneArrows, ADespawnedArrowGoesBackToThePoolAndTheNextShotReusesIt) {
  SpawnStoneArrow& launcher = Launcher({0, 0}, 0);
  launcher.SpawnArrow();
  pf::GameObject* first = world().Find("StoneArrow");
  Step(10);
  first->GetComponent<StoneArrowDefault>()->Despawn();
  EXPECT_FALSE(first->activeSelf());
  // Exactly one idle arrow shows that Despawn returned it to the pool instead of destroying it.
  // The next shot must bring the count back to 0.
  EXPECT_EQ(pool().idleCount("Traps/StoneArrow"), 1u);

  // Moving the launcher before the second shot shows that a reused arrow takes the new position
  // and not the one where it was despawned.
  launcher.transform().SetPosition({3, -1});
  launcher.SpawnArrow();
  EXPECT_EQ(pool().idleCount("Traps/StoneArrow"), 0u);
  EXPECT_TRUE(first->activeSelf()) << "the same arrow flies again";
  EXPECT_NEAR(first->transform().position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(first->transform().position().y, -1.0f, 1e-5f);
}

TEST_F(StoneArrows, ALaunchedArrowReturnsToThePoolByItselfAfterItsFlight) {
  Launcher({0, 0}, 0).SpawnArrow();
  // The two waits bracket the flight time: still out after 5.5 seconds, back in the pool by 6.5.
  StepSeconds(5.5);
  EXPECT_EQ(pool().idleCount("Traps/StoneArrow"), 0u);
  StepSeconds(1.0);
  EXPECT_EQ(pool().idleCount("Traps/StoneArrow"), 1u);
}

TEST_F(StoneArrows, AnArrowFromTheLauncherKillsTheHero) {
  Floor();
  HeroController& hero = MakeHero({-1, 0});
  Launcher({2, 0.6f}, 90).SpawnArrow();
  EXPECT_TRUE(StepUntil([&] { return hero.IsDie(); }, 2.0));
}

TEST_F(StoneArrows, AHeldArrowWaitsWithItsHolderUntilReleasedThenFliesFreeAtItsVelocity) {
  Stone_arrowLv91& arrow = Held<Stone_arrowLv91>("Traps/StoneArrowLv91", {0, 2});
  pf::Transform& holder = *arrow.transform().parent();
  holder.SetPosition({1, 2});
  StepFixed(3);
  EXPECT_NEAR(arrow.transform().position().x, 1.0f, 1e-4f) << "held, it moves with its holder";

  arrow.AddForce();
  EXPECT_EQ(arrow.transform().parent(), nullptr);
  EXPECT_EQ(arrow.rigidbody2D->velocity(), arrow.Veclocity);
  // The holder is moved far away after the release; an arrow still attached would be carried along
  // and miss the positions below.
  holder.SetPosition({5, 5});
  // Fifty fixed steps of 0.02 seconds make one second, so x must have grown by Veclocity.x.
  StepFixed(50);
  EXPECT_NEAR(arrow.transform().position().x, 1.0f + arrow.Veclocity.x * 1.0f, 0.05f);
  EXPECT_NEAR(arrow.transform().position().y, 2.0f, 0.05f);
}

TEST_F(StoneArrows, AWatchingArrowFiresOnlyWhenTheHeroIsTheFirstThingItSees) {
  // Each row changes one thing against the first: the hero's distance or a wall in front of him.
  // An arrow at x = 0 must see him at -2 but not at -4.
  struct Case {
    const char* name;
    float heroX;
    bool wallBetween;
    bool fires;
  } cases[] = {
      {"hero in sight", -2.0f, false, true},
      {"hero beyond the ray", -4.0f, false, false},
      {"a wall between", -2.0f, true, false},
  };
  for (const Case& c : cases) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    Floor();
    Stone_arrowLv104& arrow = Held<Stone_arrowLv104>("Traps/StoneArrowLv104", {0, 0.5f});
    if (c.wallBetween) Ground({-1, 2}, {0.2f, 3});
    MakeHero({c.heroX, 0});
    StepFixed(5);
    EXPECT_EQ(arrow.isHit, c.fires) << c.name;
    // A fired arrow leaves its holder, so the missing parent confirms through the hierarchy what
    // isHit reports.
    EXPECT_EQ(arrow.transform().parent() == nullptr, c.fires) << c.name;
  }
}

TEST_F(StoneArrows, AWatchingArrowKillsTheHeroItSees) {
  Floor();
  // Nobody calls AddForce here. The arrow has to notice the hero 2.5 units away and release
  // itself.
  Held<Stone_arrowLv104>("Traps/StoneArrowLv104", {2, 0.5f});
  HeroController& hero = MakeHero({-0.5f, 0});
  EXPECT_TRUE(StepUntil([&] { return hero.IsDie(); }, 1.0));
}

TEST_F(StoneArrows, AFiredWatchingArrowSticksInTheWallItMeetsAndMovesWithIt) {
  pf::GameObject& wall = Ground({-3, 0.5f}, {0.4f, 3});
  // A kinematic body is not pulled down by gravity, so the wall stays put until the test moves it.
  wall.AddComponent<pf::Rigidbody2D>().SetBodyType(pf::RigidbodyType2D::Kinematic);
  Stone_arrowLv104& arrow = Held<Stone_arrowLv104>("Traps/StoneArrowLv104", {0, 0.5f});
  // There is no hero to see, so the arrow is released by hand. It then has no parent, and the wait
  // below ends when it gains one.
  arrow.AddForce();
  ASSERT_TRUE(StepUntil([&] { return arrow.transform().parent() != nullptr; }, 1.0));
  EXPECT_EQ(arrow.transform().parent(), &wall.transform());
  const float stuckX = arrow.transform().position().x;
  StepSeconds(0.5);
  EXPECT_NEAR(arrow.transform().position().x, stuckX, 1e-3f) << "it stays in the wall";
  // The wall rises by 2, from 0.5 to 2.5. The arrow was stuck at 0.5, so as a child of the wall it
  // must reach 2.5 too.
  wall.transform().SetPosition({-3, 2.5f});
  StepFixed(2);
  EXPECT_NEAR(arrow.transform().position().y, 2.5f, 1e-3f) << "and moves with it";
}

TEST_F(StoneArrows, AChainArrowMeetingARopeWithoutAChainToCutSaysSo) {
  // Capturing starts before the arrow exists, so a message from any later step is in the log.
  pf::LogCapture log;
  Stone_arrowLv35& arrow = Held<Stone_arrowLv35>("Traps/StoneArrowLv35", {0, 0.5f});
  // A plain object with no components: it can be assigned as the chain but offers nothing to cut.
  pf::GameObject& chain = world().CreateObject("Chain");
  arrow.BoxChainLv35 = &chain;
  pf::GameObject& link = TaggedTrigger("Rope", {-1, 0.5f}, 0.1f);
  // The rope link is made a child of the assigned chain object, so the arrow meets a rope that
  // belongs to its own chain.
  link.transform().SetParent(&chain.transform());
  arrow.AddForce();
  StepSeconds(0.5);
  bool warned = false;
  // One matching line is enough. The search looks for the field name only, so the rest of the
  // message may be reworded.
  for (const pf::LogLine& line : log.lines()) warned = warned || line.message.find("BoxChainLv35") != std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace pinfall
