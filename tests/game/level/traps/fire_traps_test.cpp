/*
 * Steps small levels through physics and time to check when a fire trap's zone and flames are on
 * and when the hero dies of them. A test places a trap, changes what covers it, who stands in it
 * or which timer drives it, then steps the world and reads the trap back through Burning and Out.
 * Ground-blocked traps are put in without a frame, so that their flag and a timer's pointers are
 * set before anything wakes. The blink tests read the state a little before or after the
 * three-second flips, not on them.
 */
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "game/hero/hero_controller.h"
#include "game/level/traps/group_fire_153.h"
#include "game/level/traps/group_fire_lv141.h"
#include "game/level/traps/trap_fire_default.h"
#include "game/level/traps/trap_fire_lv76.h"
#include "tests/game/level/traps/traps_test_world.h"

namespace pinfall {
namespace {

class FireTraps : public test::TrapsTestWorld {
 protected:
  // Burning and Out are not opposites: with only one of zone and flames active both return false,
  // so a half-switched trap fails whichever of the two is expected.
  static bool Burning(const TrapFire& trap) { return trap.BoxFire->activeSelf() && trap.FxFire->activeSelf(); }
  static bool Out(const TrapFire& trap) { return !trap.BoxFire->activeSelf() && !trap.FxFire->activeSelf(); }

  /// A ground-blocked trap on a floor, lit by nothing yet.
  TrapFireLv76& GroundTrap(pf::Vec2 at, bool isShow = true) {
    // Unlike Place, this runs no frame: isShow is set before the trap wakes, and stepping the
    // world is left to the caller.
    pf::GameObject* root = Instantiate("Traps/FireTrapLv76");
    root->transform().SetPosition(at);
    TrapFireLv76* trap = root->GetComponent<TrapFireLv76>();
    trap->isShow = isShow;
    return *trap;
  }
};

TEST_F(FireTraps, ATrapStartsBurningOnlyWhenAskedAndTheSwitchShowsAndHidesZoneAndFlames) {
  for (const bool awake : {false, true}) {
    pf::GameObject* root = Instantiate("Traps/FireTrap");
    TrapFireDefault* trap = root->GetComponent<TrapFireDefault>();
    // Has to be set before Step, the frame on which the trap wakes and either starts burning or
    // stays dark.
    trap->OnAttackAwake = awake;
    Step();
    EXPECT_EQ(Burning(*trap), awake) << "OnAttackAwake " << awake;
    EXPECT_EQ(Out(*trap), !awake) << "OnAttackAwake " << awake;
    trap->OnChangeDragonAttack(!awake);
    EXPECT_EQ(Burning(*trap), !awake);
    trap->OnChangeDragonAttack(!awake);
    EXPECT_EQ(Burning(*trap), !awake) << "the switch sets a state, it does not flip one";
  }
}

TEST_F(FireTraps, WalkingIntoALitTrapBurnsTheHeroAndASwitchedOffOneLetsHimPass) {
  for (const bool lit : {true, false}) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    Floor();
    TrapFireDefault& trap = Place<TrapFireDefault>("Traps/FireTrap", {0.8f, 0});
    if (!lit) trap.OnChangeDragonAttack(false);
    HeroController& hero = MakeHero({-1, 0});
    Step();
    hero.OnControllMove(true);
    // When the trap is dark the condition stays false, so the full 2 s run, 100 fixed steps of
    // 0.02 s, and his position is read after the whole walk.
    const bool died = StepUntil([&] { return hero.IsDie(); }, 2.0);
    EXPECT_EQ(died, lit) << (lit ? "lit" : "switched off");
    if (!lit) {
      EXPECT_GT(hero.transform().position().x, 1.5f) << "he walks on through the dark trap";
    }
  }
}

TEST_F(FireTraps, GroundOverAGroundTrapPutsItOutAndKeepsTheHeroFromLightingIt) {
  Floor();
  Ground({0, 0.3f}, {1.2f, 0.1f});
  TrapFireLv76& trap = GroundTrap({0, 0});
  // Lit by hand before any physics step, so that there is a fire to put out when the next two
  // fixed steps bring the contact with the ground.
  trap.OnChangeDragonAttack(true);
  StepFixed(2);
  EXPECT_FALSE(trap.isShow);
  EXPECT_TRUE(Out(trap)) << "the ground arriving puts the fire out";

  HeroController& hero = MakeHero({-1, 0});
  Step();
  hero.OnControllMove(true);
  StepUntil([&] { return hero.transform().position().x > -0.1f; }, 2.0);
  hero.OnControllMove(false);
  StepFixed(5);
  EXPECT_TRUE(Out(trap)) << "a covered trap stays dark under the hero";
  EXPECT_FALSE(hero.IsDie());
}

TEST_F(FireTraps, AHeroStandingInAGroundTrapBurnsTheMomentTheGroundLeaves) {
  Floor();
  // A pin across the trap, the hero standing on it inside the trap's box.
  pf::GameObject& lid = Ground({0, 0.3f}, {1.2f, 0.1f});
  // Gravity does not pull a kinematic body, so the lid keeps its height until the test moves it.
  lid.AddComponent<pf::Rigidbody2D>().SetBodyType(pf::RigidbodyType2D::Kinematic);
  HeroController& hero = MakeHero({0, 0.35f});
  TrapFireLv76& trap = GroundTrap({0, 0});
  StepSeconds(0.5);
  // Both must hold before the lid goes, or the death below could come from an earlier fire.
  ASSERT_FALSE(hero.IsDie());
  ASSERT_FALSE(trap.isShow);

  lid.transform().SetPosition({5, 0.3f});
  // 0.1 s is five fixed steps, so the trap has to react to the ground leaving while the hero is
  // already inside.
  ASSERT_TRUE(StepUntil([&] { return hero.IsDie(); }, 0.1)) << "the hero already inside lights the trap";
  EXPECT_TRUE(trap.isShow);
  EXPECT_TRUE(Burning(trap));
}

TEST_F(FireTraps, AGroundTrapStillCoveredByASecondGroundStaysBlockedWhenTheFirstLeaves) {
  Floor();
  // The two grounds reach over the trap from either side, about -1.1 to -0.1 and 0.1 to 1.1. A
  // trap that unblocked at the first ground to leave would be lit by the hero on the second.
  pf::GameObject& first = Ground({-0.6f, 0.3f}, {1.0f, 0.1f});
  Ground({0.6f, 0.3f}, {1.0f, 0.1f});
  HeroController& hero = MakeHero({0.5f, 0.35f});
  TrapFireLv76& trap = GroundTrap({0, 0});
  StepSeconds(0.5);
  first.transform().SetPosition({5, 0.3f});
  StepSeconds(0.5);
  EXPECT_FALSE(trap.isShow);
  EXPECT_TRUE(Out(trap));
  EXPECT_FALSE(hero.IsDie());
}

TEST_F(FireTraps, TheSingleTimerBlinksItsTrapThreeSecondsOnAndThreeOff) {
  TrapFireLv76& trap = GroundTrap({0, 0}, /*isShow=*/false);
  pf::GameObject& timer = world().CreateObject("GroupFire153");
  timer.AddComponent<GroupFire153>().Trap1 = &trap;
  Step();
  EXPECT_TRUE(Burning(trap)) << "the first flip comes at once";
  // (seconds from the start, expected state) probed just inside each period.
  const struct {
    double at;
    bool burning;
  } probes[] = {{2.9, true}, {3.1, false}, {5.9, false}, {6.1, true}, {9.1, false}};
  double now = 0;
  for (const auto& probe : probes) {
    // StepSeconds takes a duration, so each probe advances by the difference from the last one:
    // 2.9, 0.2, 2.8, 0.2 and 3.0 s.
    StepSeconds(probe.at - now);
    now = probe.at;
    EXPECT_EQ(Burning(trap), probe.burning) << "at " << probe.at << " s";
  }
}

TEST_F(FireTraps, TheAlternatingTimerLightsTheFirstTrapFirstThenTheSecond) {
  TrapFireLv76& one = GroundTrap({-2, 0}, false);
  TrapFireLv76& two = GroundTrap({2, 0}, false);
  GroupFireLv141& timer = world().CreateObject("GroupFireLv141").AddComponent<GroupFireLv141>();
  timer.Trap1 = &one;
  timer.Trap2 = &two;
  Step();
  EXPECT_TRUE(Burning(one));
  EXPECT_TRUE(Out(two));
  // The extra 0.05 s carries past the flip at 3 s; the next 3.0 s end at 6.05, just past the one
  // at 6 s.
  StepSeconds(3.05);
  EXPECT_TRUE(Out(one));
  EXPECT_TRUE(Burning(two));
  StepSeconds(3.0);
  EXPECT_TRUE(Burning(one));
  EXPECT_TRUE(Out(two));
}

TEST_F(FireTraps, TheAlternatingTimerWithOnlyOneTrapBlinksIt) {
  TrapFireLv76& one = GroundTrap({0, 0}, false);
  world().CreateObject("GroupFireLv141").AddComponent<GroupFireLv141>().Trap1 = &one;
  Step();
  EXPECT_TRUE(Burning(one));
  StepSeconds(3.05);
  EXPECT_TRUE(Out(one));
  StepSeconds(3.0);
  EXPECT_TRUE(Burning(one));
}

TEST_F(FireTraps, TheAlternatingTimerStopsForGoodOnceTheHeroIsDeadOrHasWon) {
  enum class End { Die, Win };
  for (const End end : {End::Die, End::Win}) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    Floor();
    // He stands well away from both traps, so only the ending chosen below can finish him.
    HeroController& hero = MakeHero({5, 0});
    TrapFireLv76& one = GroundTrap({0, 0}, false);
    TrapFireLv76& two = GroundTrap({-2, 0}, false);
    GroupFireLv141& timer = world().CreateObject("GroupFireLv141").AddComponent<GroupFireLv141>();
    timer.Trap1 = &one;
    timer.Trap2 = &two;
    Step();
    ASSERT_TRUE(Burning(one));
    if (end == End::Die) {
      hero.KillByTrap();
    } else {
      hero.ChangeState(HeroController::State::Happy);
      StepSeconds(0.7);
    }
    ASSERT_TRUE(end == End::Die ? hero.IsDie() : hero.IsWin());
    const bool firstBurning = Burning(one);
    // A timer still running would show: after a win the clock goes from about 0.7 to 9.7 s, across
    // the flips at 3, 6 and 9 s, and an odd number of flips leaves the traps swapped.
    StepSeconds(9.0);
    EXPECT_EQ(Burning(one), firstBurning) << (end == End::Die ? "dead" : "won");
    EXPECT_EQ(Burning(two), !firstBurning);
    EXPECT_EQ(timer.trap1Attk, firstBurning);
  }
}

}  // namespace
}  // namespace pinfall
