// The lava bin of level 42 and its balls: the stretch with speed, falling past the rim,
// landing through the ground relay and coming back to the bin reset.
#include "game/level/fluids/lava_bin_level42.h"

#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "tests/support/game_test_engine.h"

namespace pinfall::test {
namespace {

class LavaBinLevel42Test : public GameTestEngine {
 protected:
  // The long default spawnTime keeps the bin's timer from releasing balls during a test, so a test
  // decides the number released by calling AutoSpawnLava itself.
  void LoadBin(float spawnTime = 100.0f) {
    const std::string text = R"({"scene": "Bin T", "objects": [
      {"id": "point", "name": "point", "position": [0, 1]},
      {"id": "bin", "name": "bin", "position": [0, 1],
       "components": [{"type": "LavaBinLevel42", "lavaSpawnPoint": "point", "lavaSpawnRange": [-0.5, 0.5],
                       "lavaItem": "Fluids/LavaBallLv42", "spawnTime": )" +
                             std::to_string(spawnTime) + R"(, "maxRangeLavaFall": 1.0}]},
      {"id": "ground", "name": "ground", "tag": "Ground", "position": [0, -3],
       "components": [{"type": "BoxCollider2D", "size": [8, 0.4]}]}]})";
    ASSERT_TRUE(LoadSceneText("Bin T", text));
    Step(1);
    bin_ = world().FindObjectOfType<LavaBinLevel42>();
    ASSERT_NE(bin_, nullptr);
  }
  LavaBinLevel42* bin_ = nullptr;
};

TEST_F(LavaBinLevel42Test, TheBinStartsWithThirtyBallsInsideItsRange) {
  LoadBin();
  ASSERT_EQ(bin_->lavaItemsSpawned.size(), 30u);
  for (const auto& ball : bin_->lavaItemsSpawned) {
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->lavaBin.Get(), bin_);
    EXPECT_EQ(ball->transform().parent(), &bin_->transform());
  }
  // Placed before the first step moved them.
  for (const auto& ball : bin_->lavaItemsSpawned) EXPECT_NEAR(ball->transform().position().x, 0.0f, 1.0f);
  // The counter stands for balls released from the bin, not for balls created, so it is still 0
  // with thirty in the list.
  EXPECT_EQ(bin_->lavaItemsSpawnedCount, 0);
}

TEST_F(LavaBinLevel42Test, ABallFallingAtFiveUnitsPerSecondIsStretchedToHalfWidthAndOneAndAHalfHeight) {
  LoadBin();
  LavaItemLevel42& ball = *bin_->lavaItemsSpawned[0];
  // Without gravity the speed is exactly 5 during the step. It takes 0.5 from the width and adds
  // 0.5 to the height, giving 0.5 and 1.5.
  ball.rigidbody->SetGravityScale(0.0f);
  ball.Fall();
  ball.rigidbody->SetVelocity({0, -5});
  Step(1);
  EXPECT_NEAR(ball.transform().localScale().x, 0.5f, 1e-4f);
  EXPECT_NEAR(ball.transform().localScale().y, 1.5f, 1e-4f);
}

// Both balls are put at y = 2.1, which is 1.1 above the bin and past its maxRangeLavaFall of 1.0.
// They differ in that one has been released, so height alone must not start a fall.
TEST_F(LavaBinLevel42Test, AReleasedBallAboveTheRimFallsAsATriggerWithItsTrail) {
  LoadBin();
  bin_->AutoSpawnLava();
  ASSERT_EQ(bin_->lavaItemsSpawnedCount, 1);
  LavaItemLevel42& first = *bin_->lavaItemsSpawned[0];
  LavaItemLevel42& other = *bin_->lavaItemsSpawned[1];
  // With gravity off, neither ball sinks back before the height is looked at in the step.
  first.rigidbody->SetGravityScale(0.0f);
  other.rigidbody->SetGravityScale(0.0f);
  first.transform().SetPosition({0, 2.1f});
  other.transform().SetPosition({1, 2.1f});  // high too, but not yet released
  Step(1);
  EXPECT_TRUE(first.isFall);
  EXPECT_TRUE(first.lavaCollider->isTrigger());
  EXPECT_TRUE(first.trail->enabled());
  EXPECT_FALSE(other.isFall);
}

// The landing is triggered by calling the handler with the ground's collider, so the two seconds
// can be measured from a known moment. Checks at 1.9 s and 2.1 s enclose the return.
TEST_F(LavaBinLevel42Test, ALandedBallGoesBackToTheBinAfterTwoSecondsResetAndIsReleasedAgain) {
  LoadBin();
  bin_->AutoSpawnLava();
  LavaItemLevel42& ball = *bin_->lavaItemsSpawned[0];
  ball.Fall();
  ball.rigidbody->SetVelocity({0, -5});
  ball.OnTriggerEnterGround(*world().FindWithTag("Ground")->GetComponent<pf::Collider2D>());
  EXPECT_FALSE(ball.spriteRenderer->enabled());
  // The landed ball is hidden and held still but its object stays active until the return.
  EXPECT_EQ(ball.rigidbody->bodyType(), pf::RigidbodyType2D::Static);
  StepSeconds(1.9);
  EXPECT_TRUE(ball.gameObject().activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(ball.gameObject().activeSelf());
  EXPECT_EQ(bin_->lavaItemsSpawnedCount, 0);
  ASSERT_EQ(bin_->lavaItemsFree.size(), 1u);
  // The return undoes what the fall and the landing changed: the trigger, the hidden sprite, the
  // static body and the stretched scale. A ball released with any of these left over would start
  // its next round in the wrong state.
  EXPECT_FALSE(ball.isFall);
  EXPECT_FALSE(ball.lavaCollider->isTrigger());
  EXPECT_TRUE(ball.lavaCollider->enabled());
  EXPECT_TRUE(ball.spriteRenderer->enabled());
  EXPECT_EQ(ball.rigidbody->bodyType(), pf::RigidbodyType2D::Dynamic);
  EXPECT_EQ(ball.transform().localScale(), (pf::Vec2{1, 1}));
  // The next release takes the ball from the free list rather than another one from the thirty,
  // which empties the list again.
  bin_->AutoSpawnLava();
  EXPECT_TRUE(ball.gameObject().activeSelf());
  EXPECT_TRUE(bin_->lavaItemsFree.empty());
}

TEST_F(LavaBinLevel42Test, AFallingBallLandsThroughItsGroundRelayWhichPassesTheGroundCollider) {
  LoadBin();
  bin_->AutoSpawnLava();
  LavaItemLevel42& ball = *bin_->lavaItemsSpawned[0];
  // The ground's top is at -3 + 0.2 = -2.8, so the drop from 2.5 is 5.3 units.
  ball.transform().SetPosition({3.0f, 2.5f});  // clear of the others, above the rim
  Step(1);
  ASSERT_TRUE(ball.isFall);
  StepSeconds(1.3);  // 5.3 units down to the ground take about 1.04 s
  EXPECT_FALSE(ball.spriteRenderer->enabled());
  EXPECT_TRUE(ball.smokeEffect->activeSelf());
  // By now 3.4 s have passed since the fall began. Landing at about 1.04 s plus the two seconds of
  // waiting gives 3.04 s, so the ball is back.
  StepSeconds(2.1);
  EXPECT_FALSE(ball.gameObject().activeSelf());
  EXPECT_EQ(bin_->lavaItemsFree.size(), 1u);
}

// Eight balls are released and waiting, more than the limit of five, so the limit itself is
// tested.
TEST_F(LavaBinLevel42Test, TheEffectTimerMakesAtMostFiveWaitingBallsBubble) {
  LoadBin();
  for (int i = 0; i < 8; ++i) bin_->AutoSpawnLava();
  bin_->ShowEffect();
  int bubbling = 0;
  for (const auto& ball : bin_->lavaItemsSpawned)
    if (ball->lavaEffect->activeSelf()) ++bubbling;
  EXPECT_EQ(bubbling, 5);
  // A ball that starts to bubble leaves the list of waiting ones, so 8 - 5 = 3 remain.
  EXPECT_EQ(bin_->lavaItemsSpawnedNotFall.size(), 3u);
}

}  // namespace
}  // namespace pinfall::test
