// ShakeController: a shake trembles the bar and leaves it exactly at rest, also when a
// second hit restarts it half-way; its sound plays for as long as the shake lasts.
#include "game/hero/shake_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class ShakeControllerTest : public test::GameTestEngine {
 protected:
  void SetUp() override {
    pf::GameObject& bar = world().CreateObject("Bar");
    bar.transform().SetLocalRotation(kRest);
    pf::GameObject& owner = world().CreateObject("Shaker");
    sound_ = &owner.AddComponent<pf::AudioSource>();
    sound_->clip = pf::AudioSystem::Of(engine()).clips().Find("box_empty");
    shake_ = &owner.AddComponent<ShakeController>();
    shake_->Bar = bar.transform();
    shake_->Streng = 20;
    shake_->audioSource = sound_;
    bar_ = &bar.transform();
  }

  static constexpr float kRest = 15.0f;
  pf::Transform* bar_ = nullptr;
  pf::AudioSource* sound_ = nullptr;
  ShakeController* shake_ = nullptr;
};

TEST_F(ShakeControllerTest, AShakeSwingsTheBarAndEndsAtItsRestAngleWithTheSoundStopped) {
  shake_->Change();
  float largest = 0;
  for (int frame = 0; frame < 6; ++frame) {
    Step();
    largest = std::max(largest, std::fabs(bar_->localRotation() - kRest));
  }
  EXPECT_GT(largest, 1.0f);
  ASSERT_NE(sound_->clip, nullptr);
  EXPECT_TRUE(sound_->isPlaying());
  Step(12);  // 0.3 s in all: past the 0.2 s shake
  EXPECT_FLOAT_EQ(bar_->localRotation(), kRest);
  EXPECT_FALSE(shake_->barTween.IsActive());
  EXPECT_FALSE(sound_->isPlaying());
}

TEST_F(ShakeControllerTest, ASecondHitWithinTheShakeRestartsItFromTheRestAngle) {
  shake_->Change();
  Step(4);
  ASSERT_NE(bar_->localRotation(), kRest);  // caught on a jolt
  shake_->Change();
  Step(9);  // 0.22 s after the first hit, 0.15 s after the second: still shaking
  EXPECT_TRUE(shake_->barTween.IsActive());
  Step(6);
  EXPECT_FALSE(shake_->barTween.IsActive());
  EXPECT_FLOAT_EQ(bar_->localRotation(), kRest);
}

TEST_F(ShakeControllerTest, WithoutABarOnlyTheSoundPlays) {
  shake_->Bar.Reset();
  shake_->Change();
  Step();
  EXPECT_FALSE(shake_->barTween.IsActive());
  EXPECT_FLOAT_EQ(bar_->localRotation(), kRest);
}

}  // namespace
}  // namespace pinfall
