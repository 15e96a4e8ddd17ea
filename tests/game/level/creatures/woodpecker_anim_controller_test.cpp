// WoodpeckerAnimController: its own timer flies it to the far spot 2 s in and back every
// 5 s, turning and calling each time.
#include "game/level/creatures/woodpecker_anim_controller.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "tests/game/level/creatures/creature_test_world.h"

namespace pinfall {
namespace {

class WoodpeckerTest : public test::CreatureTestWorld {};

// The spots are x values in local space, and the height stays at 2. The waits bracket the timer:
// 1.9 s is too early for the first flight, and 2.05 s is just after its start.
TEST_F(WoodpeckerTest, ItFliesOutTwoSecondsInAndBackFiveSecondsLaterTurningAndCallingEachTime) {
  WoodpeckerAnimController& bird = Place<WoodpeckerAnimController>("Creatures/Woodpecker", {0, 2});
  const pf::AudioSource& call = *bird.gameObject().GetComponent<pf::AudioSource>();
  pf::Transform& t = bird.transform();
  StepSeconds(1.9);
  EXPECT_TRUE(bird.isLeft);
  EXPECT_FLOAT_EQ(t.localPosition().x, bird.PossIn);
  EXPECT_EQ(Playing(bird), "idle");

  StepSeconds(0.15);
  // The flag flips as the flight begins, not when it lands, since almost no time has passed since
  // take-off.
  EXPECT_FALSE(bird.isLeft);
  EXPECT_TRUE(call.isPlaying());
  EXPECT_EQ(Playing(bird), "fly");
  EXPECT_FLOAT_EQ(t.localScale().x, -1);
  StepSeconds(bird.MoveTime);
  EXPECT_FLOAT_EQ(t.localPosition().x, bird.PossOut) << "the first flight goes out";
  EXPECT_FLOAT_EQ(t.localPosition().y, 2);

  StepSeconds(4.5);
  EXPECT_FALSE(bird.isLeft) << "not before five seconds";
  // The wait covers what is left before the return and then the whole flight, so the bird is
  // checked after landing.
  StepSeconds(0.5 + bird.MoveTime);
  EXPECT_TRUE(bird.isLeft);
  EXPECT_FLOAT_EQ(t.localScale().x, 1);
  EXPECT_FLOAT_EQ(t.localPosition().x, bird.PossIn);
}

}  // namespace
}  // namespace pinfall
