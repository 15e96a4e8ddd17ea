// RedButtonTrigger: the plate counts the listed bodies on it, goes down with the first and
// up with the last; without scene targets it ignores bodies.
#include "game/level/mechanisms/red_button_trigger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/game/level/mechanisms/mechanism_probe.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Places boxes and a rock on a pressure plate by setting their positions, then checks the plate's
// count, its down state, the height of its top and what the probe hears. MakePlate builds the
// scene and has to run before Put, which finds a body by name and then steps three frames so that
// the physics can report the change. AddTagTrigger lists sample objects, and a body counts when it
// shares a tag with one of them: Box2 counts although only box1 is listed.
class RedButtonTriggerTest : public test::GameTestEngine {
 protected:
  // The shipped plate at the origin pressed by "BoxWood" bodies; two boxes and a rock wait
  // far away, floating (no gravity) until a test puts them on the plate.
  void MakePlate(const std::string& lists, const std::string& tags = R"(["box1"])") {
    const std::string body = R"("components":[{"type":"Rigidbody2D","gravityScale":0},
                                              {"type":"BoxCollider2D","size":[0.4,0.4]}])";
    ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
      {"id":"probe","name":"Probe","components":[{"type":"MechanismProbe"}]},
      {"id":"box1","name":"Box1","tag":"BoxWood","position":[10,0],)" +
                                       body + R"(},
      {"id":"box2","name":"Box2","tag":"BoxWood","position":[20,0],)" +
                                       body + R"(},
      {"id":"rock","name":"Rock","tag":"RockBall","position":[30,0],)" +
                                       body + R"(},
      {"id":"plate","template":"Mechanisms/PressurePlate",
       "override":{"RedButtonTrigger":{"AddTagTrigger":)" +
                                       tags + lists + R"(}}}]})"));
    plate_ = world().FindObjectOfType<RedButtonTrigger>();
    probe_ = world().FindObjectOfType<test::MechanismProbe>();
    ASSERT_TRUE(plate_ && probe_);
    Step();
  }
  void Put(const char* name, pf::Vec2 at) {
    world().Find(name)->transform().SetPosition(at);
    Step(3);
  }
  float TopY() const { return plate_->Icon->localPosition().y; }

  // The text starts with a comma because MakePlate puts it straight after the AddTagTrigger array
  // inside the same JSON object.
  static constexpr const char* kBoth =
      R"(,"clickEventDown":[{"target":"probe","call":"MechanismProbe.Down"}],
          "clickEventUp":[{"target":"probe","call":"MechanismProbe.Up"}])";
  RedButtonTrigger* plate_ = nullptr;
  test::MechanismProbe* probe_ = nullptr;
};

TEST_F(RedButtonTriggerTest, ThePlateStaysDownUntilTheLastOfTwoBodiesHasLeft) {
  MakePlate(kBoth);
  Put("Box1", {-0.3f, 0.35f});
  // The top needs time to travel, so its height is compared only after this wait.
  StepSeconds(0.2);
  EXPECT_TRUE(plate_->isDown);
  EXPECT_NEAR(TopY(), 0.037f, 1e-4f);
  // Boxes 0.4 wide at -0.3 and 0.3 leave a gap of 0.2 between them, so they do not push each other
  // off the plate.
  Put("Box2", {0.3f, 0.35f});
  EXPECT_EQ(plate_->count, 2);
  Put("Rock", {0.0f, 0.35f});  // not a listed tag
  EXPECT_EQ(plate_->count, 2);
  Put("Box1", {10, 0});
  EXPECT_TRUE(plate_->isDown);
  Put("Box2", {20, 0});
  StepSeconds(0.2);
  EXPECT_FALSE(plate_->isDown);
  EXPECT_NEAR(TopY(), 0.15f, 1e-4f);
  ASSERT_EQ(probe_->calls.size(), 2u);
  EXPECT_EQ(probe_->calls[0].name, "down");
  EXPECT_EQ(probe_->calls[1].name, "up");
}

TEST_F(RedButtonTriggerTest, WithoutDownTargetsBodiesAreIgnoredAndWithoutUpTargetsItStaysDown) {
  MakePlate(R"(,"clickEventUp":[{"target":"probe","call":"MechanismProbe.Up"}])");
  Put("Box1", {0, 0.35f});
  EXPECT_FALSE(plate_->isDown);
  EXPECT_EQ(plate_->count, 0);

  MakePlate(R"(,"clickEventDown":[{"target":"probe","call":"MechanismProbe.Down"}])");
  Put("Box1", {0, 0.35f});
  Put("Box1", {10, 0});
  EXPECT_TRUE(plate_->isDown);
  // The box is back at x = 10, yet the count stays at 1: without up targets, leaving is ignored as
  // well.
  EXPECT_EQ(plate_->count, 1);
}

TEST_F(RedButtonTriggerTest, ATagListedTwiceCountsABodyOnce) {
  // Both listed objects carry the tag BoxWood, so the same tag is given twice. Counting once for
  // each entry would make 4 out of two boxes.
  MakePlate(kBoth, R"(["box1","box2"])");
  Put("Box1", {-0.3f, 0.35f});
  Put("Box2", {0.3f, 0.35f});
  EXPECT_EQ(plate_->count, 2);
  Put("Box1", {10, 0});
  Put("Box2", {20, 0});
  EXPECT_FALSE(plate_->isDown);
  // Leaving must also count once for each body, or the count would not come back to exactly 0.
  EXPECT_EQ(plate_->count, 0);
}

}  // namespace
}  // namespace pinfall
