// BeeGroup: the hero walking into a hive's zone is frozen, the bees dart at him nearest
// first within half a second, the swarm hides him for two seconds, he dies and the bees
// fly home. The red button, sending away and bringing back switch the zone and the bees.
#include "game/level/bees/bee_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "game/level/bees/bee.h"
#include "tests/game/level/bees/bee_test_world.h"

namespace pinfall {
namespace {

// These tests run the shipped hive in a headless world and time its reactions frame by frame. An
// attack starts either from the hero walking into the zone or from a direct call to
// OnHeroTriggerBee; the red button and the GroupBeeOff and GroupBeeOn calls switch the zone and
// send the bees off or back. Results are read from bee positions, animation names, the zone's
// collider and the number of buzzes playing. Times are counted in steps of this frame length, so
// the checks allow a few frames of slack.
constexpr float kFrame = 1.0f / 60;

class BeeGroupTest : public test::BeeTestWorld {
 protected:
  /// The shipped hive (four bees) with its zone over the floor from x = 1.2 to 2.8.
  BeeGroup& Hive() {
    BeeGroup& hive = Place<BeeGroup>("Bees/BeeGroup", {2, 1.5f});
    // One frame runs before the hive is handed out, so a test never acts on it in the frame of its
    // creation.
    Step();
    return hive;
  }
  // A missing collider reference also reads as switched off.
  static bool ZoneOn(const BeeGroup& hive) { return hive.boxCheckBee && hive.boxCheckBee->enabled(); }
  static std::vector<Bee*> Bees(const BeeGroup& hive) {
    std::vector<Bee*> bees;
    for (const auto& ref : hive.bees) bees.push_back(ref.Get());
    return bees;
  }
  static pf::Vec2 At(const Bee* bee) { return bee->transform().position(); }
};

TEST_F(BeeGroupTest, WalkingIntoTheZoneFreezesTheHeroAndTheSwarmStingsHimNearestBeeFirst) {
  Floor();
  BeeGroup& hive = Hive();
  HeroController& hero = MakeHero({-1, 0});
  Step();
  const std::vector<Bee*> bees = Bees(hive);
  ASSERT_EQ(bees.size(), 4u);
  // Home positions are taken before the hero moves; both the moment of each dart and the return
  // are measured against them.
  std::vector<pf::Vec2> home;
  for (Bee* bee : bees) home.push_back(At(bee));
  EXPECT_EQ(Buzzes(), 4);

  hero.OnControllMove(true);
  // -1 means not seen yet. Each time is written once, on the first frame that shows the event.
  float touched = -1, vanished = -1, died = -1;
  pf::Vec2 heroAt;
  std::vector<float> sent(bees.size(), -1);
  // Six seconds cover the walk to the zone, the 0.5 s of darts, the 2 s swarm and the flight home.
  for (int frame = 1; frame <= 6 * 60; ++frame) {
    Step();
    const float t = static_cast<float>(frame) * kFrame;
    if (touched < 0 && hero.IsLock) touched = t, heroAt = hero.transform().position();
    // A bee counts as sent on the first frame it is away from its home, which gives its start time
    // without looking inside the hive.
    for (std::size_t i = 0; i < bees.size(); ++i)
      if (sent[i] < 0 && pf::Vec2::Distance(At(bees[i]), home[i]) > 1e-5f) sent[i] = t;
    if (touched >= 0 && vanished < 0 && !HeroShown(hero)) vanished = t;
    if (died < 0 && hero.IsDie()) {
      died = t;
      EXPECT_TRUE(HeroShown(hero)) << "the picture is back for the death";
      EXPECT_NEAR(pf::Vec2::Distance(hero.transform().position(), heroAt), 0, 0.01f) << "frozen throughout";
    }
  }
  ASSERT_GT(touched, 0) << "the hero never reached the zone";
  EXPECT_LT(heroAt.x, 1.3f) << "frozen at the zone's edge";

  // Nearest to where the hero stood first, one every 0.5 s / 4, then the swarm and death.
  std::vector<std::size_t> nearestFirst(bees.size());
  // Indices are sorted rather than the bees, so that home and sent can still be looked up by the
  // same number.
  std::iota(nearestFirst.begin(), nearestFirst.end(), 0);
  std::sort(nearestFirst.begin(), nearestFirst.end(), [&](std::size_t a, std::size_t b) {
    return pf::Vec2::Distance(home[a], heroAt) < pf::Vec2::Distance(home[b], heroAt);
  });
  // With four bees the starts are due 0, 0.125, 0.25 and 0.375 s after the touch. The tolerance of
  // 2.5 frames is about 0.042 s, less than half the gap, so two bees leaving in swapped order
  // would fail.
  for (std::size_t k = 0; k < nearestFirst.size(); ++k)
    EXPECT_NEAR(sent[nearestFirst[k]] - touched, 0.125f * static_cast<float>(k), 2.5f * kFrame) << "bee " << k;
  EXPECT_NEAR(vanished - touched, 0.5f, 3 * kFrame);
  EXPECT_NEAR(died - vanished, 2.0f, 2 * kFrame);
  ASSERT_TRUE(hive.beeAttackHeroAnim);
  EXPECT_TRUE(hive.beeAttackHeroAnim->activeSelf()) << "the swarm picture stays up";
  EXPECT_NEAR(hive.beeAttackHeroAnim->transform().position().x, heroAt.x, 0.01f);
  EXPECT_FALSE(hero.IsLock) << "released for the death";
  // Home again, each to where it hovered: no second dart (which would make a point on
  // the way their home) followed the hero's release.
  for (std::size_t i = 0; i < bees.size(); ++i) {
    EXPECT_NEAR(At(bees[i]).x, home[i].x, 1e-3f) << i;
    EXPECT_NEAR(At(bees[i]).y, home[i].y, 1e-3f) << i;
  }
  EXPECT_EQ(Buzzes(), 0) << "the buzz stops at the dart and on the way home";
}

TEST_F(BeeGroupTest, AnInactiveBeeJoinsTheAttackAndTooFewPointsAroundDoNotStopIt) {
  Floor();
  BeeGroup& hive = Hive();
  HeroController& hero = MakeHero({-1, 0});
  Step();
  Bee* sleeper = hive.bees[2].Get();
  ASSERT_TRUE(sleeper);
  sleeper->gameObject().SetActive(false);
  // One point is left for four bees, so most of them find no point of their own.
  hive.pointsAround.resize(1);
  const pf::Vec2 home = sleeper->transform().position();

  // The attack is started directly, so the hero is still at x = -1, outside the zone, and there is
  // no walk to allow for.
  hive.OnHeroTriggerBee();
  EXPECT_TRUE(hero.IsLock);
  // 0.45 s is later than the last start at 0.375 s but before the swarm takes over at 0.5 s, so
  // the woken bee can be seen away from home.
  StepSeconds(0.45);
  EXPECT_TRUE(sleeper->gameObject().activeSelf());
  EXPECT_GT(pf::Vec2::Distance(sleeper->transform().position(), home), 0.1f) << "it darts with the others";
  // 2.65 s after the start, just past the 0.5 s of darts and 2 s of swarm that lead to the death.
  StepSeconds(2.2);
  EXPECT_TRUE(hero.IsDie());
  EXPECT_TRUE(hive.pointsAround.empty());
}

TEST_F(BeeGroupTest, TheRedButtonMakesTheHiveHarmlessFromOneToTenSecondsAfterThePress) {
  BeeGroup& hive = Hive();
  std::vector<Bee*> bees = Bees(hive);
  Bee* sleeper = bees[3];
  sleeper->gameObject().SetActive(false);
  auto animation = [](const Bee* bee) { return Playing(bee->skeletonAnimation.Get()); };

  hive.OnRedButtonOff();
  StepSeconds(0.9);
  EXPECT_TRUE(ZoneOn(hive));
  EXPECT_EQ(animation(bees[0]), "idle");
  // 1.15 s after the press; the check before it, at 0.9 s, falls just short of the one second
  // delay.
  StepSeconds(0.25);
  EXPECT_FALSE(ZoneOn(hive));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(animation(bees[static_cast<std::size_t>(i)]), "fly_leave") << i;
  EXPECT_EQ(Buzzes(), 0);
  sleeper->gameObject().SetActive(true);
  EXPECT_EQ(animation(sleeper), "idle") << "a bee away from the scene was not scared off";
  // Switched off again, so that only three bees come back and the count of buzzes below is 3.
  sleeper->gameObject().SetActive(false);

  StepSeconds(8.7);  // 9.85 s after the press
  EXPECT_FALSE(ZoneOn(hive));
  StepSeconds(0.3);
  EXPECT_TRUE(ZoneOn(hive));
  EXPECT_EQ(animation(bees[0]), "fly_comeback");
  EXPECT_EQ(Buzzes(), 3);
  StepSeconds(0.7);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(animation(bees[static_cast<std::size_t>(i)]), "idle") << i;
}

TEST_F(BeeGroupTest, ALaterPressKeepsTheHiveAwayUntilTenSecondsAfterIt) {
  BeeGroup& hive = Hive();
  Bee* bee = Bees(hive)[0];
  hive.OnRedButtonOff();
  StepSeconds(6.0);
  hive.OnRedButtonOff();
  // 1.5 s after the second press, when its own one second delay has run out as well.
  StepSeconds(1.5);
  EXPECT_EQ(Playing(bee->skeletonAnimation.Get()), "fly_leave") << "a bee already away does not leave again";
  // 10.5 s after the first press but only 4.5 s after the second: a return still pending from the
  // first would show here.
  StepSeconds(3.0);  // past the first press's ten seconds
  EXPECT_FALSE(ZoneOn(hive));
  EXPECT_EQ(Playing(bee->skeletonAnimation.Get()), "fly_leave");
  StepSeconds(6.0);  // 10.5 s after the second press
  EXPECT_TRUE(ZoneOn(hive));
  EXPECT_NE(Playing(bee->skeletonAnimation.Get()), "fly_leave");
}

TEST_F(BeeGroupTest, SendingAwayKeepsTheZoneOffUntilTheBeesAreBroughtBack) {
  for (bool bringBack : {false, true}) {
    SCOPED_TRACE(bringBack ? "sent away, then brought back" : "sent away for good");
    // Loading the level afresh gives each pass a new hive, so the second does not start with bees
    // already sent away.
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    BeeGroup& hive = Hive();
    hive.GroupBeeOff();
    EXPECT_TRUE(ZoneOn(hive)) << "from the next frame";
    Step(2);
    EXPECT_FALSE(ZoneOn(hive));
    EXPECT_EQ(Playing(hive.bees[0]->skeletonAnimation.Get()), "fly_leave");
    // Longer than the ten seconds after which a red button press ends, so a timed return would
    // have happened by now.
    StepSeconds(12);
    EXPECT_FALSE(ZoneOn(hive)) << "they do not come back by themselves";
    if (bringBack) {
      hive.GroupBeeOn();
      Step(2);
      EXPECT_EQ(Playing(hive.bees[0]->skeletonAnimation.Get()), "fly_comeback");
      StepSeconds(1);
      EXPECT_EQ(Playing(hive.bees[0]->skeletonAnimation.Get()), "idle");
      EXPECT_EQ(Buzzes(), 4);
    }
    // One check serves both passes: the zone is on exactly when the bees were brought back.
    EXPECT_EQ(ZoneOn(hive), bringBack);
  }
}

TEST_F(BeeGroupTest, ASentAwayHiveLetsTheHeroWalkThrough) {
  Floor();
  BeeGroup& hive = Hive();
  HeroController& hero = MakeHero({-1, 0});
  hive.GroupBeeOff();
  // Sending away takes effect from the next frame, so the zone is off before the hero sets out.
  Step(2);
  hero.OnControllMove(true);
  StepSeconds(4);
  // The zone ends at x = 2.8, so 3.5 puts the hero clear of its far side.
  EXPECT_GT(hero.transform().position().x, 3.5f);
  EXPECT_FALSE(hero.IsLock);
  EXPECT_FALSE(hero.IsDie());
  EXPECT_TRUE(HeroShown(hero));
}

}  // namespace
}  // namespace pinfall
