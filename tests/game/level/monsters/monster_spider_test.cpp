// MonsterSpider: its bite kills the hero unless the hero is shielded, and spares a hero
// that has won; it hangs until released and then drops; a leaves ball pacifies
// it for good: it keeps the ball, climbs back to where it hung and ignores the rest.
#include "game/level/monsters/monster_spider.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall {
namespace {

class SpiderTest : public test::MonsterTestWorld {
 protected:
  /// A new level holding just the shipped spider hanging at `at`, placed the way a level
  /// file places it (so it knows where it hung from its creation).
  MonsterSpider& HangSpider(pf::Vec2 at) {
    EXPECT_TRUE(LoadSceneText("Level T", pf::Str(R"({"scene": "Level T", "objects": [
        {"id": "spider", "template": "Monsters/MonsterSpider", "position": [)",
                                                 at.x, ",", at.y, "]}]}")));
    Step();
    return *world().FindObjectOfType<MonsterSpider>();
  }
  static pf::Rigidbody2D& Body(MonsterSpider& s) { return *s.rigidbody2D.Get(); }
  static std::string_view Anim(MonsterSpider& s) { return Playing(s.skeletonAnimation.Get()); }
  /// A leaves ball drifting (no gravity) at `speed`.
  pf::GameObject& LeavesBall(pf::Vec2 at, pf::Vec2 speed) {
    pf::GameObject& ball = world().CreateObject("LeavesBall");
    ball.SetTag("Leaves_ball");
    ball.transform().SetPosition(at);
    auto& body = ball.AddComponent<pf::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetVelocity(speed);
    ball.AddComponent<pf::CircleCollider2D>().SetRadius(0.15f);
    return ball;
  }
};

TEST_F(SpiderTest, WalkingIntoASpiderKillsTheHero) {
  Floor();
  MonsterSpider& spider = Place<MonsterSpider>("Monsters/MonsterSpider", {0.8f, 0});
  HeroController& hero = MakeHero({-1, 0});
  Step();
  hero.OnControllMove(true);
  StepSeconds(1.5);
  EXPECT_TRUE(hero.IsDie());
  EXPECT_TRUE(hero.IsLock);
  EXPECT_TRUE(spider.IsLocked);
  EXPECT_EQ(SaveLoadData::Data.Coin, 0) << "a spider cannot be stomped";
}

// A locked hero ignores monsters itself, so here the bite alone decides.
TEST_F(SpiderTest, TheBiteKillsUnlessTheHeroIsShieldedOrWinning) {
  struct Case {
    const char* name;
    bool shielded;
    bool won;
    bool bitten;  // locks the spider
    bool attacks;
  };
  const Case cases[] = {
      {"an ordinary hero", false, false, true, true},
      {"a shielded hero", true, false, false, false},
      {"a winning hero", false, true, true, false},
  };
  for (const Case& c : cases) {
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    Floor();
    HeroController& hero = MakeHero({0, 0});
    Step();
    if (c.won) {
      Place<pf::Behaviour>("Treasure", {0.2f, 0});
      StepSeconds(0.8);
      ASSERT_TRUE(hero.IsWin()) << c.name;
    }
    hero.IsShield = c.shielded;
    hero.IsLock = true;
    MonsterSpider& spider = Place<MonsterSpider>("Monsters/MonsterSpider", {0, 3});
    spider.transform().SetPosition({0, 0.6f});
    StepFixed(2);

    EXPECT_EQ(spider.IsLocked, c.bitten) << c.name;
    EXPECT_EQ(hero.IsDie(), c.attacks) << c.name;
    EXPECT_EQ(Anim(spider), c.attacks ? "attack2" : "idle") << c.name;
    StepSeconds(2.1);
    EXPECT_EQ(Anim(spider), "idle") << c.name << ": it rests after the bite";
  }
}

TEST_F(SpiderTest, AReleasedSpiderDropsOntoTheHeroBelow) {
  MonsterSpider& spider = HangSpider({0, 3});
  Floor();
  HeroController& hero = MakeHero({0, 0});
  StepSeconds(1);
  EXPECT_EQ(spider.transform().position().y, 3.0f) << "it hangs";
  EXPECT_FALSE(hero.IsDie());
  spider.ActiveMonster();
  EXPECT_EQ(Anim(spider), spider.Fall) << "it lets go of its thread";
  StepSeconds(1);
  EXPECT_TRUE(hero.IsDie());
  StepSeconds(2.1);
  EXPECT_EQ(Anim(spider), spider.Fall) << "after the bite it does not climb a thread it let go of";
}

TEST_F(SpiderTest, ALeavesBallPacifiesItForGood) {
  MonsterSpider& spider = HangSpider({0, 3});
  pf::GameObject* picture = spider.FxLeavesBall.Get();
  ASSERT_NE(picture, nullptr);
  ASSERT_FALSE(picture->activeSelf());
  spider.ActiveMonster();
  StepSeconds(0.4);
  ASSERT_LT(spider.transform().position().y, 2.5f);
  pf::GameObject& ball = LeavesBall(spider.transform().position() + pf::Vec2{-0.6f, 0.2f}, {10, 0});
  StepSeconds(0.1);

  ASSERT_TRUE(spider.IsLocked);
  EXPECT_EQ(ball.transform().parent(), &spider.transform());
  EXPECT_EQ(ball.GetComponent<pf::Rigidbody2D>()->bodyType(), pf::RigidbodyType2D::Kinematic);
  EXPECT_EQ(ball.GetComponent<pf::Rigidbody2D>()->velocity(), (pf::Vec2{0, 0}));
  EXPECT_EQ(Body(spider).bodyType(), pf::RigidbodyType2D::Kinematic);
  EXPECT_EQ(Anim(spider), "attack2");

  StepSeconds(0.8 + 0.5);  // the bite, then the climb back
  EXPECT_NEAR(spider.transform().position().y, 3.0f, 1e-4f);
  EXPECT_FALSE(ball.activeSelf());
  EXPECT_TRUE(picture->activeSelf());
  StepSeconds(0.35);
  EXPECT_NEAR(picture->transform().localPosition().y, MonsterSpider::kBallRestY, 1e-4f);

  spider.ActiveMonster();
  StepSeconds(0.5);
  EXPECT_EQ(spider.transform().position().y, 3.0f) << "a pacified spider is never released";

  HeroController& hero = MakeHero({5, 2.6f});
  Step();
  hero.IsLock = true;  // the hero itself ignores monsters: only the spider could bite
  hero.heroRigidbody->SetGravityScale(0);
  hero.transform().SetPosition({0, 2.6f});
  StepSeconds(2.5);
  EXPECT_FALSE(hero.IsDie());
  EXPECT_EQ(Anim(spider), "attack2") << "its last bite, never repeated";
}

// He turns round after the spider is pacified: whatever he faces, it no longer meets him.
TEST_F(SpiderTest, AHeroWalksThroughAPacifiedSpider) {
  Floor();
  MonsterSpider& spider = Place<MonsterSpider>("Monsters/MonsterSpider", {0.8f, 0});
  HeroController& hero = MakeHero({2.6f, 0});
  Step();
  hero.OnControllMove(true);
  StepSeconds(0.3);
  hero.AutoStop();
  LeavesBall(spider.transform().position() + pf::Vec2{-0.6f, 0.4f}, {10, 0});
  StepSeconds(0.1);
  ASSERT_TRUE(spider.IsLocked);

  hero.OnControllMove(false);
  StepSeconds(2.5);
  EXPECT_FALSE(hero.IsDie()) << "its body is still a monster's, but it no longer counts as one";
  EXPECT_LT(hero.transform().position().x, spider.transform().position().x - 0.5f) << "nor does it stop him";
}

}  // namespace
}  // namespace pinfall
