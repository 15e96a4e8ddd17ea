// MonsterMushroomLv53: the walker walks the way it faces, drops straight through a pipe
// and walks on below it, goes back to the pool on "Ground" and comes out of it afresh.
#include "game/level/monsters/monster_mushroom_lv53.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall {
namespace {

constexpr const char* kWalker = "Monsters/MonsterMushroomLv53";

class WalkerLv53Test : public test::MonsterTestWorld {
 protected:
  pf::ObjectPool& Pool() { return *engine().GetSystem<pf::ObjectPool>(); }
  MonsterMushroomLv53& Spawn(pf::Vec2 at) {
    pf::GameObject* walker = Pool().Spawn(kWalker, at);
    EXPECT_NE(walker, nullptr);
    return *walker->GetComponent<MonsterMushroomLv53>();
  }
  /// A static box that is not tagged "Ground" (the walker walks on it), on the Ground layer.
  void Ledge(pf::Vec2 centre, pf::Vec2 size) { Ground(centre, size).SetTag("Untagged"); }
  /// A static trigger box with `tag`.
  void TriggerBox(const char* tag, pf::Vec2 centre, pf::Vec2 size) {
    pf::GameObject& o = world().CreateObject(tag);
    o.SetTag(tag);
    o.transform().SetPosition(centre);
    auto& box = o.AddComponent<pf::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
  }
};

TEST_F(WalkerLv53Test, ItDropsStraightThroughAPipeWalksOnAndIsPooledOnTheGround) {
  Ledge({-2, -0.5f}, {4, 1});                        // top at 0, ends at x = 0
  TriggerBox("PiPe", {0.6f, -1.75f}, {0.8f, 2.5f});  // from y = -0.5 down to -3
  Ledge({2, -4.5f}, {8, 1});                         // top at -4
  Ground({5, -3.5f}, {0.6f, 1});                     // the bin at the end of the lower floor
  MonsterMushroomLv53& walker = Spawn({-1.5f, 0});
  Step();
  pf::Rigidbody2D& body = *walker.rigidbody2D.Get();
  StepSeconds(0.3);
  EXPECT_EQ(walker.currentVelocity.x, 2.0f);

  for (int i = 0; i < 200 && !walker.IsLock; ++i) StepFixed(1);
  ASSERT_TRUE(walker.IsLock) << "it reached the pipe";
  const float inPipe = walker.transform().position().x;
  EXPECT_EQ(body.velocity().x, 0.0f);
  StepSeconds(0.3);
  EXPECT_TRUE(walker.IsLock);
  EXPECT_NEAR(walker.transform().position().x, inPipe, 1e-3f) << "it drops straight down";

  for (int i = 0; i < 200 && walker.IsLock; ++i) StepFixed(1);
  ASSERT_FALSE(walker.IsLock) << "it left the pipe";
  EXPECT_LT(walker.transform().position().y, -3.0f);
  StepSeconds(0.8);
  EXPECT_GT(walker.transform().position().x, inPipe + 0.5f) << "and walks on";

  for (int i = 0; i < 300 && walker.gameObject().activeSelf(); ++i) StepFixed(1);
  EXPECT_FALSE(walker.gameObject().activeSelf()) << "the ground sends it back to the pool";
  EXPECT_EQ(Pool().idleCount(kWalker), 1u);
}

TEST_F(WalkerLv53Test, AWalkerFromThePoolStartsAfreshAndWalksItsFacing) {
  MonsterMushroomLv53& walker = Spawn({0, 0});
  Step();
  walker.IsLock = true;
  walker.currentVelocity = {3, 3};
  Pool().Return(walker.gameObject());

  MonsterMushroomLv53& again = Spawn({0, 0});
  EXPECT_EQ(&again, &walker) << "the pool hands the same one out";
  EXPECT_FALSE(again.IsLock);
  EXPECT_EQ(again.currentVelocity, (pf::Vec2{0, 0}));
  again.transform().SetLocalScale({-1.5f, 1.5f});
  StepFixed(2);
  EXPECT_NEAR(again.currentVelocity.x, -3.0f, 1e-4f);
  EXPECT_NEAR(again.rigidbody2D->velocity().x, -3.0f, 1e-4f);
}

}  // namespace
}  // namespace pinfall
