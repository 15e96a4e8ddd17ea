// CartLv25: the real hero walks into the shipped cart, rides it to the end of its track,
// and is thrown out when it tips; a new touch starts the ride again.
#include "game/level/carriers/cart_lv25.h"

#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/level/carriers/tank_chain.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Both tests start from the same level and use WalkIn to get the hero seated. Their waits count
// from the frame in which he becomes the cart's child.
class CartLv25Test : public test::GameTestEngine {
 protected:
  void SetUp() override {
    // The floor's top is at y = 0, with the hero 1.5 to the left of the cart. The override links
    // the cart to the belt, so the test can see the ride act on it.
    ASSERT_TRUE(LoadSceneText("Level T", R"({"scene":"Level T","objects":[
      {"id":"floor","name":"Floor","tag":"Ground","layer":"Ground","position":[0,-0.5],
       "components":[{"type":"BoxCollider2D","size":[20,1]}]},
      {"id":"belt","name":"Belt","components":[{"type":"TankChain"}]},
      {"id":"cart","template":"Carriers/CartLv25","position":[1,0],
       "override":{"CartLv25":{"tankChain":"belt"}}},
      {"id":"hero","template":"Hero","position":[-0.5,0]}]})"));
    Step();
    hero_ = HeroController::Instance.Get();
    cart_ = world().FindObjectOfType<CartLv25>();
    ASSERT_TRUE(hero_ && cart_);
  }
  // Walks the hero right until the cart takes it (at most 2 s).
  void WalkIn() {
    hero_->OnControllMove(true);
    // The hero has no parent while he walks, so gaining one is the sign that he is seated.
    for (int i = 0; i < 120 && !hero_->transform().parent(); ++i) Step();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(hero_->transform().parent(), cart_->Cart.Get()) << "the cart takes the hero in";
  }
  HeroController* hero_ = nullptr;
  CartLv25* cart_ = nullptr;
};

TEST_F(CartLv25Test, TheHeroRidesToTheEndOfTheTrackAndIsThrownOutWhenTheCartTips) {
  WalkIn();
  EXPECT_TRUE(hero_->IsLock);
  EXPECT_TRUE(hero_->heroRigidbody->isKinematic());
  const TankChain& belt = *world().FindObjectOfType<TankChain>();
  EXPECT_TRUE(belt.isFirtClick);
  EXPECT_FALSE(belt.isClick) << "the ride stops the chain";

  // The ride carries the cart 2 units, from x = 1 to 3, and is over by now.
  StepSeconds(1.5);
  EXPECT_NEAR(cart_->transform().localPosition().x, 3.0f, 1e-3f);
  StepSeconds(0.15);
  EXPECT_EQ(hero_->transform().parent(), cart_->Cart.Get()) << "still seated while the cart tips";
  EXPECT_LT(cart_->transform().localRotation(), -20.0f);

  // 1.75 s into the ride. The throw falls between this check and the one at 1.65 s.
  StepSeconds(0.1);
  EXPECT_EQ(hero_->transform().parent(), nullptr);
  EXPECT_FALSE(hero_->IsLock);
  EXPECT_FALSE(hero_->heroRigidbody->isKinematic());
  EXPECT_GT(hero_->heroRigidbody->velocity().x, 0.5f) << "thrown forward";
  StepSeconds(0.5);
  EXPECT_NEAR(hero_->transform().rotation(), 0.0f, 0.5f) << "the hero stands upright again";
  EXPECT_NEAR(cart_->transform().localRotation(), -73.0f, 0.5f);
}

TEST_F(CartLv25Test, ANewTouchDuringTheRideStartsItAgain) {
  WalkIn();
  StepSeconds(1.0);
  pf::Collider2D* heroCollider = hero_->gameObject().GetComponentInChildren<pf::Collider2D>();
  ASSERT_NE(heroCollider, nullptr);
  // The handler is called directly, because the seated hero is already in the cart and would not
  // walk into it again.
  cart_->OnTriggerBegin(*heroCollider);
  StepSeconds(1.0);  // 2 s after the first touch, 1 s after the second
  EXPECT_EQ(hero_->transform().parent(), cart_->Cart.Get()) << "the first ride's throw no longer comes";
  // 1.75 s after the second touch, the same delay by which the first test sees him thrown out.
  StepSeconds(0.75);
  EXPECT_EQ(hero_->transform().parent(), nullptr);
}

}  // namespace
}  // namespace pinfall
