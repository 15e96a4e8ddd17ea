// SpawnMonsterLv53: one walker a second from the level's start, none once the hero has
// won or died.
#include "game/level/monsters/spawn_monster_lv53.h"

#include <gtest/gtest.h>

#include "engine/pool/object_pool.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall {
namespace {

class SpawnMonsterLv53Test : public test::MonsterTestWorld {
 protected:
  pf::ObjectPool& Pool() { return *engine().GetSystem<pf::ObjectPool>(); }
  /// A static box that is not tagged "Ground", on the Ground layer.
  void Ledge(pf::Vec2 centre, pf::Vec2 size) { Ground(centre, size).SetTag("Untagged"); }
};

TEST_F(SpawnMonsterLv53Test, TheSpawnerMakesOneASecondUntilTheHeroWinsOrDies) {
  for (const bool wins : {false, true}) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": [
      {"id": "spawner", "name": "Spawner", "position": [0, 5],
       "components": [{"type": "SpawnMonsterLv53", "Monster53": "Monsters/MonsterMushroomLv53"}]}]})");
    Ledge({-5, -0.5f}, {2, 1});  // the walkers fall past it, never reaching a "Ground"
    HeroController& hero = MakeHero({-5, 0});
    Step();
    StepSeconds(2.5);
    EXPECT_EQ(Pool().instanceCount(), 3u) << "at 0, 1 and 2 s";
    if (wins) {
      Place<pf::Behaviour>("Treasure", {-4.8f, 0});
      StepSeconds(0.7);
      ASSERT_TRUE(hero.IsWin());
    } else {
      hero.ChangeState(HeroState::Die);
    }
    const std::size_t made = Pool().instanceCount();
    StepSeconds(3);
    EXPECT_EQ(Pool().instanceCount(), made) << (wins ? "won" : "dead");
  }
}

}  // namespace
}  // namespace pinfall
