// The suction pipes: streams cut to the ground below them, the hero (and boxes) taken in
// and let go, the switched grabbing pipe, and the rock-dropping pipe's count and gauge.
#include <gtest/gtest.h>

#include "engine/physics/edge_collider_2d.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/level/pipes/aabsorb_pipe_lv23.h"
#include "game/level/pipes/pipe_lv127.h"
#include "game/level/pipes/stream_pipes.h"
#include "tests/game/level/pipes/pipes_test_world.h"

namespace pinfall {
namespace {

// These tests hang pipe templates over ground that they add and remove, then check how long the
// stream is, who is caught in it and when they are let go. PlacePipe returns the pipe component of
// a freshly woken template, and StreamEnd measures its stream. The stream pipes adjust over a few
// frames after the ground changes, so the tests step before they measure. The switched pipe is
// driven through its on and off call, and the rock pipe through button presses whose delays run on
// game time.
class Pipes : public test::PipesTestWorld {
 protected:
  // The pipe component may sit on a child of the template's root, so the search includes children
  // and callers get the component rather than the root.
  template <typename T>
  T& PlacePipe(std::string_view path, pf::Vec2 position) {
    pf::GameObject& root = PlaceTemplate(path, position);
    T* pipe = root.GetComponentInChildren<T>();
    EXPECT_NE(pipe, nullptr) << path;
    return *pipe;
  }
  static float StreamEnd(const pf::Behaviour& pipe) {
    // The second point is the stream's far end, measured from the pipe: with the mouth at y = 3
    // and ground at y = 0 it reads -3.
    return pipe.gameObject().GetComponent<pf::EdgeCollider2D>()->points().at(1).y;
  }
};

TEST_F(Pipes, ThePullingPipesStreamEndsOnTheGroundAndKeepsItsShapeWhenSwitchedOff) {
  Pipe_inLv35& pipe = PlacePipe<Pipe_inLv35>("Pipes/PipeInLv35", {0, 3});
  Step();
  EXPECT_FLOAT_EQ(StreamEnd(pipe), -4.0f) << "nothing below: the stream as built";
  EXPECT_TRUE(pipe.FxPipeActive->activeSelf());

  pf::GameObject& floor = Floor();
  Step(2);
  EXPECT_NEAR(StreamEnd(pipe), -3.0f, 1e-3f);
  EXPECT_TRUE(pipe.FxPipeActive->activeSelf());

  Ground({0, 2.0f}, {2, 0.4f});  // top 0.8 below the mouth
  Step(2);
  // The box covers y 1.8 to 2.2, so the stream now stops at 3 - 2.2 = 0.8 although the floor is
  // still there further down: the nearer surface wins.
  EXPECT_NEAR(StreamEnd(pipe), -0.8f, 1e-3f);
  EXPECT_FALSE(pipe.FxPipeActive->activeSelf()) << "too short to show";

  pipe.gameObject().GetComponent<pf::EdgeCollider2D>()->SetEnabled(false);
  world().Destroy(floor);
  Step(2);
  EXPECT_NEAR(StreamEnd(pipe), -0.8f, 1e-3f);
}

TEST_F(Pipes, ThePullingPipeLocksTheHeroUnderItsMouthUntilTheHeroLeaves) {
  Floor();
  HeroController& hero = MakeHero({-1.5f, 0});
  PlacePipe<Pipe_inLv35>("Pipes/PipeInLv35", {0.1f, 3});
  Step();
  hero.OnControllMove(true);
  ASSERT_TRUE(StepUntil([&] { return hero.IsLock; }, 3.0));
  // The tight tolerance shows that he is placed exactly on the pipe's x; merely walking into the
  // stream would leave him somewhere short of it.
  EXPECT_NEAR(hero.transform().position().x, 0.1f, 1e-4f) << "moved under the pipe";
  EXPECT_EQ(hero.HeroState(), HeroState::Off);

  // He is moved out by hand, and the fixed steps that follow let physics notice that he has left
  // the stream.
  hero.transform().SetPosition({-3, 0});
  StepFixed(2);
  EXPECT_FALSE(hero.IsLock);
}

TEST_F(Pipes, ThePullingPipeLiftsTheHeroToItsMouthAndGivesHimBackThere) {
  Floor();
  PlacePipe<Pipe_inLv35>("Pipes/PipeInLv35", {0.1f, 3});
  HeroController& hero = MakeHero({-1.5f, 0});
  Step();
  hero.OnControllMove(true);
  ASSERT_TRUE(StepUntil([&] { return hero.IsLock; }, 3.0));
  // The walk input is released so that, once unlocked at the top, he does not stroll out of the
  // stream before the hovering check.
  hero.OnControllMove(false);
  ASSERT_TRUE(StepUntil([&] { return !hero.IsLock; }, 4.0)) << "not held in the stream for ever";
  EXPECT_GE(hero.transform().position().y, 3 - Pipe_inLv35::kArrivalDepth) << "let go only at the mouth";
  StepSeconds(1.0);
  // Allows a sag of 0.3 below the release height during the extra second; without the stream's
  // support he would fall much further.
  EXPECT_GT(hero.transform().position().y, 3 - Pipe_inLv35::kArrivalDepth - 0.3f) << "the stream still holds him up";
  EXPECT_FALSE(hero.IsLock);

  hero.OnControllMove(true);
  EXPECT_TRUE(StepUntil([&] { return hero.transform().position().x > 1.0f; }, 2.0)) << "he can walk off";
}

// One row of the table: the pipe's NonOffEffect flag and whether its effect should stay visible
// over a short stream.
struct ShortStreamCase {
  bool nonOffEffect;
  bool effectShown;
};

class HoldingPipeOverAShortDrop : public Pipes, public ::testing::WithParamInterface<ShortStreamCase> {};

TEST_P(HoldingPipeOverAShortDrop, CutsItsStreamAndHidesTheEffectUnlessToldNot) {
  absorb_pipeLv166& pipe = PlacePipe<absorb_pipeLv166>("Pipes/AbsorbPipeLv166", {0, 0.8f});
  pipe.NonOffEffect = GetParam().nonOffEffect;
  // The box's top is at y = 0 and the pipe at 0.8, which makes the stream 0.8 long.
  pf::GameObject& box = Ground({0, -0.2f}, {2, 0.4f});
  Step(2);
  EXPECT_NEAR(StreamEnd(pipe), -0.8f, 1e-3f);
  EXPECT_EQ(pipe.Fx->activeSelf(), GetParam().effectShown);

  world().Destroy(box);
  // The top is now at y = -2, so the length becomes 0.8 + 2 = 2.8.
  Ground({0, -2.2f}, {2, 0.4f});
  Step(2);
  EXPECT_NEAR(StreamEnd(pipe), -2.8f, 1e-3f);
  EXPECT_TRUE(pipe.Fx->activeSelf()) << "a long stream shows again";

  // The first box is already gone, so this name finds the second one.
  world().Destroy(*world().Find("Ground"));
  Step(3);
  EXPECT_NEAR(StreamEnd(pipe), -5.0f, 1e-3f) << "nothing below: full length";
  EXPECT_TRUE(pipe.Fx->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Effect, HoldingPipeOverAShortDrop,
                         ::testing::Values(ShortStreamCase{false, false}, ShortStreamCase{true, true}));

TEST_F(Pipes, TheHoldingPipesKeepTheHeroAsTheirChildWhileItIsInTheStream) {
  Floor();
  HeroController& hero = MakeHero({-3, 0});
  for (const char* path : {"Pipes/AbsorbPipeLv166", "Pipes/AbsorbPipeLv48"}) {
    SCOPED_TRACE(path);
    StepFixed(2);
    pf::GameObject& root = PlaceTemplate(path, {0, 3});
    // Looking up the shared StreamPipe type lets one loop serve both pipes. The hero's expected
    // parent is this component's own transform, which need not be the root.
    const pf::Transform& stream = root.GetComponentInChildren<StreamPipe>()->transform();
    hero.transform().SetPosition({0.05f, 0});
    StepFixed(2);
    EXPECT_TRUE(hero.IsLock);
    EXPECT_EQ(hero.transform().parent(), &stream);
    hero.transform().SetParent(nullptr);
    hero.transform().SetPosition({-3, 0});
    StepFixed(2);
    EXPECT_FALSE(hero.IsLock);
    EXPECT_EQ(hero.transform().parent(), nullptr);
    // The same hero serves the next pass, so he has to be out of this pipe before it is destroyed.
    world().Destroy(root);
    Step();
  }
}

TEST_F(Pipes, TheLv48StreamReachesPastTheGroundAndStaysWhenNothingIsBelow) {
  absorb_pipeLv48& pipe = PlacePipe<absorb_pipeLv48>("Pipes/AbsorbPipeLv48", {0, 3});
  Floor();
  Step(2);
  // The floor is 3 below the mouth, so this stream reaches 0.2 into the ground.
  EXPECT_NEAR(StreamEnd(pipe), -3.2f, 1e-3f);
  world().Destroy(*world().Find("Ground"));
  Step(3);
  // This differs from the Lv166 pipe, which goes back to its full length when nothing is below.
  EXPECT_NEAR(StreamEnd(pipe), -3.2f, 1e-3f) << "no hit changes nothing";
}

TEST_F(Pipes, TheHoldingPipeCarriesABoxAsItsChild) {
  absorb_pipeLv166& pipe = PlacePipe<absorb_pipeLv166>("Pipes/AbsorbPipeLv166", {0, 3});
  test::CargoProbe& box = Cargo("BoxWood", {0.05f, 1});
  // Without gravity the box stays at y = 1 inside the stream, so its parent depends on the pipe
  // and not on how far it fell.
  box.gameObject().GetComponent<pf::Rigidbody2D>()->SetGravityScale(0);
  StepFixed(2);
  EXPECT_EQ(box.transform().parent(), &pipe.transform());
  box.transform().SetPosition({3, 1});
  StepFixed(2);
  EXPECT_EQ(box.transform().parent(), nullptr);
}

TEST_F(Pipes, TheSwitchedPipeLiftsTheHeroAndLetsGoAtOnceWhenSwitchedOff) {
  Floor();
  HeroController& hero = MakeHero({-1.5f, 0});
  Aabsorb_pipeLv23& pipe = PlacePipe<Aabsorb_pipeLv23>("Pipes/AabsorbPipeLv23", {0, 3});
  // Read before the lift starts, as the height he should end at.
  const float holdY = pipe.PossHold->position().y;
  hero.transform().SetPosition({0.5f, 0});
  StepSeconds(0.3);
  EXPECT_FALSE(hero.IsLock) << "switched off, it grabs nothing";

  pipe.Absorb_pipe_Active(true);
  EXPECT_TRUE(pipe.FxActive->activeSelf());
  Step();
  ASSERT_TRUE(pipe.haveTarget);
  EXPECT_TRUE(hero.IsLock);
  EXPECT_EQ(hero.HeroState(), HeroState::Idle);
  EXPECT_EQ(hero.transform().parent(), &pipe.PossHold.Get()->transform());
  Step(3);
  const float midway = hero.transform().position().y;
  // Together the two bounds show a lift in progress, neither unstarted nor finished, so the
  // switch-off below really interrupts it.
  EXPECT_GT(midway, 0.05f);
  EXPECT_LT(midway, holdY - 0.05f) << "still on its way up";

  pipe.Absorb_pipe_Active(false);
  EXPECT_FALSE(pipe.haveTarget);
  EXPECT_FALSE(hero.IsLock);
  EXPECT_EQ(hero.transform().parent(), nullptr);
  // No step runs between the switch-off and this check, so the release itself must not move him.
  EXPECT_NEAR(hero.transform().position().y, midway, 1e-4f) << "let go where the lift had brought it";
  // Long enough to drop back to the floor. A lift still running would carry him up again.
  StepSeconds(1.5);
  EXPECT_NEAR(hero.transform().position().y, 0.0f, 0.05f) << "the lift no longer pulls it";
}

TEST_F(Pipes, TheSwitchedPipeLiftsTheHeroAllTheWayAndHidesItsEffect) {
  Floor();
  HeroController& hero = MakeHero({0.5f, 0});
  Aabsorb_pipeLv23& pipe = PlacePipe<Aabsorb_pipeLv23>("Pipes/AabsorbPipeLv23", {0, 3});
  pipe.Absorb_pipe_Active(true);
  StepSeconds(0.5);
  EXPECT_NEAR(hero.transform().position().y, pipe.PossHold->position().y, 1e-3f);
  EXPECT_NEAR(hero.transform().position().x, pipe.PossHold->position().x, 1e-3f);
  EXPECT_FALSE(pipe.FxActive->activeSelf());
  StepSeconds(1.0);
  EXPECT_NEAR(hero.transform().position().y, pipe.PossHold->position().y, 1e-3f) << "held there";
}

TEST_F(Pipes, TheRockPipeDropsFiveRocksAndEmptiesItsGaugeAfterEachDelay) {
  PipeLv127& pipe = PlacePipe<PipeLv127>("Pipes/PipeLv127", {0, 3});
  // Counting circle colliders works as a rock count because this scene holds no other object with
  // one; adding the hero or cargo here could break it.
  auto rocks = [&] { return static_cast<int>(world().FindObjectsOfType<pf::CircleCollider2D>().size()); };
  auto shown = [&] {
    int n = 0;
    for (const auto& entry : pipe.bar) n += entry->activeSelf() ? 1 : 0;
    return n;
  };
  for (int press = 1; press <= 6; ++press) {
    pipe.ButtonSpawnRock();
    // The sixth press drops nothing, so there is no new rock whose position could be checked.
    if (press <= 5) {
      const pf::Vec2 at = world().FindObjectsOfType<pf::CircleCollider2D>().back()->transform().position();
      EXPECT_LE((at - pf::Vec2{0, 3}).Length(), 0.1f + 1e-5f) << "dropped from the mouth";
    }
    const int dropped = std::min(press, 5);
    EXPECT_EQ(pipe.CountRock, dropped);
    EXPECT_EQ(rocks(), dropped) << "press " << press;
  }
  // Each accepted press adds 0.05 to the delay: five of them give 0.4 + 0.25 = 0.65, and the sixth
  // would have made it 0.70.
  EXPECT_NEAR(pipe.time, 0.4f + 5 * 0.05f, 1e-5f) << "the ignored press waits no longer";
  EXPECT_EQ(shown(), 5) << "presses in one frame: no delay has run out yet";
  StepSeconds(0.45);
  // When the first delay ends, the count is already 5, so the whole gauge empties at once, not one
  // entry per delay.
  EXPECT_EQ(shown(), 0) << "the first delay hides as many as have been dropped by then";
}

TEST_F(Pipes, TheRockPipesGaugeFollowsTheCountWhenEachDelayEnds) {
  PipeLv127& pipe = PlacePipe<PipeLv127>("Pipes/PipeLv127", {0, 3});
  auto shown = [&] {
    int n = 0;
    for (const auto& entry : pipe.bar) n += entry->activeSelf() ? 1 : 0;
    return n;
  };
  pipe.ButtonSpawnRock();
  StepSeconds(0.35);
  EXPECT_EQ(shown(), 5);
  // Now 0.45 s after the press, past its 0.4 s delay, with one rock counted: 5 - 1 = 4 entries
  // remain.
  StepSeconds(0.1);
  EXPECT_EQ(shown(), 4);
  pipe.ButtonSpawnRock();  // waits 0.45
  StepSeconds(0.4);
  EXPECT_EQ(shown(), 4);
  // 0.5 s after the second press, so its 0.45 s have passed and the count of 2 leaves 3 entries.
  StepSeconds(0.1);
  EXPECT_EQ(shown(), 3);
}

}  // namespace
}  // namespace pinfall
