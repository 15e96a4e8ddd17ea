// HeroController, section 1 of its header: the state machine, its final states, turns, the idle
// variants and skins.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/physics_pointer_raycaster.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/figure_renderer.h"
#include "game/core/event_dispatcher.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall::test {
namespace {

using HS = ::pinfall::HeroState;

class HeroStateMachine : public HeroTestWorld {};

TEST_F(HeroStateMachine, RequestingTheCurrentStateChangesNothing) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  // Off then Walk leaves Off as the previous state. If the repeated request were accepted, the
  // previous state would become Walk.
  hero.ChangeState(HS::Off);
  hero.ChangeState(HS::Walk);
  ASSERT_EQ(hero.HeroState(), HS::Walk);
  hero.ChangeState(HS::Walk);
  EXPECT_EQ(hero.HeroState(), HS::Walk);
  EXPECT_EQ(hero.HeroStateOld(), HS::Off) << "a refused request must not touch the previous state";
}

// Tries seven later requests after each of the two deaths. Happy is among them: it cannot change
// the state, but it still sets CheckWin.
TEST_F(HeroStateMachine, DeathIsFinalButAVictoryRequestStillMarksCheckWin) {
  for (HS death : {HS::Die, HS::DieTreasure}) {
    HeroController& hero = MakeHero({0, 2});
    Step();
    hero.ChangeState(death);
    for (HS later : {HS::Happy, HS::Idle, HS::Walk, HS::Off, HS::Turn, HS::Die, HS::DieTreasure}) {
      hero.ChangeState(later);
      EXPECT_EQ(hero.HeroState(), death) << HeroStateName(death) << " then " << HeroStateName(later);
    }
    EXPECT_TRUE(hero.IsDie());
    EXPECT_TRUE(hero.CheckWin);
    world().Destroy(hero.gameObject());
    Step();
  }
}

TEST_F(HeroStateMachine, DyingSwitchesTheCollidersOffAndHopsUp) {
  HeroController& hero = MakeHero({0, 2});
  Step();
  hero.ChangeState(HS::Die);
  EXPECT_FALSE(hero._boxStandBody->enabled());
  EXPECT_FALSE(hero._boxStandHead->enabled());
  EXPECT_FALSE(hero._capsuleTrigger->enabled());
  // Read straight after the change, before a physics step lets gravity reduce the hop.
  EXPECT_FLOAT_EQ(hero.heroRigidbody->velocity().y, 10.0f);
  EXPECT_EQ(Animation(hero), hero.anim_die);
}

TEST_F(HeroStateMachine, NoneIsRefusedWithTheLoggedError) {
  HeroController& hero = MakeHero({0, 2});
  Step();
  // Created before the bad request so that the capture holds its message.
  pf::LogCapture log;
  hero.ChangeState(HS::None);
  EXPECT_TRUE(log.Contains("HeroAnimationController ChangeState not handle state None"));
  EXPECT_EQ(hero.HeroState(), HS::Idle);
  // The refused request left the hero in Idle, a state with no completion handling, so the message
  // names Idle and not None.
  hero.OnAnimationComplete({});
  EXPECT_TRUE(log.Contains("HeroController OnAnimationComplete not handle state Idle"));
}

TEST_F(HeroStateMachine, ATurnWhileWalkingEndsWalkingTheOtherWay) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  hero.OnControllMove(true);
  StepFixed(3);
  ASSERT_EQ(hero.HeroState(), HS::Walk);
  // Reversing runs through Turn and back to Walk within this one call, so the previous state is
  // the only trace of the turn.
  hero.OnControllMove(false);
  EXPECT_EQ(hero.HeroState(), HS::Walk);
  EXPECT_EQ(hero.HeroStateOld(), HS::Turn) << "the turn passed through Turn";
  EXPECT_LT(hero.transform().localScale().x, 0);
  EXPECT_EQ(hero.DirectionHero, Swipe::Left);
  StepFixed(2);
  EXPECT_LT(hero.heroRigidbody->velocity().x, 0);
}

TEST_F(HeroStateMachine, ATurnWhileOffFlipsAtOnceWithoutTurning) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  hero.ChangeState(HS::Off);
  // Remembered so that an unchanged value afterwards proves that no passage through Turn took
  // place.
  const HS before = hero.HeroStateOld();
  hero.OnSwipeManagerOnOnSwipeDetected(Swipe::Left, {});
  EXPECT_EQ(hero.HeroState(), HS::Off);
  EXPECT_EQ(hero.HeroStateOld(), before);
  EXPECT_LT(hero.transform().localScale().x, 0);
}

TEST_F(HeroStateMachine, ExactlyOneIdleVariantPlaysAfterThreeQuietSeconds) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  int variants = 0;
  // Counts animation starts, so a variant that has begun and ended between two checks is still
  // noticed.
  hero.skeletonAnimation->AddStartListener([&](pf::TrackEntry entry) {
    if (entry.animationName().starts_with("idle_rd")) ++variants;
  });
  StepSeconds(2.9);
  EXPECT_EQ(variants, 0);
  StepSeconds(0.3);
  EXPECT_EQ(variants, 1);
  EXPECT_TRUE(hero.checkIdle);
  // Now 5.7 s in. A variant begun at about 3.0 s ends by 5.4 s, so it is over, idle plays again
  // and the new countdown is running but has not run out.
  StepSeconds(2.5);  // the longest variant lasts 2.4 s
  EXPECT_EQ(variants, 1);
  EXPECT_FALSE(hero.checkIdle);
  EXPECT_GT(hero.timeRdIdle, 0.0f);
  EXPECT_EQ(Animation(hero), hero.anim_idle);
}

TEST_F(HeroStateMachine, WalkingRestartsTheIdleCountdown) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  StepSeconds(2.0);
  // Shows that the countdown had really moved, from 3 to about 1, before walking sets it back to
  // 3.
  ASSERT_LT(hero.timeRdIdle, 1.5f);
  hero.OnControllMove(true);
  StepFixed(5);
  EXPECT_FLOAT_EQ(hero.timeRdIdle, 3.0f);
  EXPECT_EQ(Animation(hero), hero.anim_walk);
}

TEST_F(HeroStateMachine, PutsOnTheSelectedSkinAndKeepsTheMummySkin) {
  // Chosen before the first Step, because the hero puts on the selected skin as the level starts.
  SaveLoadData::Data.IdSkinCharacter = 3;
  HeroController& hero = MakeHero({0, 2});
  Step();
  EXPECT_EQ(hero.skeletonAnimation->skinName(), "Orange");

  SaveLoadData::Data.IdSkinCharacter = 1;
  // Changing the saved index is not enough by itself; this event makes the hero read it again.
  EventDispatcherExtension::PostEvent(EventID::Hero_Init_Skin);
  EXPECT_EQ(hero.skeletonAnimation->skinName(), "Blue");

  // From here on the mummy skin wins: the same event with index 2 must leave it in place.
  hero.InitSkinMummies();
  SaveLoadData::Data.IdSkinCharacter = 2;
  EventDispatcherExtension::PostEvent(EventID::Hero_Init_Skin);
  EXPECT_EQ(hero.skeletonAnimation->skinName(), "skin_xac_uop");
}

TEST_F(HeroStateMachine, ASkinIndexOutsideTheListKeepsTheCurrentSkin) {
  HeroController& hero = MakeHero({0, 2});
  Step();
  // An index past the end of the skin list must be logged and refused, leaving the skin from the
  // level start.
  SaveLoadData::Data.IdSkinCharacter = 9;
  pf::LogCapture log;
  EventDispatcherExtension::PostEvent(EventID::Hero_Init_Skin);
  EXPECT_EQ(hero.skeletonAnimation->skinName(), "Purple");
  EXPECT_TRUE(log.Contains("outside"));
}

TEST_F(HeroStateMachine, TheFigureDrawsTheSkeletonsAnimation) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  hero.OnControllMove(true);
  Step(3);
  render().Render();  // the figure takes the skeleton's pose when it is drawn
  auto* figure = hero.skeletonAnimation->gameObject().GetComponent<pf::FigureRenderer>();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->animation, hero.anim_walk);
}

TEST_F(HeroStateMachine, LandingKeepsTheDeathAndVictoryAnimations) {
  Floor();
  HeroController& sooty = MakeHero({0, 0.6f});
  Step();
  // Requested in the air at y = 0.6, so the landing happens during the death animation and could
  // replace it with idle if landing ignored the state.
  sooty.KillByTreaSure();
  StepSeconds(0.6);
  ASSERT_LT(sooty.transform().position().y, 0.05f) << "the treasure death keeps the body, so it lands";
  EXPECT_EQ(Animation(sooty), sooty.anim_die_treasure);

  // Lands after the win is fixed, when the step no longer picks the animation.
  HeroController& winner = MakeHero({3, 3.5f});
  Step();
  winner.ChangeState(HS::Happy);
  StepSeconds(1.5);
  ASSERT_LT(winner.transform().position().y, 0.05f);
  EXPECT_TRUE(winner.IsWin());
  EXPECT_EQ(Animation(winner), winner.anim_happy);
}

TEST_F(HeroStateMachine, TheLevelStartPlaysTheMusicOfItsBandOfFifteen) {
  struct Case {
    std::int32_t level;
    int music;  // 1, 2 or 3
  };
  // The level's remainder after division by 15 picks the music: 0 to 4 the first, 5 to 9 the
  // second, 10 to 14 the third. Level 15 leaves 0 and returns to the first; 27 leaves 12 and gets
  // the third.
  const Case cases[] = {{0, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}, {15, 1}, {27, 3}};
  for (const Case& c : cases) {
    // Set before the hero is made, because his level start chooses the music.
    SaveLoadData::Data.CurrentLevel = c.level;
    HeroController& hero = MakeHero({0, 5});
    Step();
    SoundManager& sound = SoundManager::Instance();
    const pf::AudioClip* expected = c.music == 1   ? sound.GameMusic1
                                    : c.music == 2 ? sound.GameMusic2
                                                   : sound.GameMusic3;
    ASSERT_NE(expected, nullptr);
    ASSERT_TRUE(sound.musicAudioSource);
    EXPECT_EQ(sound.musicAudioSource->clip, expected) << "level " << c.level;
    world().Destroy(hero.gameObject());
    Step();
  }
}

TEST_F(HeroStateMachine, TheLevelStartClearsTheFlagsAndSwitchesLevelTouchOn) {
  pf::GameObject& camera = world().CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<pf::Camera>();
  auto& touch = camera.AddComponent<pf::PhysicsPointerRaycaster>();
  // Switched off first, so that finding it on after the Step proves the level start did it.
  touch.SetEnabled(false);
  HeroController& hero = MakeHero({0, 5});
  hero.Speed = 2.5f;
  // Raised before the first Step to show that the start clears them instead of relying on their
  // defaults. Speed is a setting, not a flag, and carries over into speedHero.
  hero.IsLock = hero.IsShield = hero.IsJump = true;
  Step();
  EXPECT_FALSE(hero.IsLock || hero.IsShield || hero.IsJump || hero.IsRun || hero.IsMummies);
  EXPECT_EQ(hero.speedHero, 2.5f);
  EXPECT_TRUE(touch.enabled());
  hero.ChangeState(HS::Happy);
  // Touch goes off with the Happy request itself, without waiting for the win to be fixed.
  EXPECT_FALSE(touch.enabled()) << "a won level takes no more touches";
}

}  // namespace
}  // namespace pinfall::test
