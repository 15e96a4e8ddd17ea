// How an engine gets its systems: each kind once, and a look-up of a missing one stops
// the program with the fix instead of quietly making a system out of order.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/services/service_hub.h"
#include "engine/time/engine.h"
#include "engine/tween/tween_manager.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

using EngineSystemsDeathTest = test::TestEngine;

TEST_F(EngineSystemsDeathTest, LookingUpAMissingSystemFailsLoudlyAndCreatesNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(TweenManager::Of(engine()), "no tween manager");
  EXPECT_DEATH(AnimationSystem::Of(engine()), "no animation system");
  EXPECT_DEATH(AudioSystem::Of(engine()), "no audio system");
  EXPECT_DEATH(ServiceHub::Of(engine()), "no service hub");
  EXPECT_EQ(engine().GetSystem<TweenManager>(), nullptr);
}

TEST_F(EngineSystemsDeathTest, ASecondSystemOfTheSameKindIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TweenManager& first = engine().AddSystem(std::make_unique<TweenManager>(engine()));
  EXPECT_EQ(&TweenManager::Of(engine()), &first);
  EXPECT_DEATH(engine().AddSystem(std::make_unique<TweenManager>(engine())), "has a system of this type already");
}

}  // namespace
}  // namespace pf
