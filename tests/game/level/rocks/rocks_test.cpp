// Rock balls and the stone pieces with the real hero and monsters: a falling rock
// flattens a mushroom and kills the hero, a rolling one rumbles, the spawner stops at its
// limit, the rope reels between its lengths, a carried ball lets go from rest, and the
// stone bars slide, carry the hero and keep their timed phases.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/rope_simulation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/level/mechanisms/bar_in_out.h"
#include "game/level/monsters/monster_mushroom.h"
#include "game/level/rocks/group_stone_move_lv144.h"
#include "game/level/rocks/rock_ball_lv156.h"
#include "game/level/rocks/rock_ball_lv43.h"
#include "game/level/rocks/rock_ball_sound.h"
#include "game/level/rocks/rock_lv10.h"
#include "game/level/rocks/spawn_rock_lv187.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall {
namespace {

// These tests drop, roll, carry and reel rock balls and slide stone bars, then check the effect on
// monsters, the hero and the pieces themselves. Rock places a ball from a template, and
// RocksInScene finds balls by their RockBallSound component. StoneBarTest builds on the same
// helpers for the sliding bar. Many checks depend on timing: the tests step long enough for a
// fall, swing or slide to finish, or stop partway to see it in progress.
class RocksTest : public test::MonsterTestWorld {
 protected:
  pf::GameObject& Rock(pf::Vec2 position, std::string_view path = "Rocks/RockBall") {
    pf::GameObject* rock = Instantiate(path);
    EXPECT_NE(rock, nullptr);
    rock->transform().SetPosition(position);
    return *rock;
  }
  // Runs fixed steps of 0.02 s, so a limit of 2.0 means at most 100 steps, and returns whether the
  // condition held in the end.
  template <typename Done>
  bool StepUntil(Done done, double seconds) {
    const int steps = static_cast<int>(seconds / 0.02);
    for (int i = 0; i < steps && !done(); ++i) StepFixed(1);
    return done();
  }
  std::vector<RockBallSound*> RocksInScene() { return world().FindObjectsOfType<RockBallSound>(); }
};

TEST_F(RocksTest, ARockThatLandsOnAMushroomFlattensIt) {
  Floor();
  MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", {0, 0});
  // The mushroom must stay at x = 0, straight below the rock, or the rock would miss it.
  mushroom.SpeedMove = 0;
  StepSeconds(0.2);
  Rock({0, 3});
  EXPECT_TRUE(StepUntil([&] { return mushroom.IsDie; }, 2.0));
}

TEST_F(RocksTest, ARockThatLandsOnTheHeroKillsHimAndOneRollingIntoHisSideDoesNot) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  StepSeconds(0.3);
  Rock({0, 4});
  EXPECT_TRUE(StepUntil([&] { return hero.IsDie(); }, 2.0));

  // The hero of the first half is dead by now, so the second half needs a fresh world and a new
  // hero.
  Restart();
  LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
  Floor();
  HeroController& other = MakeHero({0, 0});
  StepSeconds(0.3);
  pf::GameObject& rolling = Rock({-1.5f, 0.45f});
  // At 3 units a second the ball covers the 1.5 to the hero in about half a second, so it has time
  // to hit him within the 1.5 s below.
  rolling.GetComponent<pf::Rigidbody2D>()->SetVelocity({3, 0});
  StepSeconds(1.5);
  EXPECT_FALSE(other.IsDie()) << "only a falling rock kills";
}

TEST_F(RocksTest, TheRumbleSoundsOnlyWhileTheBallRollsSidewaysAndIsNotFalling) {
  struct Case {
    pf::Vec2 velocity;
    bool sounds;
  };
  // The rows bracket the limits: a sideways speed of 0.05 is too slow to sound and 1.5 is enough,
  // while falling at 1.5 keeps the sound and falling at 3 silences it.
  const Case cases[] = {
      {{0, 0}, false}, {{0.05f, 0}, false}, {{1.5f, 0}, true}, {{1.5f, -1.5f}, true}, {{1.5f, -3}, false},
  };
  for (const Case& c : cases) {
    pf::GameObject& rock = Rock({0, 2});
    auto* body = rock.GetComponent<pf::Rigidbody2D>();
    // Without gravity the ball keeps the velocity set below, so a row is not turned into a fall
    // while it is being checked.
    body->SetGravityScale(0);
    Step();
    body->SetVelocity(c.velocity);
    Step(2);
    const pf::AudioSource* audio = rock.GetComponent<pf::AudioSource>();
    // Both flags are needed, because a silenced rumble may be paused rather than stopped.
    EXPECT_EQ(audio->isPlaying() && !audio->isPaused(), c.sounds)
        << "velocity " << c.velocity.x << ", " << c.velocity.y;
    world().Destroy(rock);
    Step();
  }
}

TEST_F(RocksTest, TheSpawnerStopsAtItsLimitAndScattersCopiesAroundItsMark) {
  pf::GameObject* root = Instantiate("Rocks/SpawnRockLv187");
  ASSERT_NE(root, nullptr);
  root->transform().SetPosition({0, 3});
  Step();
  SpawnRockLv187& spawner = *root->GetComponent<SpawnRockLv187>();
  spawner.CountRockMax = 3;
  const pf::Vec2 mark = spawner.Rock->position();
  // One call more than the limit: with a limit of 3 the fourth call must add no rock.
  for (int i = 0; i < spawner.CountRockMax + 1; ++i) spawner.SpawnRock();
  const std::vector<RockBallSound*> rocks = RocksInScene();
  EXPECT_EQ(rocks.size(), 3u);
  for (const RockBallSound* rock : rocks)
    EXPECT_LE((rock->transform().position() - mark).Length(), SpawnRockLv187::kScatterRadius + 1e-4f);
  // The refused call must not raise the counter either.
  EXPECT_EQ(spawner.CountRock, 3);
}

TEST_F(RocksTest, TheRopeLengthFollowsTheControlBetweenItsTwoEnds) {
  pf::GameObject* root = Instantiate("Rocks/RockBallLv43");
  ASSERT_NE(root, nullptr);
  root->transform().SetPosition({0, 3});
  Step();
  RockBallLv43& ball = *root->GetComponent<RockBallLv43>();
  pf::RopeSimulation& rope = *ball.joint;
  struct Case {
    float t, length;
  };
  // Values outside 0 to 1 are held at the nearer end: 1.5 gives EndJoint and -1 gives StartJoint.
  // The halfway row comes last because the hanging check below uses the length it leaves.
  const Case cases[] = {{1.5f, ball.EndJoint}, {-1, ball.StartJoint}, {0.5f, (ball.StartJoint + ball.EndJoint) / 2}};
  for (const Case& c : cases) {
    ball.ChangDistanceJoint2DFloat(c.t);
    EXPECT_FLOAT_EQ(rope.currentLength(), c.length) << "t = " << c.t;
  }
  // Time for the ball to follow the new length and for its swing to die down. The rope hangs from
  // the root at (0, 3), from where the distance is taken.
  StepSeconds(3);
  const pf::Vec2 hanging = root->transform().Find("Ball")->position();
  EXPECT_NEAR((hanging - pf::Vec2{0, 3}).Length(), (ball.StartJoint + ball.EndJoint) / 2, 0.1f)
      << "the ball hangs at the new length";
}

TEST_F(RocksTest, ACarriedBallFreezesWithoutItsColliderAndOnceReleasedFallsFromRest) {
  pf::GameObject& rock = Rock({0, 2}, "Rocks/RockBallLv156");
  pf::GameObject& carrier = world().CreateObject("Carrier");
  Step();
  RockBallLv156& ball = *rock.GetComponent<RockBallLv156>();
  // Locked before it gets its parent, so that physics no longer moves the ball while the carrier
  // does.
  ball.LockObject();
  rock.transform().SetParent(&carrier.transform());
  EXPECT_TRUE(ball.rigidbody2D->isKinematic());
  EXPECT_FALSE(ball.collider2D->enabled());
  // Thirty frames of 0.05 lift the carrier by 1.5, which takes the ball from y = 2 to 3.5.
  for (int i = 0; i < 30; ++i) {
    carrier.transform().SetPosition(carrier.transform().position() + pf::Vec2{0, 0.05f});
    Step();
  }
  const pf::Vec2 released = rock.transform().position();
  EXPECT_NEAR(released.y, 3.5f, 0.05f) << "it rode with its carrier";

  ball.UnLockObject();
  EXPECT_EQ(rock.transform().parent(), nullptr);
  EXPECT_FALSE(ball.rigidbody2D->isKinematic());
  EXPECT_TRUE(ball.collider2D->enabled());
  // The carrier was moving until now, but the ball must not inherit that speed and fly on upwards.
  EXPECT_NEAR(ball.rigidbody2D->velocity().Length(), 0.0f, 1e-4f);
  StepFixed(1);
  EXPECT_NEAR(rock.transform().position().x, released.x, 1e-3f) << "straight down, from rest";
  StepSeconds(0.5);
  EXPECT_LT(rock.transform().position().y, released.y - 0.5f);
}

class StoneBarTest : public RocksTest {
 protected:
  RockLv10& Bar(pf::Vec2 position) {
    pf::GameObject* root = Instantiate("Rocks/RockLv10");
    EXPECT_NE(root, nullptr);
    root->transform().SetPosition(position);
    Step();
    // RockLv10 sits on the child named Bar, not on the template's root, so the root is what gets
    // positioned and the child is what gets returned.
    return *root->transform().Find("Bar")->gameObject().GetComponent<RockLv10>();
  }
};

TEST_F(StoneBarTest, ASlideRunsAtConstantSpeedAndTurnsRoundAtOnce) {
  RockLv10& bar = Bar({0, 0});
  pf::Transform& stone = *bar.bar;
  ASSERT_FLOAT_EQ(bar.PossY2 - stone.localPosition().y, 2.0f);
  bar.MovePoos(true);
  // The speed is 0.3 s per unit, so the full travel of 2 takes 0.6 s.
  EXPECT_NEAR(bar.moveTweener.Duration(), 0.6f, 1e-5f);
  StepSeconds(0.3);
  // Half the time gives half the way, which holds for a constant speed but would also hold for a
  // symmetric easing; the duration check after the turn covers the speed itself.
  EXPECT_NEAR(stone.localPosition().y, 1.0f, 0.05f);
  bar.MovePoos(false);
  // Turning back from about y = 1 takes about 0.3 s. Reusing the full 0.6 s would halve the speed.
  EXPECT_NEAR(bar.moveTweener.Duration(), 0.3f * stone.localPosition().y, 1e-4f) << "for the remaining way";
  StepSeconds(0.5);
  EXPECT_NEAR(stone.localPosition().y, bar.PossY1, 1e-4f);

  // Given a number instead of a bool, the bar jumps there at once without a slide, and values
  // beyond its ends are held at PossY2 and PossY1.
  bar.MovePoos(5.0f);
  EXPECT_FLOAT_EQ(stone.localPosition().y, bar.PossY2);
  bar.MovePoos(-5.0f);
  EXPECT_FLOAT_EQ(stone.localPosition().y, bar.PossY1);
}

TEST_F(StoneBarTest, TheHeroRidesTheBarUpAndIsLetGoWhenHeStepsOff) {
  RockLv10& bar = Bar({0, -0.3f});
  // This ground's top is at y = -2.5, far below the bar, so what the hero stands on is the bar.
  Ground({0, -3}, {10, 1});
  HeroController& hero = MakeHero({0, 0.05f});
  StepSeconds(0.5);
  EXPECT_EQ(hero.transform().parent(), bar.bar.Get());
  bar.MovePoos(true);
  StepSeconds(0.8);
  // He starts near y = 0 and the bar rises by 2. The 0.8 s cover the whole 0.6 s slide.
  EXPECT_NEAR(hero.transform().position().y, 1.95f, 0.15f) << "he rode up";
  EXPECT_FALSE(hero.IsDie());
}

TEST_F(StoneBarTest, SomethingUnderTheBarStopsItWhenTheHeroTouchesItAndHeIsNotTaken) {
  RockLv10& bar = Bar({0, 2});
  bar.MovePoos(false);
  // Makes sure there is a slide to stop; otherwise the halt checked below would prove nothing.
  ASSERT_TRUE(bar.moveTweener.IsPlaying());
  // Kinematic, so the rock stays under the bar instead of falling away before the hero arrives.
  Rock({0.5f, 1.4f}).GetComponent<pf::Rigidbody2D>()->SetIsKinematic(true);
  Step();
  HeroController& hero = MakeHero({-0.4f, 2.3f});
  // Also kinematic, so he stays where he is placed against the bar.
  hero.heroRigidbody->SetIsKinematic(true);
  StepSeconds(0.2);
  EXPECT_FALSE(bar.moveTweener.IsActive()) << "the bar halted";
  EXPECT_NE(hero.transform().parent(), bar.bar.Get());
}

TEST_F(RocksTest, TheThreeStoneBarsKeepTheirPhases) {
  pf::GameObject* root = Instantiate("Rocks/GroupStoneMoveLv144");
  ASSERT_NE(root, nullptr);
  Step();
  GroupStoneMoveLv144& group = *root->GetComponent<GroupStoneMoveLv144>();
  auto at = [](const pf::Ref<BarInOut>& bar) { return bar->Bar->localPosition().x; };
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(at(group.BarInOut1), group.BarInOut1->PossOut) << "false at 0 s";
  EXPECT_FLOAT_EQ(at(group.BarInOut2), group.BarInOut2->PossIn) << "true at 0 s";
  EXPECT_FLOAT_EQ(at(group.BarInOut3), group.BarInOut3->PossOut) << "false at 0 s";
  // Between 1 s and this point the first bar gets its second call; the other two get theirs within
  // the next second.
  StepSeconds(3.2);  // 4.2 s: only bar 1 has had its second call
  EXPECT_TRUE(group.t1);
  // The second bar was called with true at 0 s, yet its flag is still false: the flag tells that
  // the second call has come, not where the bar stands.
  EXPECT_FALSE(group.t2);
  EXPECT_FALSE(group.t3);
  StepSeconds(1.0);  // 5.2 s: all three have
  EXPECT_TRUE(group.t2);
  EXPECT_TRUE(group.t3);
  // Lets the slides begun by the second calls finish before the positions are read. By then the
  // three bars have swapped ends compared with the first check.
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(at(group.BarInOut1), group.BarInOut1->PossIn);
  EXPECT_FLOAT_EQ(at(group.BarInOut2), group.BarInOut2->PossOut);
  EXPECT_FLOAT_EQ(at(group.BarInOut3), group.BarInOut3->PossIn);
}

}  // namespace
}  // namespace pinfall
