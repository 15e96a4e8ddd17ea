/*
 * Runs small scenes step by step and checks what PhysicsWorld reports: begin and end callbacks for
 * collisions and triggers, their order and timing, and the data a collision carries. Tests on the
 * fixture build objects, attach recorders that write into one shared journal, step, and compare
 * it. Taking the journal also empties it, so a check sees only what came since the last one. Lines
 * read as receiver, event, other object. The determinism test builds its own engines instead and
 * compares two runs of one scene.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "tests/engine/physics/physics_test_world.h"

namespace pf {
namespace {

using Journal = std::vector<std::string>;

class PhysicsWorldTest : public test::PhysicsTestWorld {
 protected:
  // A dynamic body that ignores gravity, moving at `velocity`.
  GameObject& Drifter(const std::string& name, Vec2 position, Vec2 velocity) {
    // Gets no collider here; a test adds its own, so one body can carry several. Zero gravity
    // scale keeps the velocity steady until something else changes it.
    GameObject& o = Object(name, position);
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetVelocity(velocity);
    return o;
  }
  GameObject& TriggerZone(const std::string& name, Vec2 position, Vec2 size) {
    GameObject& o = StaticBox(name, position, size);
    o.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    return o;
  }
  static int Count(const Journal& j, const std::string& line) {
    return static_cast<int>(std::count(j.begin(), j.end(), line));
  }
};

TEST_F(PhysicsWorldTest, TriggerBeginAndEndFireOncePerColliderPairAlsoWithSeveralCollidersOnOneObject) {
  GameObject& zone = TriggerZone("zone", {0, 0}, {2, 2});
  Record(zone);
  GameObject& hero = Drifter("hero", {-3, 0}, {4, 0});
  hero.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
  hero.AddComponent<CapsuleCollider2D>().SetSize({0.4f, 1.2f});  // three shapes, one collider
  Record(hero);

  Journal all;
  for (int i = 0; i < 100; ++i) {
    StepPhysics();
    for (auto& line : TakeJournal()) all.push_back(line);
  }
  ASSERT_GT(hero.transform().position().x, 2.5f);  // went through and out
  // Two collider pairs (zone-box, zone-capsule), each reported once to each side.
  EXPECT_EQ(Count(all, "zone TriggerBegin hero"), 2);
  EXPECT_EQ(Count(all, "hero TriggerBegin zone"), 2);
  EXPECT_EQ(Count(all, "zone TriggerEnd hero"), 2);
  EXPECT_EQ(Count(all, "hero TriggerEnd zone"), 2);
  // Two pairs, two receivers, a begin and an end each: 2 * 2 * 2 = 8. Reports per shape rather
  // than per collider would exceed that, as the capsule alone has three.
  EXPECT_EQ(all.size(), 8u);
  const auto lastBegin = std::find(all.rbegin(), all.rend(), "zone TriggerBegin hero");
  const auto firstEnd = std::find(all.begin(), all.end(), "zone TriggerEnd hero");
  // base() points one past the last begin, hence the + 1 on the other side. With the last begin at
  // index 2 and the first end at 4 this compares 3 < 5: no contact of the zone ends before both
  // have begun.
  EXPECT_LT(std::distance(all.begin(), lastBegin.base()), std::distance(all.begin(), firstEnd) + 1);
}

TEST_F(PhysicsWorldTest, ContactsEndAtOnceWhenAColliderIsDisabledOrDeactivatedAndBeginAfreshWhenItReturns) {
  struct Case {
    const char* name;
    void (*off)(GameObject&);
    void (*on)(GameObject&);
  };
  const Case cases[] = {
      {"collider disabled", [](GameObject& o) { o.GetComponent<BoxCollider2D>()->SetEnabled(false); },
       [](GameObject& o) { o.GetComponent<BoxCollider2D>()->SetEnabled(true); }},
      {"object deactivated", [](GameObject& o) { o.SetActive(false); }, [](GameObject& o) { o.SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& zone = TriggerZone("zone", {0, 0}, {2, 2});
    GameObject& ball = Drifter("ball", {0, 0}, {0, 0});
    ball.AddComponent<CircleCollider2D>();
    Record(zone);
    Record(ball);
    StepPhysics();
    EXPECT_EQ(TakeJournal(), (Journal{"zone TriggerBegin ball", "ball TriggerBegin zone"}));

    c.off(zone);  // ends before the call returns; an inactive object hears nothing
    const Journal expectedEnd = std::string(c.name) == "collider disabled"
                                    ? Journal{"zone TriggerEnd ball", "ball TriggerEnd zone"}
                                    : Journal{"ball TriggerEnd zone"};
    EXPECT_EQ(TakeJournal(), expectedEnd);
    StepPhysics(3);
    EXPECT_TRUE(TakeJournal().empty());

    c.on(zone);
    EXPECT_TRUE(TakeJournal().empty());  // overlaps are found by the next step
    StepPhysics();
    EXPECT_EQ(TakeJournal(), (Journal{"zone TriggerBegin ball", "ball TriggerBegin zone"}));
    world().Destroy(zone);
    world().Destroy(ball);
    // Destroy takes effect at the end of a frame, so one has to run before the next case builds
    // objects of the same names. It may also write end lines, which the following call throws
    // away.
    Step();
    TakeJournal();
  }
}

TEST_F(PhysicsWorldTest, DestroyingAnObjectEndsItsContactsForTheOtherSideAtTheEndOfTheFrame) {
  GameObject& zone = TriggerZone("zone", {0, 0}, {2, 2});
  GameObject& ball = Drifter("ball", {0, 0}, {0, 0});
  ball.AddComponent<CircleCollider2D>();
  Record(zone);
  Record(ball);
  StepPhysics();
  TakeJournal();
  world().Destroy(ball);
  EXPECT_TRUE(TakeJournal().empty());
  Step();  // the destroy happens at the end of this frame
  EXPECT_EQ(TakeJournal(), (Journal{"zone TriggerEnd ball"}));
  // The zone's body is the one left: a collider without a Rigidbody2D still takes up a body in the
  // world.
  EXPECT_EQ(physics().bodyCount(), 1);
}

TEST_F(PhysicsWorldTest, BetweenNonDynamicBodiesOnlyTriggersReportOverlaps) {
  struct Case {
    RigidbodyType2D mover;  // moved into the standing one by setting its position
    bool moverIsTrigger;
    bool standingHasBody;  // kinematic rigid body, or a collider without one (static)
    bool standingIsTrigger;
    bool reported;
  };
  const Case cases[] = {
      {RigidbodyType2D::Kinematic, true, false, false, true},    // kinematic trigger over static ground
      {RigidbodyType2D::Kinematic, false, false, true, true},    // kinematic box into a static trigger
      {RigidbodyType2D::Kinematic, true, true, false, true},     // kinematic trigger over a kinematic box
      {RigidbodyType2D::Static, true, false, false, true},       // static trigger moved over a static box
      {RigidbodyType2D::Kinematic, false, false, false, false},  // two solids: Box2D makes no contact
      {RigidbodyType2D::Kinematic, false, true, false, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(index++);
    GameObject& standing =
        c.standingHasBody ? KinematicBox("standing", {0, 0}, {2, 2}) : StaticBox("standing", {0, 0}, {2, 2});
    standing.GetComponent<BoxCollider2D>()->SetIsTrigger(c.standingIsTrigger);
    GameObject& mover = Box("mover", {5, 0}, {1, 1}, &c.mover);
    mover.GetComponent<BoxCollider2D>()->SetIsTrigger(c.moverIsTrigger);
    Record(standing);
    Record(mover);
    // The first step runs with the two apart, the mover's edge at 4.5 against 1, so the overlap
    // comes from the move and not from creation.
    StepPhysics();
    mover.transform().SetPosition({0.5f, 0});
    StepPhysics(3);
    const Journal in = TakeJournal();
    mover.transform().SetPosition({5, 0});
    StepPhysics();
    const Journal out = TakeJournal();
    if (c.reported) {
      EXPECT_EQ(in, (Journal{"standing TriggerBegin mover", "mover TriggerBegin standing"}));
      EXPECT_EQ(out, (Journal{"standing TriggerEnd mover", "mover TriggerEnd standing"}));
    } else {
      EXPECT_TRUE(in.empty());
      EXPECT_TRUE(out.empty());
    }
    world().Destroy(standing);
    world().Destroy(mover);
    Step();
    TakeJournal();
  }
}

TEST_F(PhysicsWorldTest, ABodyMadeKinematicInsideATriggerStaysInsideButLeavesTheGround) {
  // What a carrier does when it locks an object: trigger contact kept, ground contact ended.
  StaticBox("ground", {0, 0}, {10, 1});
  GameObject& zone = TriggerZone("zone", {0, 1}, {3, 3});
  GameObject& crate = DynamicBox("crate", {0, 0.76f}, {0.5f, 0.5f});
  Record(crate);
  StepPhysics(10);
  Journal j = TakeJournal();
  // Sorted because only the set of lines matters here, not whether the ground or the zone is
  // reported first.
  std::sort(j.begin(), j.end());
  EXPECT_EQ(j, (Journal{"crate CollisionBegin ground", "crate TriggerBegin zone"}));

  auto& rb = *crate.GetComponent<Rigidbody2D>();
  rb.SetIsKinematic(true);
  // A kinematic body keeps moving at its velocity, so leftover speed would carry the crate off.
  rb.SetVelocity({});
  StepPhysics(5);
  // Two solid non-dynamic bodies make no contact, hence the end for the ground. A TriggerEnd and a
  // new TriggerBegin here would mean that the change of type had interrupted the trigger contact.
  EXPECT_EQ(TakeJournal(), (Journal{"crate CollisionEnd ground"}));
  rb.SetIsKinematic(false);
  StepPhysics(5);
  EXPECT_EQ(TakeJournal(), (Journal{"crate CollisionBegin ground"}));
  (void)zone;
}

TEST_F(PhysicsWorldTest, IgnoreCollisionLetsTwoBodiesPassAndEndsACurrentContact) {
  GameObject& ground = StaticBox("ground", {0, 0}, {4, 0.5f});
  GameObject& ball = Ball("ball", {0, 2}, 0.25f);
  Record(ball);
  auto& groundCollider = *ground.GetComponent<Collider2D>();
  auto& ballCollider = *ball.GetComponent<Collider2D>();

  physics().IgnoreCollision(ballCollider, groundCollider);
  // Asked with the arguments swapped: the ignored pair has no order.
  EXPECT_TRUE(physics().GetIgnoreCollision(groundCollider, ballCollider));
  StepPhysics(60);
  EXPECT_LT(ball.transform().position().y, -1);
  EXPECT_TRUE(TakeJournal().empty());

  physics().IgnoreCollision(ballCollider, groundCollider, false);
  ball.transform().SetPosition({0, 1});
  // Clears the speed gained in the fall, so the ball lands from y = 1 as if dropped afresh.
  ball.GetComponent<Rigidbody2D>()->SetVelocity({});
  StepPhysics(60);
  // Rests at the ground's half height 0.25 plus the radius 0.25.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(TakeJournal(), (Journal{"ball CollisionBegin ground"}));

  physics().IgnoreCollision(ballCollider, groundCollider);  // while resting on it
  StepPhysics();
  EXPECT_EQ(TakeJournal(), (Journal{"ball CollisionEnd ground"}));
  StepPhysics(30);
  EXPECT_LT(ball.transform().position().y, 0);
}

TEST_F(PhysicsWorldTest, LayersThatTheMatrixSeparatesPassThroughEachOther) {
  GameObject& ground = StaticBox("ground", {0, 0}, {4, 0.5f});
  ground.SetLayer(8);
  GameObject& ball = Ball("ball", {0, 1}, 0.25f);
  ball.SetLayer(9);
  physics().IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(9, 8));
  StepPhysics(30);
  EXPECT_LT(ball.transform().position().y, 0);

  ball.SetLayer(0);  // a layer change is seen at the next step
  ball.transform().SetPosition({0, 1});
  ball.GetComponent<Rigidbody2D>()->SetVelocity({});
  StepPhysics(60);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsWorldTest, AFallingRockHittingARestingBodyReportsItsDownwardSpeedAndTheContact) {
  StaticBox("ground", {0, 0}, {10, 1});
  GameObject& box = DynamicBox("box", {0, 1}, {1, 1});
  auto& boxRecorder = Record(box);
  StepPhysics(30);  // the box settles
  // Drops the box's contact with the ground; the loop below runs only while the journal is empty
  // and would otherwise end before the rock has fallen.
  TakeJournal();

  GameObject& rock = Ball("rock", {0, 4}, 0.25f);
  auto& rockRecorder = Record(rock);
  auto& rockBody = *rock.GetComponent<Rigidbody2D>();
  Vec2 velocityBeforeImpact;
  for (int i = 0; i < 100 && journal_.empty(); ++i) {
    // Read before the step, so when the loop ends it holds the speed from just before the step
    // that reported the impact. The limit of 100 keeps a miss from looping forever.
    velocityBeforeImpact = rockBody.velocity();
    StepPhysics();
  }
  ASSERT_EQ(TakeJournal(), (Journal{"box CollisionBegin rock", "rock CollisionBegin box"}));
  const Collision2D& seenByBox = boxRecorder.lastBegin;
  // The speed the rock had when it arrived, not what is left after the impact.
  EXPECT_LT(velocityBeforeImpact.y, -6);
  // Relative velocity is the other body's minus the receiver's: the box sees the falling rock as
  // negative y, the rock sees the box come up at the same speed.
  EXPECT_NEAR(seenByBox.relativeVelocity.y, velocityBeforeImpact.y, 0.05f);
  EXPECT_NEAR(rockRecorder.lastBegin.relativeVelocity.y, -velocityBeforeImpact.y, 0.05f);
  EXPECT_GT(rockBody.velocity().y, velocityBeforeImpact.y * 0.5f);  // the impact did slow it
  // Normals point from the other collider towards the receiver.
  test::ExpectNear(seenByBox.normal(), {0, -1}, 1e-3f);
  test::ExpectNear(rockRecorder.lastBegin.normal(), {0, 1}, 1e-3f);
  ASSERT_GE(seenByBox.contactCount, 1);
  EXPECT_NEAR(seenByBox.contacts[0].point.y, 1.5f, 0.05f);  // on the box's top face
  // Seen from the box, rigidbody and gameObject belong to the rock, while otherRigidbody is the
  // box's own body.
  EXPECT_EQ(seenByBox.rigidbody, &rockBody);
  EXPECT_EQ(seenByBox.otherRigidbody, box.GetComponent<Rigidbody2D>());
  EXPECT_EQ(seenByBox.gameObject, &rock);
}

// Disables whatever enters its trigger, from inside the callback.
class Repeller : public Behaviour {
 public:
  void OnTriggerBegin(Collider2D& other) override { other.SetEnabled(false); }
};

TEST_F(PhysicsWorldTest, ACallbackMayDisableAColliderAndItsEndsFollowInTheSameDelivery) {
  GameObject& zone = TriggerZone("zone", {0, 0}, {2, 2});
  zone.AddComponent<Repeller>();
  Record(zone);
  GameObject& ball = Drifter("ball", {0, 0}, {0, 0});
  ball.AddComponent<CircleCollider2D>();
  Record(ball);
  StepPhysics();
  // The repeller switches the ball off while the ball has yet to hear its begin. Both begins still
  // arrive first and both ends follow within the same step, so neither side is left with a begin
  // that has no end.
  EXPECT_EQ(TakeJournal(), (Journal{"zone TriggerBegin ball", "ball TriggerBegin zone", "zone TriggerEnd ball",
                                    "ball TriggerEnd zone"}));
  StepPhysics(3);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(PhysicsWorldTest, RedrawingAnEdgeUnderARestingBodyKeepsItsContact) {
  GameObject& beam = Object("beam", {0, 0});
  auto& edge = beam.AddComponent<EdgeCollider2D>();
  std::vector<Vec2> points{{-2, 0}, {2, 0}};
  edge.SetPoints(points);
  GameObject& ball = Ball("ball", {0, 0.3f}, 0.25f);
  Record(ball);
  StepPhysics(30);
  EXPECT_EQ(TakeJournal(), (Journal{"ball CollisionBegin beam"}));
  for (int frame = 0; frame < 30; ++frame) {  // the laser sets its points every frame
    // The first pass turns one segment into two, and after that the right end alternates between
    // 2.00 and 2.01, so the points differ from the previous ones in every frame. The ball rests
    // near x = 0, at the joint between the segments.
    points = {{-2, 0}, {0, 0}, {2.0f + 0.01f * static_cast<float>(frame % 2), 0}};
    edge.SetPoints(points);
    StepPhysics();
  }
  EXPECT_TRUE(TakeJournal().empty());
  // Now the edge lies at x 5 to 6, out of the ball's reach, so the contact really is over.
  points = {{5, 0}, {6, 0}};
  edge.SetPoints(points);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), (Journal{"ball CollisionEnd beam"}));
}

TEST_F(PhysicsWorldTest, MakingASolidColliderATriggerEndsTheCollisionAndBeginsATriggerContact) {
  GameObject& ground = StaticBox("ground", {0, 0}, {4, 0.5f});
  GameObject& ball = Ball("ball", {0, 0.6f}, 0.25f);
  Record(ball);
  StepPhysics(30);
  EXPECT_EQ(TakeJournal(), (Journal{"ball CollisionBegin ground"}));
  ground.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  // Checked without a step: the end arrives inside SetIsTrigger, whereas the trigger contact has
  // to be found by the next step.
  EXPECT_EQ(TakeJournal(), (Journal{"ball CollisionEnd ground"}));
  StepPhysics();
  EXPECT_EQ(TakeJournal(), (Journal{"ball TriggerBegin ground"}));
}

TEST_F(PhysicsWorldTest, ContactsOfAChildColliderReachTheChildAndTheBodysObject) {
  StaticBox("ground", {0, 0}, {4, 0.5f});
  GameObject& hero = Object("hero", {0, 1});
  hero.AddComponent<Rigidbody2D>();
  // The feet have no rigid body of their own, so their collider belongs to the body of the parent.
  GameObject& feet = Object("feet", {0, 0.8f}, &hero.transform());
  feet.AddComponent<BoxCollider2D>().SetSize({0.4f, 0.2f});
  Record(hero);
  Record(feet);
  StepPhysics(40);
  EXPECT_EQ(TakeJournal(), (Journal{"feet CollisionBegin ground", "hero CollisionBegin ground"}));
  // Ground top 0.25 plus half the feet's height 0.1 puts the feet at 0.35; the hero started 0.2
  // above them.
  EXPECT_NEAR(hero.transform().position().y, 0.35f + 0.2f, 0.03f);  // the feet stand on the ground
}

}  // namespace
}  // namespace pf

namespace pf {
namespace {

TEST_F(PhysicsWorldTest, DebugLinesOutlineEveryColliderInTheColourOfItsKind) {
  StaticBox("ground", {0, 0}, {4, 1});
  Ball("ball", {0, 3}, 0.5f);
  GameObject& zone = TriggerZone("zone", {5, 0}, {1, 1});
  std::vector<DebugLine> lines;
  physics().CollectDebugLines(lines);
  // Lines come in order of creation: 0 to 3 the box, 4 to 27 the circle's 24 segments, 28 to 31
  // the trigger, which is why the indices below pick one line of each kind.
  ASSERT_EQ(lines.size(), 4u + 24u + 4u);
  auto countColoured = [&](Color c) {
    return std::count_if(lines.begin(), lines.end(), [&](const DebugLine& l) { return l.color == c; });
  };
  // Exact counts also rule out that box and trigger share a colour, which would give 8; the
  // comparisons below leave that pair out.
  EXPECT_EQ(countColoured(lines[0].color), 4);   // the static box
  EXPECT_EQ(countColoured(lines[4].color), 24);  // the dynamic ball's circle
  EXPECT_EQ(countColoured(lines[28].color), 4);  // the trigger
  EXPECT_NE(lines[0].color, lines[4].color);
  EXPECT_NE(lines[4].color, lines[28].color);
  for (const DebugLine& l : lines) EXPECT_LE(Vec2::Distance(l.from, l.to), 4.0f + 1e-4f);
  zone.GetComponent<Collider2D>()->SetEnabled(false);
  lines.clear();
  physics().CollectDebugLines(lines);
  EXPECT_EQ(lines.size(), 28u);
}

TEST_F(PhysicsWorldTest, AZoneSwitchedOnAroundABodyAtRestReportsIt) {
  StaticBox("ground", {0, 0}, {6, 0.5f});
  GameObject& crate = DynamicBox("crate", {0, 0.5f}, {0.5f, 0.5f});
  GameObject& zone = TriggerZone("zone", {0, 0.75f}, {1, 0.5f});  // clear of the ground
  Record(zone);
  auto* sensor = zone.GetComponent<Collider2D>();
  sensor->SetEnabled(false);
  // Long enough for the crate to come to rest and fall asleep, which the next line insists on: an
  // awake body would not test the case.
  StepPhysics(240);
  ASSERT_FALSE(crate.GetComponent<Rigidbody2D>()->IsAwake());
  TakeJournal();

  sensor->SetEnabled(true);
  StepPhysics(2);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"zone TriggerBegin crate"}));
}

// A small pile with contacts, triggers and a recorder; returns where everything ended
// and what was reported.
std::pair<std::vector<Vec2>, std::vector<std::string>> RunPile() {
  test::TempDir dir;
  EngineSettings settings;
  settings.dataDir = dir.path();
  settings.seed = 7;
  Engine engine(settings);
  engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
  std::vector<std::string> journal;
  GameObject& ground = engine.world().CreateObject("ground");
  ground.AddComponent<BoxCollider2D>().SetSize({6, 0.5f});
  GameObject& zone = engine.world().CreateObject("zone");
  zone.transform().SetPosition({1, 1});
  zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
  zone.AddComponent<test::ContactRecorder>().journal = &journal;
  std::vector<Transform*> balls;
  for (int i = 0; i < 30; ++i) {
    GameObject& b = engine.world().CreateObject("ball" + std::to_string(i));
    // Three rows of ten. Ball 13 starts at x = -1 + 0.39 = -0.61 and y = 2.6. Neighbours in a row
    // are 0.13 apart with a diameter of 0.4, so they overlap at first and have to be pushed apart.
    b.transform().SetPosition({-1.0f + 0.13f * static_cast<float>(i % 10), 2.0f + 0.6f * static_cast<float>(i / 10)});
    b.AddComponent<Rigidbody2D>();
    b.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    b.AddComponent<test::ContactRecorder>().journal = &journal;
    balls.push_back(&b.transform());
  }
  for (int i = 0; i < 200; ++i) engine.Step();
  std::vector<Vec2> positions;
  for (Transform* t : balls) positions.push_back(t->position());
  // The journal was declared after the engine and is destroyed before it. Tearing the world down
  // ends contacts, and recorders still pointing at the journal would then write into a dead
  // vector.
  for (auto* r : engine.world().FindObjectsOfType<test::ContactRecorder>()) r->journal = nullptr;
  return {positions, journal};
}

TEST(PhysicsDeterminismTest, TwoRunsOfTheSameSceneEndAlikeAndReportTheSame) {
  Log::SetStderrLevel(LogLevel::Error);
  const auto first = RunPile();
  const auto second = RunPile();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  // Guards against two empty journals agreeing with each other.
  EXPECT_GT(first.second.size(), 30u);
}

}  // namespace
}  // namespace pf
