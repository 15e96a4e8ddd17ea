// CartLv5: the look-alike rides in the player's skin while the hero is hidden, the spring
// hands the hero back at the look-alike's place with the cart's speed, and lava takes
// the cart (with smoke only where there is lava under it).
#include "game/level/carriers/cart_lv5.h"

#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/core/event_dispatcher.h"
#include "game/core/save_load_data.h"
#include "game/hero/hero_controller.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class CartLv5Test : public test::GameTestEngine {
 protected:
  // The cart on a floor (top at y = 0), `extra` objects after it.
  void MakeLevel(const std::string& extra) {
    ASSERT_TRUE(LoadSceneText("Level T", R"({"scene":"Level T","objects":[
      {"id":"floor","name":"Floor","tag":"Ground","layer":"Ground","position":[0,-0.5],
       "components":[{"type":"BoxCollider2D","size":[20,1]}]},
      {"id":"hero","template":"Hero","position":[-3,0]},
      {"id":"cart","template":"Carriers/CartLv5","position":[0,0.02]})" +
                                             extra + "]}"));
    Step();
    cart_ = world().FindObjectOfType<CartLv5>();
    hero_ = HeroController::Instance.Get();
    ASSERT_NE(cart_, nullptr);
  }
  pf::SkeletonAnimation& Fake() { return *cart_->HeroFake->GetComponent<pf::SkeletonAnimation>(); }
  pf::ObjectPool& Pool() { return *engine().GetSystem<pf::ObjectPool>(); }
  CartLv5* cart_ = nullptr;
  HeroController* hero_ = nullptr;
};

TEST_F(CartLv5Test, TheLookAlikeWearsThePlayersSkinWhileTheHeroIsHidden) {
  SaveLoadData::Data.IdSkinCharacter = 2;
  MakeLevel("");
  ASSERT_NE(hero_, nullptr);
  EXPECT_FALSE(hero_->gameObject().activeSelf());
  EXPECT_TRUE(cart_->HeroFake->activeSelf());
  EXPECT_EQ(Fake().skinName(), "skin2");
  SaveLoadData::Data.IdSkinCharacter = 4;
  EventDispatcherExtension::PostEvent(EventID::Hero_Init_Skin);
  EXPECT_EQ(Fake().skinName(), "skin4") << "a skin bought meanwhile dresses the look-alike too";
}

TEST_F(CartLv5Test, AtTheSpringTheHeroTakesTheLookAlikesPlaceWithTheCartsSpeed) {
  MakeLevel(R"(,{"id":"spring","name":"Spring","tag":"SpringLv5","position":[2,0.4],
    "components":[{"type":"BoxCollider2D","isTrigger":true,"size":[0.2,0.8]}]})");
  ASSERT_NE(hero_, nullptr);
  StepSeconds(0.3);
  const float wheel = cart_->CartWheel1->localRotation();
  cart_->IsRun = true;
  StepSeconds(0.3);
  EXPECT_NEAR(cart_->body->velocity().x, 2.0f, 0.05f);
  EXPECT_LT(cart_->CartWheel1->localRotation(), wheel) << "the wheels turn as it rolls";
  ASSERT_TRUE(cart_->HeroFake->activeSelf()) << "not at the spring yet";

  pf::Vec2 fakeAt;
  for (int i = 0; i < 60 && cart_->HeroFake->activeSelf(); ++i) {
    fakeAt = cart_->HeroFake->transform().position();
    Step();
  }
  ASSERT_FALSE(cart_->HeroFake->activeSelf());
  EXPECT_TRUE(hero_->gameObject().activeSelf());
  EXPECT_NEAR(hero_->transform().position().x, fakeAt.x, 0.1f);
  EXPECT_NEAR(hero_->heroRigidbody->velocity().x, 2.0f, 0.3f) << "launched at the cart's speed";
}

// The touching lava is a drop off to the side; a lava pool under the floor is what the
// downward ray may find.
TEST_F(CartLv5Test, LavaTakesTheCartWithSmokeWhereTheRayFindsLavaBelowIt) {
  MakeLevel(R"(,{"id":"drop","name":"Drop","tag":"Lava","position":[0.7,0.3],
    "components":[{"type":"CircleCollider2D","isTrigger":true,"radius":0.15}]},
    {"id":"pool","name":"Pool","tag":"Lava","position":[0,-2],
    "components":[{"type":"BoxCollider2D","isTrigger":true,"size":[3,0.5]}]})");
  cart_->IsRun = true;
  for (int i = 0; i < 60 && cart_->gameObject().activeSelf(); ++i) Step();
  EXPECT_FALSE(cart_->gameObject().activeSelf());
  EXPECT_EQ(Pool().instanceCount(), 1u) << "the smoke";
  StepSeconds(0.75);
  EXPECT_EQ(Pool().idleCount("Fx/FxSmokeLava"), 1u) << "and it clears";
}

TEST_F(CartLv5Test, WithNoLavaBelowTheCartStillGoesButWithoutSmoke) {
  MakeLevel(R"(,{"id":"drop","name":"Drop","tag":"Lava","position":[0.7,0.3],
    "components":[{"type":"CircleCollider2D","isTrigger":true,"radius":0.15}]})");
  cart_->IsRun = true;
  for (int i = 0; i < 60 && cart_->gameObject().activeSelf(); ++i) Step();
  EXPECT_FALSE(cart_->gameObject().activeSelf());
  EXPECT_EQ(Pool().instanceCount(), 0u);
}

}  // namespace
}  // namespace pinfall
