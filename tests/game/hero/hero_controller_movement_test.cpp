// HeroController, section 2 of its header: walking, keys, fast-fall, ground alignment, locks, launches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/ui/ui_manager.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall::test {
namespace {

/// Counts the trigger contacts that begin on its object.
class TriggerCounter final : public pf::Behaviour {
 public:
  // Counts beginnings only, so staying inside the trigger adds nothing.
  int begins = 0;
  void OnTriggerBegin(pf::Collider2D&) override { ++begins; }
};

using HS = ::pinfall::HeroState;

class HeroMovement : public HeroTestWorld {
 protected:
  // Pushes one event and runs a frame, so the hero has reacted when this returns. Events that must
  // share a frame are pushed directly first, with this call last.
  void Key(pf::InputEventType type, const char* key) {
    pf::InputEvent event;
    event.type = type;
    event.key = key;
    pf::Input::Of(engine()).Push(event);
    Step();
  }
  // Zero is upright, and a positive angle leans to the left.
  static float UpAngleDegrees(const HeroController& hero) { return hero.transform().rotation(); }
};

TEST_F(HeroMovement, HoldingRightWalksAtExactlyTheConfiguredSpeed) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  // Set before the first Step, because the level start copies Speed into the working speedHero.
  hero.Speed = 2;
  Step();
  StepFixed(10);
  hero.OnControllMove(true);
  StepFixed(30);
  // An exact comparison is right here: walking sets the horizontal velocity directly instead of
  // building it up by a force.
  EXPECT_EQ(hero.heroRigidbody->velocity().x, 2.0f);
  EXPECT_EQ(hero.heroRigidbody->sharedMaterial(), hero.ms0.Get());

  hero.OnStop();
  EXPECT_EQ(hero.HeroState(), HS::Off);
  // The material changes on stopping, from ms0 to ms1. OnStop leaves the velocity alone, so the
  // hero needs the friction and some steps to come to rest.
  EXPECT_EQ(hero.heroRigidbody->sharedMaterial(), hero.ms1.Get());
  StepFixed(20);
  EXPECT_NEAR(hero.heroRigidbody->velocity().x, 0.0f, 0.05f) << "friction stops a released hero";
}

TEST_F(HeroMovement, HoldingLeftWalksLeft) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  hero.OnControllMove(false);
  StepFixed(10);
  EXPECT_EQ(hero.heroRigidbody->velocity().x, -hero.speedHero);
  EXPECT_LT(hero.transform().position().x, 0);
}

TEST_F(HeroMovement, TheLetterKeysAndTheArrowsWalkAndReleasingStops) {
  struct Keys {
    const char* right;
    const char* left;
  };
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  // Runs the same sequence for both key pairs on one hero. Each round ends released, in Off, so
  // the second starts from rest.
  for (const Keys& keys : {Keys{"D", "A"}, Keys{"Right", "Left"}}) {
    Key(pf::InputEventType::KeyDown, keys.right);
    EXPECT_EQ(hero.HeroState(), HS::Walk) << keys.right;
    EXPECT_EQ(hero.DirectionHero, Swipe::Right) << keys.right;
    Key(pf::InputEventType::KeyUp, keys.right);
    EXPECT_EQ(hero.HeroState(), HS::Off) << keys.right;
    Key(pf::InputEventType::KeyDown, keys.left);
    EXPECT_EQ(hero.DirectionHero, Swipe::Left) << keys.left;
    EXPECT_EQ(hero.HeroState(), HS::Walk) << keys.left;
    // Facing left is done by mirroring, with a negative horizontal scale.
    EXPECT_LT(hero.transform().localScale().x, 0) << keys.left;
    Key(pf::InputEventType::KeyUp, keys.left);
    EXPECT_EQ(hero.HeroState(), HS::Off) << keys.left;
  }
}

TEST_F(HeroMovement, ReleasingOneWalkKeyWhileAnotherIsHeldWalksOnTheHeldOnesWay) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  Key(pf::InputEventType::KeyDown, "Right");
  // Right stays down while A is pressed, so two opposite keys are held and the order of the
  // presses has to decide.
  Key(pf::InputEventType::KeyDown, "A");
  EXPECT_EQ(hero.DirectionHero, Swipe::Left) << "the newest press decides";
  Key(pf::InputEventType::KeyUp, "A");
  EXPECT_EQ(hero.HeroState(), HS::Walk) << "Right is still held";
  EXPECT_EQ(hero.DirectionHero, Swipe::Right);
  Key(pf::InputEventType::KeyUp, "Right");
  EXPECT_EQ(hero.HeroState(), HS::Off);
}

TEST_F(HeroMovement, LettingGoOfOneKeyWhileTheOtherIsDownKeepsHimWalking) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  Key(pf::InputEventType::KeyDown, "A");
  // Both in one frame, as a thumb slides from one button to the other.
  pf::InputEvent up;
  up.type = pf::InputEventType::KeyUp;
  up.key = "A";
  // Pushed without a frame of its own, so this release and the press of D below are handled in the
  // same Step. The release must not cancel the new walk.
  pf::Input::Of(engine()).Push(up);
  Key(pf::InputEventType::KeyDown, "D");
  StepFixed(10);
  EXPECT_EQ(hero.DirectionHero, Swipe::Right);
  EXPECT_TRUE(hero.IsRun);
  EXPECT_GT(hero.heroRigidbody->velocity().x, 0.0f);

  // The same change the other way round, now over separate frames: A goes down before D comes up,
  // so one key is held throughout and the run goes on until A is released.
  Key(pf::InputEventType::KeyDown, "A");
  Key(pf::InputEventType::KeyUp, "D");
  EXPECT_TRUE(hero.IsRun) << "A is still down";
  Key(pf::InputEventType::KeyUp, "A");
  EXPECT_FALSE(hero.IsRun) << "the last key let go stops him";
}

TEST_F(HeroMovement, ALockedHeroIgnoresPressesButNotReleases) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  hero.LockMoveAnimOff();
  EXPECT_TRUE(hero.heroRigidbody->isKinematic());
  hero.OnControllMove(true);
  // Refused while locked, but the key stays down; its release comes at the end of the test, during
  // the second lock.
  Key(pf::InputEventType::KeyDown, "D");
  EXPECT_EQ(hero.HeroState(), HS::Off);
  EXPECT_FALSE(hero.IsRun);

  hero.UnLockMove();
  EXPECT_FALSE(hero.heroRigidbody->isKinematic());
  hero.OnControllMove(true);
  EXPECT_EQ(hero.HeroState(), HS::Walk);
  hero.LockPipeActive();
  EXPECT_FALSE(hero.heroRigidbody->isKinematic()) << "a pipe keeps the body dynamic";
  EXPECT_EQ(hero.HeroState(), HS::Off);
  // Sets the walk directly, since a locked hero takes no presses. Without it he would already be
  // in Off and the release would have nothing to show.
  hero.ChangeState(HS::Walk);
  Key(pf::InputEventType::KeyUp, "D");
  EXPECT_EQ(hero.HeroState(), HS::Off) << "a release stops even a locked hero";
}

TEST_F(HeroMovement, ALockedHeroSkipsItsPhysicsStep) {
  HeroController& hero = MakeHero({0, 3});
  Step();
  hero.LockMoveAnimIdle();
  // Neither 0 nor the walking speed, so any velocity written by the hero's own step would be
  // noticed.
  hero.heroRigidbody->SetVelocity({0.7f, 0.3f});
  StepFixed(5);
  EXPECT_EQ(hero.heroRigidbody->velocity().x, 0.7f) << "the locker's velocity is left alone";
}

TEST_F(HeroMovement, NoSteeringInAFastFall) {
  HeroController& hero = MakeHero({0, 20});
  Step();
  hero.OnControllMove(true);
  // Falling at 7 is too fast to steer and the sideways speed is cleared; at 5 it is not. The walk
  // request survives the fast part, so below the limit he reaches full speed again without another
  // press.
  hero.heroRigidbody->SetVelocity({1, -7});
  StepFixed(1);
  EXPECT_EQ(hero.heroRigidbody->velocity().x, 0.0f);
  hero.heroRigidbody->SetVelocity({0, -5});
  StepFixed(1);
  EXPECT_EQ(hero.heroRigidbody->velocity().x, hero.speedHero);
}

TEST_F(HeroMovement, LeansWithASlopeAndRightsItselfInTheAir) {
  // A 30-degree slope whose surface passes through the origin.
  const float degrees = 30;
  const pf::Vec2 normal = pf::Rotate({0, 1}, degrees);
  // The slab is 1 thick, so moving its centre half a unit against the normal puts its upper
  // surface through the origin.
  Ground(normal * -0.5f, {20, 1}, degrees);
  HeroController& hero = MakeHero({0, 0.05f});
  Step();
  StepFixed(80);
  EXPECT_NEAR(UpAngleDegrees(hero), degrees, 1.0f) << "the up-vector converges to the slope normal";

  // Off the ground the up-vector turns a tenth of the way back each step.
  hero.transform().SetPosition({30, 10});
  const pf::Vec2 up = hero.transform().up();
  StepFixed(1);
  // From a 30-degree lean, up is about (-0.5, 0.866). A tenth of the way to (0, 1) gives (-0.45,
  // 0.879), a lean of about 27.1 degrees.
  const pf::Vec2 expected = up + (pf::Vec2{0, 1} - up) * 0.1f;
  EXPECT_NEAR(UpAngleDegrees(hero), std::atan2(-expected.x, expected.y) * pf::kRad2Deg, 0.01f);
  // Each step keeps nine tenths of the remaining lean, so after 60 steps less than one percent of
  // it is left.
  StepFixed(60);
  EXPECT_NEAR(UpAngleDegrees(hero), 0.0f, 0.5f);
}

TEST_F(HeroMovement, ALaunchFliesUntouchedByWalkingUntilItLands) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  StepFixed(5);
  hero.OnControllMove(false);
  // Launched to the right while walking left, so a walk still in force would turn the horizontal
  // speed negative instead of leaving it at 3.
  hero.AddForceFriction({3, 8});
  EXPECT_TRUE(hero.IsJump);
  EXPECT_FALSE(hero.IsRun);
  EXPECT_EQ(hero.HeroState(), HS::Off);
  StepFixed(5);
  EXPECT_EQ(hero.heroRigidbody->velocity().x, 3.0f);
  EXPECT_EQ(Animation(hero), hero.anim_jump);
  StepFixed(12);  // 0.3 s after the launch
  EXPECT_EQ(hero.heroRigidbody->sharedMaterial(), hero.ms1.Get());
  // The limit of 200 steps lets a launch that does not land fail the check below instead of
  // looping forever.
  for (int i = 0; i < 200 && hero.IsJump; ++i) StepFixed(1);
  EXPECT_FALSE(hero.IsJump) << "landing ends the launch";
  EXPECT_EQ(hero.HeroState(), HS::Idle);
}

TEST_F(HeroMovement, TeleportZeroAndGravityScale) {
  HeroController& hero = MakeHero({0, 3});
  Step();
  hero.OnControllMove(true);
  hero.AddForceTeleportZero({0.5f, 0});
  EXPECT_FALSE(hero.IsRun);
  EXPECT_EQ(hero.HeroState(), HS::Off);
  // Read without a physics step in between: the teleport sets this velocity itself and ends the
  // walk that was in progress.
  EXPECT_EQ(hero.heroRigidbody->velocity().x, 0.5f);
  hero.SetGravityScaleHero(0.25f);
  EXPECT_EQ(hero.heroRigidbody->gravityScale(), 0.25f);
}

TEST_F(HeroMovement, TheMoveButtonsReachTheHeroThroughTheInterfaceRoot) {
  Floor();
  ASSERT_NE(Instantiate("UiManager"), nullptr);
  // The interface is started before the hero is made, and the assertion below guards the calls
  // made through it.
  Step();
  HeroController& hero = MakeHero({0, 0});
  Step();
  ASSERT_TRUE(UiManager::Instance);
  UiManager::Instance->OnClickMove(false);
  EXPECT_EQ(hero.HeroState(), HS::Walk);
  EXPECT_EQ(hero.DirectionHero, Swipe::Left);
  UiManager::Instance->OnClickStop();
  EXPECT_EQ(hero.HeroState(), HS::Off);
}

TEST_F(HeroMovement, LeavingAPipeReportsWhatTheSensorIsInAfresh) {
  HeroController& hero = MakeHero({0, 5});
  Step();
  hero.LockPipeActive();
  pf::GameObject& zone = world().CreateObject("Zone");
  zone.transform().SetPosition({0, 5.6f});
  // Small and placed within the hero's height, so his sensor is already inside it before the pipe
  // lets him go.
  zone.AddComponent<pf::BoxCollider2D>().SetSize({0.1f, 0.1f});
  zone.GetComponent<pf::BoxCollider2D>()->SetIsTrigger(true);
  TriggerCounter& counter = zone.AddComponent<TriggerCounter>();
  StepFixed(2);
  const int before = counter.begins;
  ASSERT_GE(before, 1);
  // Leaving the pipe makes the sensor report its contacts again, although it did not leave the
  // zone. One more beginning is expected, not one for each collider.
  hero.UnLockPipe();
  StepFixed(1);
  EXPECT_EQ(counter.begins, before + 1);
  EXPECT_FALSE(hero.IsLock);
  EXPECT_EQ(hero.heroRigidbody->velocity().x, 0.0f);
}

TEST_F(HeroMovement, TheFacingIgnoresInputOnceWonDeadOrLocked) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*prepare)(HeroController&);
  };
  const Case cases[] = {
      {"dead", [](HeroController& h) { h.KillByBee(); }},
      {"locked", [](HeroController& h) { h.LockMoveAnimIdle(); }},
  };
  for (const Case& c : cases) {
    HeroController& hero = MakeHero({0, 5});
    Step();
    c.prepare(hero);
    // A new hero faces right, so a swipe to the left would show in both the direction and the sign
    // of the scale.
    hero.OnSwipeManagerOnOnSwipeDetected(Swipe::Left, {});
    EXPECT_EQ(hero.DirectionHero, Swipe::Right) << c.name;
    EXPECT_GT(hero.transform().localScale().x, 0) << c.name;
    world().Destroy(hero.gameObject());
    Step();
  }
  // Winning takes time, about 0.6 s after Happy, so this case stands outside the table and first
  // asserts that the win is fixed.
  HeroController& winner = MakeHero({0, 5});
  Step();
  winner.ChangeState(HeroState::Happy);
  StepSeconds(0.7);
  ASSERT_TRUE(winner.IsWin());
  winner.OnControllMove(false);
  EXPECT_EQ(winner.DirectionHero, Swipe::Right) << "won";
}

TEST_F(HeroMovement, AutoRunAndAutoStopRespectTheLock) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  hero.AutoRun();
  EXPECT_EQ(hero.HeroState(), HS::Walk);
  StepFixed(5);
  hero.AutoStop();
  EXPECT_FALSE(hero.IsRun);
  // AutoStop clears the speed at once; unlike OnStop, it does not wait for friction, so no step is
  // needed before this check.
  EXPECT_EQ(hero.heroRigidbody->velocity().x, 0.0f);
  // Sets the flag alone, without a lock operation, to show that AutoRun checks IsLock itself.
  hero.IsLock = true;
  hero.AutoRun();
  EXPECT_FALSE(hero.IsRun);
}

}  // namespace
}  // namespace pinfall::test
