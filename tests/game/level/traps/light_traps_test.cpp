/*
 * These tests switch lightning traps on and off and check that bolt, electrode animations and
 * sound agree, then send the hero into a bolt and check a light that follows him. One helper sets
 * a trap's starting state before the frame that wakes it, and another compares its visible and
 * audible parts with the expected state. The last tests rebuild the level midway, so that a second
 * situation starts without the objects of the first.
 */
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "game/hero/hero_controller.h"
#include "game/level/traps/light_lv191.h"
#include "game/level/traps/light_trap_lv82.h"
#include "tests/game/level/traps/traps_test_world.h"

namespace pinfall {
namespace {

class LightTraps : public test::TrapsTestWorld {
 protected:
  LightTrapLv82& Lightning(pf::Vec2 at, bool playAwake) {
    pf::GameObject* root = Instantiate("Traps/LightTrap");
    root->transform().SetPosition(at);
    LightTrapLv82* trap = root->GetComponent<LightTrapLv82>();
    // Set before the first frame, because the trap takes its starting state from this flag when it
    // wakes.
    trap->PlayAwake = playAwake;
    Step();
    return *trap;
  }
  /// Bolt shown, both electrodes on the given animation (looping when on), crackle as given.
  static void ExpectState(const LightTrapLv82& trap, bool on, bool crackles) {
    EXPECT_EQ(trap.Light->activeSelf(), on);
    for (const pf::SkeletonAnimation* electrode : {trap.Top.Get(), trap.Bot.Get()}) {
      EXPECT_EQ(electrode->animationName(), on ? trap.On : trap.Off);
      EXPECT_EQ(electrode->GetCurrent(0).loop(), on);
    }
    // The sound is optional: a trap without an audio source is checked on its bolt and electrodes
    // alone.
    if (const pf::AudioSource* sound = trap._audioSource.Get()) {
      EXPECT_EQ(sound->isPlaying(), crackles);
    }
  }
};

TEST_F(LightTraps, ATrapStartsAsPlayAwakeSaysAndTheSwitchesSetTheirState) {
  for (const bool awake : {true, false}) {
    LightTrapLv82& trap = Lightning({0, 0}, awake);
    ExpectState(trap, awake, awake);
    // The overload with an argument sets the given state; the one without, used in the next test,
    // flips the current one.
    trap.ChangeOnOff(!awake);
    ExpectState(trap, !awake, !awake);
    trap.ChangeOffLight();
    ExpectState(trap, false, false);
    trap.ChangeOnLight();
    ExpectState(trap, true, true);
  }
}

TEST_F(LightTraps, TheFirstToggleOfATrapThatStartedOnSwitchesItOff) {
  LightTrapLv82& trap = Lightning({0, 0}, true);
  // A trap that woke lit must already count as on; otherwise this first toggle would light it
  // again and seem to do nothing.
  trap.ChangeOnOff();
  ExpectState(trap, false, false);
  EXPECT_FALSE(trap.PlayAwake);
  trap.ChangeOnOff();
  ExpectState(trap, true, true);
}

TEST_F(LightTraps, ATrapWithoutSoundOrElectrodesStillSwitchesItsBolt) {
  pf::GameObject& root = world().CreateObject("Bare");
  pf::GameObject& bolt = world().CreateObject("Bolt");
  bolt.transform().SetParent(&root.transform());
  // Top, Bot and the sound stay unset, so waking and toggling must both cope without them.
  // PlayAwake keeps its default, and the bolt is expected to be lit after the first frame.
  LightTrapLv82& trap = root.AddComponent<LightTrapLv82>();
  trap.Light = &bolt;
  Step();
  EXPECT_EQ(trap._audioSource.Get(), nullptr);
  EXPECT_TRUE(bolt.activeSelf());
  trap.ChangeOnOff();
  EXPECT_FALSE(bolt.activeSelf());
}

TEST_F(LightTraps, TheBoltKillsAHeroWalkingIntoItOnlyWhileItIsOn) {
  for (const bool on : {true, false}) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    Floor();
    Lightning({0.8f, 1.2f}, on);
    HeroController& hero = MakeHero({-1, 0});
    Step();
    hero.OnControllMove(true);
    // With the bolt off, the hero must survive the whole two seconds of walking.
    EXPECT_EQ(StepUntil([&] { return hero.IsDie(); }, 2.0), on) << (on ? "on" : "off");
  }
}

TEST_F(LightTraps, AFollowingLightMovesWithTheHeroAndStaysPutWithoutOne) {
  Floor();
  HeroController& hero = MakeHero({-1, 0});
  pf::GameObject& light = world().CreateObject("Light");
  // The light starts level with the hero in x and 1.5 above him. That offset must still hold after
  // he has walked for a second.
  light.transform().SetPosition({-1, 1.5f});
  light.AddComponent<LightLv191>();
  Step();
  hero.OnControllMove(true);
  StepSeconds(1.0);
  const pf::Vec2 offset = light.transform().position() - hero.transform().position();
  EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
  EXPECT_NEAR(offset.y, 1.5f, 0.05f);

  // The new level has no hero, so the second light has nothing to follow and must keep both its
  // place and its missing parent.
  LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
  pf::GameObject& alone = world().CreateObject("Light");
  alone.transform().SetPosition({2, 2});
  alone.AddComponent<LightLv191>();
  Step();
  EXPECT_EQ(alone.transform().parent(), nullptr);
  EXPECT_EQ(alone.transform().position(), (pf::Vec2{2, 2}));
}

}  // namespace
}  // namespace pinfall
