// SetParent: carries loose objects whose tags contain a listed tag while they are inside.
#include "game/level/carriers/set_parent.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class SetParentTest : public test::GameTestEngine {};

TEST_F(SetParentTest, ObjectsWhoseTagsContainAListedTagAreCarriedWhileInsideAndOthersAreNot) {
  // A kinematic tray with a trigger area; "Coin" in the list. Each probe is a small
  // floating body that the test moves into the area and out again.
  ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
    {"id":"coinTag","name":"CoinTag","tag":"Coin"},
    {"id":"area","name":"Area","position":[0,0],"components":[
      {"type":"Rigidbody2D","bodyType":"Kinematic"},
      {"type":"BoxCollider2D","isTrigger":true,"size":[4,1]},
      {"type":"SetParent","AddTagTrigger":["coinTag"]}]},
    {"id":"holder","name":"Holder","position":[0,5]},
    {"id":"coin","name":"Coin","tag":"Coin","position":[0,3],"components":[
      {"type":"Rigidbody2D","bodyType":"Dynamic","gravityScale":0},{"type":"CircleCollider2D","radius":0.2}]},
    {"id":"box","name":"BoxCoinFly","tag":"BoxCoinFly","position":[1,3],"components":[
      {"type":"Rigidbody2D","bodyType":"Dynamic","gravityScale":0},{"type":"CircleCollider2D","radius":0.2}]},
    {"id":"rock","name":"Rock","tag":"Ground","position":[-1,3],"components":[
      {"type":"Rigidbody2D","bodyType":"Dynamic","gravityScale":0},{"type":"CircleCollider2D","radius":0.2}]},
    {"id":"held","name":"Held","tag":"Coin","parent":"holder","position":[-1.5,-2],"components":[
      {"type":"Rigidbody2D","bodyType":"Dynamic","gravityScale":0},{"type":"CircleCollider2D","radius":0.2}]}]})"));
  Step();
  pf::Transform& area = world().Find("Area")->transform();
  pf::Transform& holder = world().Find("Holder")->transform();
  for (const char* name : {"Coin", "BoxCoinFly", "Rock"}) {
    pf::Transform& t = world().Find(name)->transform();
    t.SetPosition({t.position().x, 0});
  }
  holder.SetPosition({0, 2});  // brings the held coin into the area under its holder
  Step(3);
  EXPECT_EQ(world().Find("Coin")->transform().parent(), &area);
  EXPECT_EQ(world().Find("BoxCoinFly")->transform().parent(), &area) << "\"Coin\" is part of \"BoxCoinFly\"";
  EXPECT_EQ(world().Find("Rock")->transform().parent(), nullptr);
  EXPECT_EQ(world().Find("Holder/Held")->transform().parent(), &holder) << "an object already held stays held";

  pf::Transform& coin = world().Find("Coin")->transform();
  coin.SetPosition({0, 3});
  Step(3);
  EXPECT_EQ(coin.parent(), nullptr) << "leaving the area lets it go";
  EXPECT_EQ(world().Find("BoxCoinFly")->transform().parent(), &area);
}

}  // namespace
}  // namespace pinfall
