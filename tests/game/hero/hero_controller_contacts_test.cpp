// HeroController, section 3 of its header: contact rules, kill operations, and the win
// and lose routines with the popup they end in.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/fluid/fluid_emitter.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "game/core/save_load_data.h"
#include "game/level/monsters/monster_base.h"
#include "game/ui/ui_manager.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall::test {

/// Stands in for a monster: counts the die jumps it is asked for.
class HeroTestMonster final : public MonsterBase {
 public:
  // Tells a stomp (1) from a side hit (0) and shows a repeated stomp as 2.
  int dieJumps = 0;
  void MonsterDieJump() override { ++dieJumps; }
  void LockObject() override {}
  void UnLockObject() override {}
};

PF_REGISTER_COMPONENT(pinfall::test::HeroTestMonster) {
  return pf::Describe<pinfall::test::HeroTestMonster>("HeroTestMonster")
      .Operation("MonsterDieJump", &pinfall::test::HeroTestMonster::MonsterDieJump);
}

namespace {

using HS = ::pinfall::HeroState;

class HeroContacts : public HeroTestWorld {
 protected:
  /// A monster body on the "Monster" layer: a kinematic box tagged "Monster".
  HeroTestMonster& Monster(pf::Vec2 centre, pf::Vec2 size = {0.5f, 0.4f}) {
    pf::GameObject& o = world().CreateObject("Monster");
    o.SetTag("Monster");
    o.SetLayer(pf::LayerMask::NameToLayer("Monster"));
    o.transform().SetPosition(centre);
    // Kinematic, so gravity does not move it and it meets the hero exactly where the test put it.
    o.AddComponent<pf::Rigidbody2D>().SetBodyType(pf::RigidbodyType2D::Kinematic);
    o.AddComponent<pf::BoxCollider2D>().SetSize(size);
    return o.AddComponent<HeroTestMonster>();
  }
  /// A rock ball falling at `speed` (downward), on the default layer.
  pf::GameObject& Rock(pf::Vec2 centre, float speed) {
    pf::GameObject& o = world().CreateObject("Rock");
    o.SetTag("RockBall");
    o.transform().SetPosition(centre);
    auto& body = o.AddComponent<pf::Rigidbody2D>();
    body.SetBodyType(pf::RigidbodyType2D::Kinematic);
    // A kinematic body keeps the velocity it is given, so the rock arrives at exactly `speed`,
    // with nothing added by gravity.
    body.SetVelocity({0, -speed});
    o.AddComponent<pf::CircleCollider2D>().SetRadius(0.2f);
    return o;
  }
  // Call this before checking popups. The fatal assertion leaves this helper alone, not the test
  // that called it; the Step then lets the new interface start up.
  void WithInterface() {
    ASSERT_NE(Instantiate("UiManager"), nullptr);
    Step();
  }
  // Also false when there is no interface at all, so a "not showing" check means something only
  // after WithInterface().
  static bool Showing(std::string_view popup) {
    return UiManager::Instance && UiManager::Instance->HasShowPopupNamed(popup);
  }
};

// Runs eight rounds, four tags with and without the shield, each with a new hero and a new hazard.
TEST_F(HeroContacts, HazardTagsKillUnlessShielded) {
  for (const char* tag : {"Lava", "Fire", "Trap", "TrapLightning"}) {
    for (bool shield : {false, true}) {
      HeroController& hero = MakeHero({0, 5});
      Step();
      // Set after the Step because the level start clears IsShield; set earlier, the flag would be
      // lost.
      hero.IsShield = shield;
      pf::GameObject& hazard = TaggedTrigger(tag, {0, 5.5f});
      StepFixed(2);
      EXPECT_EQ(hero.IsDie(), !shield) << tag << (shield ? " with" : " without") << " the shield";
      // Hero and hazard both go before the next round, so a leftover hazard cannot kill the next
      // hero and spoil the shielded case.
      world().Destroy(hero.gameObject());
      world().Destroy(hazard);
      Step();
    }
  }
}

TEST_F(HeroContacts, LavaDetachesTheHeroFromItsCarrier) {
  pf::GameObject& cart = world().CreateObject("Cart");
  HeroController& hero = MakeHero({0, 5});
  // Parented to the cart before the death, so the null parent checked below can come only from the
  // kill.
  hero.transform().SetParent(&cart.transform());
  Step();
  hero.KillByLava();
  EXPECT_EQ(hero.transform().parent(), nullptr);
  EXPECT_EQ(hero.HeroState(), HS::Die);
}

TEST_F(HeroContacts, AMonsterFromTheSideKillsAndLocks) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  Step();
  StepFixed(3);
  // With the default size the box covers y 0.4 to 0.8 and x 0.05 to 0.55. The hero's feet are at y
  // = 0, so this is a touch beside the body and not a stomp.
  HeroTestMonster& monster = Monster({0.3f, 0.6f});
  StepFixed(2);
  EXPECT_TRUE(hero.IsDie());
  EXPECT_TRUE(hero.IsLock);
  EXPECT_EQ(monster.dieJumps, 0);
}

TEST_F(HeroContacts, AMonsterUnderfootIsStompedForTenSavedCoins) {
  HeroController& hero = MakeHero({0, 5});
  Step();
  // The box is 0.3 high and centred on the feet at y = 5, so it reaches from 4.85 to 5.15 and
  // counts as underfoot.
  HeroTestMonster& monster = Monster({0, 5.0f}, {0.6f, 0.3f});
  // One physics step is enough for the contact, and the bounce is read right after it, while the
  // upward speed is still exactly 4.
  StepFixed(1);
  EXPECT_FALSE(hero.IsDie());
  EXPECT_EQ(monster.dieJumps, 1);
  EXPECT_EQ(hero.heroRigidbody->velocity().y, 4.0f);
  EXPECT_EQ(SaveLoadData::Data.Coin, 10);
  // Restarting and loading again makes the second check depend on what was stored, not on the
  // value left in memory.
  Restart();
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data.Coin, 10) << "the stomp reward is saved at once";
}

TEST_F(HeroContacts, AMonsterTouchingSeveralHeroCollidersIsStompedOnce) {
  HeroController& hero = MakeHero({0, 5});
  Step();
  HeroTestMonster& monster = Monster({0, 5.0f}, {0.6f, 0.3f});
  // As a trigger the box does not push the hero away, so several of his colliders can report it
  // within one step. Paying for each contact would give more than one jump and more than 10 coins.
  monster.gameObject().GetComponent<pf::BoxCollider2D>()->SetIsTrigger(true);
  StepFixed(1);
  EXPECT_EQ(monster.dieJumps, 1);
  EXPECT_EQ(SaveLoadData::Data.Coin, 10);
  EXPECT_FALSE(hero.IsDie());
}

TEST_F(HeroContacts, ALockedHeroIgnoresMonsters) {
  HeroController& hero = MakeHero({0, 5});
  Step();
  hero.LockMoveAnimOff();
  // The same offset from the feet as in the side hit that kills, 0.3 across and 0.6 up, so the
  // lock is what makes the difference.
  Monster({0.3f, 5.6f});
  StepFixed(2);
  EXPECT_FALSE(hero.IsDie());
}

TEST_F(HeroContacts, OnlyAFastRockOverTheHeadKillsAndTheShieldDoesNotHelp) {
  struct Case {
    const char* name;
    pf::Vec2 rock;
    float speed;
    bool dies;
  };
  // A rock of radius 0.2 at y = 1.3 has its lowest point at 1.1, above the head. The one at (0.35,
  // 0.4) covers y 0.2 to 0.6, beside the body. Position and speed must both fit for a death: the
  // second row changes the speed alone, the third the position.
  const Case cases[] = {
      {"fast over the head", {0, 1.3f}, 3.0f, true},
      {"slow over the head", {0, 1.3f}, 0.5f, false},
      {"fast beside the body", {0.35f, 0.4f}, 3.0f, false},
  };
  Floor();
  for (const Case& c : cases) {
    HeroController& hero = MakeHero({0, 0});
    Step();
    StepFixed(3);
    // On in every row, so the first row also proves that the shield does not stop a rock. It is
    // set after the Step because the level start clears it.
    hero.IsShield = true;
    pf::GameObject& rock = Rock(c.rock, c.speed);
    StepFixed(1);
    EXPECT_EQ(hero.IsDie(), c.dies) << c.name;
    world().Destroy(hero.gameObject());
    world().Destroy(rock);
    Step();
  }
}

TEST_F(HeroContacts, ACoinPaysTenOnceAndIsSavedAtOnce) {
  HeroController& hero = MakeHero({0, 5});
  Step();
  // Large enough to overlap the sensor and the body in the same step.
  pf::GameObject& coin = TaggedTrigger("Coin", {0, 5.5f}, 0.3f);
  StepFixed(1);
  // Gives the collected coin's removal time to take effect before the search by name below.
  Step();
  EXPECT_EQ(SaveLoadData::Data.Coin, 10);
  EXPECT_FALSE(hero.IsDie());
  EXPECT_EQ(world().Find("Coin"), nullptr) << "the coin is gone";
  (void)coin;
  Restart();
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data.Coin, 10);
}

// Calls each kill operation through a member pointer on a new hero. Treasure alone leads to
// DieTreasure; the other six end in Die.
TEST_F(HeroContacts, KillOperationsPickTheirDeath) {
  struct Case {
    void (HeroController::*kill)();
    HS state;
  };
  const Case cases[] = {
      {&HeroController::KillByTrap, HS::Die},
      {&HeroController::KillByTrapLightning, HS::Die},
      {&HeroController::KillByMonter, HS::Die},
      {&HeroController::KillByBee, HS::Die},
      {&HeroController::KillByFire, HS::Die},
      {&HeroController::KillByLava, HS::Die},
      {&HeroController::KillByTreaSure, HS::DieTreasure},
  };
  for (const Case& c : cases) {
    HeroController& hero = MakeHero({0, 5});
    Step();
    (hero.*c.kill)();
    EXPECT_EQ(hero.HeroState(), c.state);
    // For the six Die rows this asks for a different death, which must be refused. For the last
    // row it repeats the same one.
    hero.KillByTreaSure();
    EXPECT_EQ(hero.HeroState(), c.state) << "a dead hero does not die again";
    world().Destroy(hero.gameObject());
    Step();
  }
}

// Follows a victory along its timeline: the win becomes fixed between 0.55 and 0.65 s after Happy,
// and the reward comes between 2.95 and 3.05 s.
TEST_F(HeroContacts, AWinAdvancesTheLevelWithinItsLimitAndSavesBeforeThePanel) {
  struct Case {
    std::int32_t level, levelMax, expectedLevel, expectedMax;
  };
  // Row by row: winning the newest level raises both numbers; replaying level 3 with 20 reached
  // moves the current level and leaves the maximum; 149 goes up to 150; at 150 both stay, though
  // the coins are still paid.
  const Case cases[] = {{3, 3, 4, 4}, {3, 20, 4, 20}, {149, 149, 150, 150}, {150, 150, 150, 150}};
  for (const Case& c : cases) {
    SaveLoadData::Data.CurrentLevel = c.level;
    SaveLoadData::Data.CurrentLevelMax = c.levelMax;
    SaveLoadData::Data.Coin = 5;
    HeroController& hero = MakeHero({0, 5});
    Step();
    hero.ChangeState(HS::Happy);
    StepSeconds(0.55);
    EXPECT_FALSE(hero.IsWin());
    StepSeconds(0.1);
    EXPECT_TRUE(hero.IsWin());
    StepSeconds(2.3);
    EXPECT_EQ(SaveLoadData::Data.CurrentLevel, c.level) << "nothing is granted before 3 s";
    StepSeconds(0.1);
    EXPECT_EQ(SaveLoadData::Data.CurrentLevel, c.expectedLevel);
    EXPECT_EQ(SaveLoadData::Data.CurrentLevelMax, c.expectedMax);
    // The 5 coins set above plus a win reward of 100.
    EXPECT_EQ(SaveLoadData::Data.Coin, 105);
    EXPECT_TRUE(hero.IsShield);
    Restart();
    SaveLoadData::LoadData();
    EXPECT_EQ(SaveLoadData::Data.CurrentLevel, c.expectedLevel) << "saved";
    EXPECT_EQ(SaveLoadData::Data.Coin, 105);
    // Gives the next round an empty level to build its hero in after the restart.
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
  }
}

TEST_F(HeroContacts, AWinShowsTheWinPanel) {
  WithInterface();
  // Neither level 0 nor the level 1 it becomes brings a rating or skin offer, so the plain win
  // panel is the one to expect.
  SaveLoadData::Data.CurrentLevel = 0;
  HeroController& hero = MakeHero({0, 5});
  Step();
  hero.ChangeState(HS::Happy);
  StepSeconds(2.9);
  EXPECT_FALSE(Showing("PanelWin"));
  StepSeconds(0.2);
  EXPECT_TRUE(Showing("PanelWin"));
}

// A death after the win is fixed must cancel the reward. The kill comes 1.0 s after Happy, once
// the win is fixed but before anything is granted.
TEST_F(HeroContacts, ATreasureBurntDuringTheVictoryLosesTheLevel) {
  WithInterface();
  SaveLoadData::Data.CurrentLevel = 4;
  HeroController& hero = MakeHero({0, 5});
  Step();
  hero.ChangeState(HS::Happy);
  StepSeconds(1.0);
  hero.KillByTreaSure();
  EXPECT_EQ(hero.HeroState(), HS::DieTreasure);
  // Now 3.5 s after Happy, past the moment of the reward, yet 2.5 s after the death, so neither
  // panel may be open and level and coins must be unchanged.
  StepSeconds(2.5);
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 4);
  EXPECT_EQ(SaveLoadData::Data.Coin, 0);
  EXPECT_FALSE(Showing("PanelWin"));
  // Brings the time since the death to 3.1 s, past the three seconds the lose panel waits.
  StepSeconds(0.6);
  EXPECT_TRUE(Showing("PanelLose"));
  EXPECT_FALSE(Showing("PanelWin"));
}

TEST_F(HeroContacts, TheLosePanelOpensThreeSecondsAfterDeathWithTheHeroHanging) {
  WithInterface();
  SaveLoadData::Data.CurrentLevel = 6;
  HeroController& hero = MakeHero({0, 5});
  Step();
  hero.KillByBee();
  StepSeconds(2.9);
  EXPECT_FALSE(Showing("PanelLose"));
  // Until the panel opens the body stays dynamic. Afterwards it is kinematic with no gravity and
  // no velocity, which holds the hero in place instead of letting him fall on behind the panel.
  EXPECT_FALSE(hero.heroRigidbody->isKinematic());
  StepSeconds(0.2);
  EXPECT_TRUE(Showing("PanelLose"));
  EXPECT_TRUE(hero.heroRigidbody->isKinematic());
  EXPECT_EQ(hero.heroRigidbody->gravityScale(), 0.0f);
  EXPECT_EQ(hero.heroRigidbody->velocity(), pf::Vec2{});
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 6);
}

// ChooseWinPopup decides from the save data and a predicate passed in, so this test needs no
// world, hero or interface.
TEST(HeroWinPopup, RateOfferSkinOfferOrWinPanel) {
  using WP = HeroController::WinPopup;
  struct Case {
    const char* name;
    std::int32_t level;
    bool rated;
    // The search for a skin starts above this index, so one already offered is not offered again.
    std::int32_t lastOffered;
    std::vector<int> adsSkins;  // skins unlocked by advertisements, none owned
    WP popup;
    int skin;
  };
  // Levels 7 and 37 ask for a rating unless one was given. Multiples of five above zero look for a
  // skin: at level 15, with 2 offered last and {2, 4} available, the next is 4; at level 20, with
  // 4 offered last, nothing is left and the win panel appears. A skin of -1 means no offer.
  const Case cases[] = {
      {"level 7, not rated", 7, false, 0, {}, WP::PanelRate, -1},
      {"level 37, not rated", 37, false, 0, {}, WP::PanelRate, -1},
      {"level 67, rated", 67, true, 0, {}, WP::PanelWin, -1},
      {"level 8", 8, false, 0, {2}, WP::PanelWin, -1},
      {"level 10 offers skin 2", 10, false, 0, {2, 4}, WP::SkinOffer, 2},
      {"level 15 looks above 2", 15, false, 2, {2, 4}, WP::SkinOffer, 4},
      {"level 20 finds none left", 20, false, 4, {2, 4}, WP::PanelWin, -1},
      {"level 0 is no multiple", 0, false, 0, {2}, WP::PanelWin, -1},
  };
  for (const Case& c : cases) {
    // New save data for each row, so a skin index or rating from one row does not reach the next.
    SaveLoadData data;
    data.CurrentLevel = c.level;
    data.IsRated = c.rated;
    data.IdSkinShowWatchAds = c.lastOffered;
    const auto isAds = [&](int i) { return std::find(c.adsSkins.begin(), c.adsSkins.end(), i) != c.adsSkins.end(); };
    const HeroController::WinPopupChoice choice = HeroController::ChooseWinPopup(data, isAds);
    EXPECT_EQ(choice.popup, c.popup) << c.name;
    EXPECT_EQ(choice.skinIndex, c.skin) << c.name;
  }
}

TEST(HeroWinPopup, AnOwnedSkinIsNotOffered) {
  SaveLoadData data;
  data.CurrentLevel = 10;
  // A status of 1 marks skin 2 as owned. The predicate accepts 2 and 3, so the search passes over
  // 2 and settles on 3.
  data.PlayerData[2].StatusSkin = 1;
  const auto choice = HeroController::ChooseWinPopup(data, [](int i) { return i == 2 || i == 3; });
  EXPECT_EQ(choice.popup, HeroController::WinPopup::SkinOffer);
  EXPECT_EQ(choice.skinIndex, 3);
}

}  // namespace
}  // namespace pinfall::test

namespace pinfall::test {
namespace {

/// A phone-shaped view (half-extents 3.6 x 6.4 round the origin) over a short floor that
/// ends at x = 2: what lies past its end is a bottomless drop.
class HeroLeavingTheWorld : public HeroContacts {
 protected:
  void SetUp() override {
    WithInterface();
    pf::GameObject& o = world().CreateObject("Main Camera");
    o.SetTag("MainCamera");
    auto& camera = o.AddComponent<pf::Camera>();
    // This is the half-height; the 360 by 640 picture makes the half-width 6.4 * 360 / 640 = 3.6.
    camera.size = 6.4f;
    camera.SetPixelRect({0, 0, 360, 640});
    // Centred at x = -8 and 20 wide, the floor runs from -18 to 2, with its top at y = 0.
    Ground({-8, -0.5f}, {20, 1});
  }
};

TEST_F(HeroLeavingTheWorld, BelowTheViewOrPastItsSidesTheHeroDiesAndTheLosePanelOpens) {
  struct Case {
    const char* what;
    pf::Vec2 start;
    bool walkRight;
    pf::Vec2 launch;
    bool dies;
  };
  // The floor extends past the left side of the view, so standing ground alone does not decide
  // survival. Leaving over the top is allowed, as the third row shows, because the hero comes down
  // inside the view again.
  const Case cases[] = {
      {"walking off the floor's end into the drop", {1.5f, 0}, true, {}, true},
      {"thrown past the side of the view", {0, 0.1f}, false, {30, 2}, true},
      {"thrown high above the view and landing again", {-2, 0.1f}, false, {0, 16}, false},
      {"standing still on the floor", {-1, 0}, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeroController& hero = MakeHero(c.start);
    Step();
    if (c.walkRight) hero.OnControllMove(true);
    // A zero launch is skipped because AddForceFriction would still put the hero into a jump.
    if (c.launch != pf::Vec2{}) hero.AddForceFriction(c.launch);
    StepSeconds(4.0);
    EXPECT_EQ(hero.IsDie(), c.dies);
    // A death may fall anywhere in the first 4 s; another 3.1 s covers the panel's three-second
    // delay even for the latest.
    StepSeconds(3.1);
    EXPECT_EQ(Showing("PanelLose"), c.dies);
    // Closes this round's panel, or the next hero's check would find it still showing.
    if (UiManager* ui = UiManager::Instance.Get()) ui->HideCurrentPopup();
    world().Destroy(hero.gameObject());
    Step();
  }
}

}  // namespace
}  // namespace pinfall::test

namespace pinfall::test {
namespace {

TEST_F(HeroContacts, LooseWaterDropsAreNoGroundButStillMeetTheHerosSensor) {
  Floor();
  // A wide, shallow heap of drops on the floor, as a cooled pit leaves them.
  pf::GameObject* pool = Instantiate("Fluids/WaterPool");
  ASSERT_NE(pool, nullptr);
  pool->transform().SetPosition({0, 0.3f});
  auto* drops = pool->GetComponent<pf::FluidEmitter>();
  drops->fillSize = {3.0f, 0.5f};
  int sensorContacts = 0;
  // Counts the hero's trigger collider alone, so contacts with his solid colliders cannot make the
  // count pass.
  drops->OnParticleCollision.AddListener([&sensorContacts](pf::Collider2D&, pf::Collider2D& other) {
    if (other.isTrigger() && other.gameObject().CompareTag("Hero")) ++sensorContacts;
  });
  // Lets the drops settle before the hero is dropped onto them.
  StepSeconds(0.5);
  HeroController& hero = MakeHero({0, 1.0f});
  StepSeconds(1.5);
  EXPECT_LT(hero.transform().position().y, 0.15f) << "he stands on the floor, not on the drops";
  hero.OnControllMove(true);
  StepSeconds(0.8);
  EXPECT_GT(hero.transform().position().x, 0.9f) << "and wades through them";
  EXPECT_GT(sensorContacts, 0);
  EXPECT_FALSE(hero.IsDie());
}

}  // namespace
}  // namespace pinfall::test
