// Turtles and mummies in play with the real hero: a turtle's hammer kills a hero standing
// out of its reach of touch; a mummy runs down a hero on its floor and leaves one on a
// ledge above alone; walking into or landing on a turtle or a mummy kills the hero and
// leaves the monster alive. Then all of them on show in one picture (mummies.png beside
// the test binary).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_system.h"
#include "game/core/save_load_data.h"
#include "game/level/monsters/monster_turtle.h"
#include "game/level/monsters/monster_turtle_mummy.h"
#include "game/level/monsters/monster_turtle_mummy115.h"
#include "game/level/monsters/monster_turtle_mummy129.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall {
namespace {

// These tests put the real hero beside turtles and mummies built from templates, step the clock,
// and check who dies and from what. StepUntil advances the world until a condition holds, and
// AHammerFlies tells a death by hammer from a death by touch. The tests that loop over cases load
// an empty scene at the start of each pass, so one pass does not rely on what the last left
// behind. The final test loads a whole staged scene instead and stops it at a chosen instant for
// the picture.
class TurtlesAndMummiesMeetTheHero : public test::MonsterTestWorld {
 protected:
  /// Runs fixed steps until `done` holds, at most `seconds` of game time; whether it did.
  template <typename Done>
  bool StepUntil(Done done, double seconds) {
    // Counts in fixed steps of 0.02 s, so a limit of 1.0 gives 50 steps and 1.5 gives 75.
    const int steps = static_cast<int>(seconds / 0.02);
    for (int i = 0; i < steps && !done(); ++i) StepFixed(1);
    // Asked once more after the loop, so a condition that becomes true on the very last step still
    // counts. The condition may therefore run again after it has held and must tolerate that.
    return done();
  }
  bool AHammerFlies() {
    // A hammer is recognised by its object's name alone. If that name changed, the touch test
    // below would go on passing without checking anything, while the hammer test would fail.
    for (pf::Rigidbody2D* body : world().FindObjectsOfType<pf::Rigidbody2D>())
      if (body->gameObject().name() == "HammerMonster") return true;
    return false;
  }
};

TEST_F(TurtlesAndMummiesMeetTheHero, ATurtlesHammerKillsAHeroStandingClearOfIt) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  MonsterTurtle& turtle = Place<MonsterTurtle>("Monsters/MonsterTurtle", {2, 0});
  ASSERT_TRUE(StepUntil([&] { return AHammerFlies(); }, 1.0));
  EXPECT_FALSE(hero.IsDie()) << "the turtle itself is out of touch";
  EXPECT_EQ(turtle.transform().localScale().x, -1.0f) << "it turned to face the hero";

  // The hammer is already in the air here, so these 75 steps at most cover its flight, not the
  // turtle's wait before throwing.
  ASSERT_TRUE(StepUntil([&] { return hero.IsDie(); }, 1.5)) << "the hammer lands on the hero";
  EXPECT_TRUE(hero.IsLock);
  // They start 2 apart. A gap still above 1.5 at the moment of death shows that the turtle did not
  // walk up and touch him.
  EXPECT_GT(turtle.transform().position().x - hero.transform().position().x, 1.5f);
  EXPECT_FALSE(turtle.IsDie);
}

TEST_F(TurtlesAndMummiesMeetTheHero, AMummyRunsDownAHeroOnItsFloorAndLeavesOneOnALedgeAlone) {
  struct Case {
    const char* name;
    float heroY;
    bool caught;
  };
  for (const Case c : {Case{"on its floor", 0, true}, Case{"on a ledge above", 1.6f, false}}) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    Floor();
    // The walls' inner faces stand at x = -6.3 and 6.3 and keep the mummy on the floor for the
    // whole 8 seconds.
    Ground({-6.5f, 1}, {0.4f, 2});
    Ground({6.5f, 1}, {0.4f, 2});
    // The centre is lowered by half the thickness so that the ledge's top is exactly at heroY:
    // centre 1.45, top 1.6, underside 1.3.
    if (c.heroY > 0) Ground({-4, c.heroY - 0.15f}, {2, 0.3f});
    HeroController& hero = MakeHero({-4, c.heroY});
    MonsterTurtleMummy& mummy = Place<MonsterTurtleMummy>("Monsters/MonsterTurtleMummy", {3, 0}, /*faceLeft=*/true);
    bool ran = false;
    // The returned value is ignored on purpose: in the ledge case the hero should survive, so
    // running out all 400 steps is the expected end.
    StepUntil(
        [&] {
          // Latched, because isRun may have dropped again by the time the loop ends.
          ran = ran || mummy.isRun;
          return hero.IsDie();
        },
        8.0);
    EXPECT_EQ(hero.IsDie(), c.caught) << c.name;
    EXPECT_EQ(ran, c.caught) << c.name;
    EXPECT_FALSE(mummy.IsDie) << c.name;
    if (!c.caught) {
      // The mummy started at x = 3. Without this check, one that never moved would also pass the
      // ledge case.
      EXPECT_LT(mummy.transform().position().x, -2.0f) << c.name << ": it patrolled under the ledge";
    }
  }
}

TEST_F(TurtlesAndMummiesMeetTheHero, WalkingIntoOrLandingOnATurtleOrAMummyKillsTheHeroAndNotTheMonster) {
  struct Kind {
    const char* path;
    float height;  // of the monster's top
  };
  const Kind kinds[] = {{"Monsters/MonsterTurtle", 0.6f}, {"Monsters/MonsterTurtleMummy", 1.06f}};
  for (const Kind& kind : kinds) {
    for (const bool landing : {false, true}) {
      LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
      Floor();
      pf::GameObject* monster = Instantiate(kind.path);
      ASSERT_NE(monster, nullptr);
      // When landing, the monster stands right below the hero. When walking, it is 1.3 to his
      // right, so he has to cover some ground first.
      monster->transform().SetPosition({landing ? 0.0f : 0.3f, 0});
      // Speed 0 keeps the monster in place, so the contact comes from the hero's own movement.
      // Just one of these two lookups finds a component.
      if (auto* turtle = monster->GetComponent<MonsterTurtle>()) turtle->SpeedMove = 0;
      if (auto* mummy = monster->GetComponent<MonsterTurtleMummy>()) mummy->SpeedMove = 0;
      // The drop starts 0.6 above the monster's top: y = 1.2 for the turtle and 1.66 for the
      // mummy.
      HeroController& hero = MakeHero(landing ? pf::Vec2{0, kind.height + 0.6f} : pf::Vec2{-1, 0});
      Step();
      if (!landing) hero.OnControllMove(true);
      const char* how = landing ? "landing" : "walking";
      ASSERT_TRUE(StepUntil([&] { return hero.IsDie(); }, 1.0)) << kind.path << ", " << how;
      EXPECT_FALSE(AHammerFlies()) << kind.path << ", " << how << ": the touch killed, not a hammer";
      EXPECT_TRUE(hero.IsLock) << kind.path << ", " << how;
      EXPECT_EQ(SaveLoadData::Data.Coin, 0) << kind.path << ", " << how;
      // Gives a delayed death or a fall through the floor time to show before the monster is
      // checked.
      StepSeconds(0.5);
      auto* turtle = monster->GetComponent<MonsterTurtle>();
      auto* mummy = monster->GetComponent<MonsterTurtleMummy>();
      EXPECT_FALSE(turtle ? turtle->IsDie : mummy->IsDie) << kind.path << ", " << how;
      EXPECT_GT(monster->transform().position().y, -0.1f) << kind.path << ", " << how << ": still standing";
    }
  }
}

// --- On show ----------------------------------------------------------------------------

constexpr const char* kDemo = R"({"scene": "Level T", "objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 4.8, "backgroundColor": "#8FD3F4"}]},
  {"id": "background", "name": "Background", "z": 10,
   "components": [{"type": "SpriteRenderer", "sprite": "bg_cave", "sortingLayer": "Background"}]},
  {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -2.6],
   "components": [{"type": "BoxCollider2D", "size": [7.2, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [7.2, 1.2], "order": 1}]},
  {"id": "ledge", "name": "Ledge", "tag": "Ground", "layer": "Ground", "position": [0.9, 0.2],
   "components": [{"type": "BoxCollider2D", "size": [5.0, 0.36]},
                  {"type": "SpriteRenderer", "sprite": "platform_wood", "drawMode": "Sliced", "size": [5.0, 0.36], "order": 3}]},
  {"id": "pillar", "name": "Pillar", "tag": "Ground", "layer": "Ground", "position": [0.2, 0.98],
   "components": [{"type": "BoxCollider2D", "size": [0.3, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground_dirt", "drawMode": "Sliced", "size": [0.3, 1.2], "order": 2}]},
  {"id": "hero", "template": "Hero", "position": [-2.2, -2.0]},
  {"id": "thrower", "template": "Monsters/MonsterTurtle", "position": [-0.2, -2.0],
   "override": {"MonsterTurtle": {"SpeedMove": 0}}},
  {"id": "runner", "template": "Monsters/MonsterTurtleMummy", "position": [2.3, -2.0], "scale": [-1, 1]},
  {"id": "burning", "template": "Monsters/MonsterTurtle", "position": [2.2, 0.38],
   "override": {"MonsterTurtle": {"SpeedMove": 0}}},
  {"id": "watcher", "template": "Monsters/MonsterTurtleMummy115", "position": [-1.2, 0.38]},
  {"id": "behind", "template": "Monsters/MonsterTurtleMummy129", "position": [1.2, 0.38], "scale": [-1, 1]}
]})";

TEST_F(TurtlesAndMummiesMeetTheHero, AllOfThemDrawWithoutAComplaintAndLeaveAPicture) {
  // Created before the resize and the load so that messages from those steps are captured too.
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  StepSeconds(0.7);
  // Lit late: with its shell gone a burning turtle sinks through the ledge. A fire that
  // appears on a turtle resting this long finds it asleep, so it is woken for it.
  TaggedTrigger("Fire", {2.2f, 0.7f}, 0.1f);
  // The height test picks out the turtle on the ledge, at y = 0.38. The thrower on the floor, at y
  // = -2, is left alone.
  for (MonsterTurtle* turtle : world().FindObjectsOfType<MonsterTurtle>())
    if (turtle->transform().position().y > 0) turtle->gameObject().GetComponent<pf::Rigidbody2D>()->WakeUp();
  // Brings the total to 0.85 s, which must fall between the throw and the hit: the checks below
  // need a hammer in flight and a living hero.
  StepSeconds(0.15);
  ASSERT_TRUE(AHammerFlies());
  HeroController* hero = HeroController::Instance.Get();
  ASSERT_NE(hero, nullptr);
  EXPECT_FALSE(hero->IsDie()) << "caught in the instant before the hammer lands";

  SaveDemoPicture(log, "mummies.png");
}

}  // namespace
}  // namespace pinfall
