/*
 * Checks which objects hear about a press, a drag and a click, and in what order. A fake ray
 * caster maps window rectangles to objects, so hits need neither a canvas nor physics. Send pushes
 * an event and steps one frame, Input dispatches to the hit object or an ancestor that listens,
 * and the PointerLog behaviours append to one shared log. Tests compare that log as a whole, which
 * also fixes the order between different objects.
 */
#include "engine/input/pointer_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer_raycaster.h"
#include "engine/scene/pointer_handler.h"
#include "tests/engine/ui/ui_test_fixture.h"
#include "tests/support/test_engine.h"

namespace pf::test {
namespace {

// Hits whatever object owns the first listed window rectangle containing the point.
class BoxRaycaster final : public PointerRaycaster {
 public:
  struct Box {
    ScreenRect window;
    GameObject* object;
  };
  // Searched from the front, so an earlier entry covers a later one where they overlap.
  std::vector<Box> boxes;
  // Must be set before the first ray cast, which uses it to turn the screen point back into window
  // pixels.
  const Input* input = nullptr;

  int priority() const override { return 0; }
  PointerHit Raycast(Vec2 screen) override {
    const Vec2 w = input->ScreenToWindow(screen);
    for (const Box& b : boxes)
      if (b.window.Contains(w)) return {b.object, PointerHitSource::Canvas, w};
    return {};
  }
};

// Stands for a scroll view: takes the drags of presses below it.
class FakeScroll : public PointerLog, public DragReceiver {
 public:
  int potentialDrags = 0;
  // Claims a drag that starts on an object below it, which takes the press away from that object.
  bool WantsDrag() const override { return true; }
  void OnPotentialDrag(const PointerEvent&) override { ++potentialDrags; }
};

class InputPointerDispatch : public TestEngine {
 protected:
  InputPointerDispatch() {
    input_ = &engine().AddSystem(std::make_unique<Input>(engine()));
    raycaster_.input = input_;
    input_->AddRaycaster(&raycaster_);
  }
  // Input holds a plain pointer to a member of this fixture. Members go before the engine in the
  // base class, so the ray caster has to be withdrawn here.
  ~InputPointerDispatch() override { input_->RemoveRaycaster(&raycaster_); }

  GameObject& Target(const std::string& name, ScreenRect window, GameObject* parent = nullptr) {
    GameObject& o = world().CreateObject(name, parent ? &parent->transform() : nullptr);
    // New targets go to the front, so a child made after its parent wins where their rectangles
    // overlap.
    raycaster_.boxes.insert(raycaster_.boxes.begin(), {window, &o});
    return o;
  }
  PointerLog& Listen(GameObject& o) {
    PointerLog& l = o.AddComponent<PointerLog>();
    l.log = &log_;
    return l;
  }
  // Steps after each event, so every event gets a frame of its own.
  void Send(InputEventType type, Vec2 window) {
    input_->Push({type, window, {}});
    Step();
  }

  Input* input_ = nullptr;
  BoxRaycaster raycaster_;
  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

// A at x 0..100, B at x 200..300, both 0..100 high; "A/child" is a plain object in A's
// rectangle with no behaviour of its own.
struct ClickCase {
  const char* name;
  std::vector<std::pair<InputEventType, Vec2>> inputs;
  Log expected;
};

const ClickCase kClicks[] = {
    {"down and up on the same target clicks",
     {{InputEventType::PointerDown, {50, 50}}, {InputEventType::PointerUp, {60, 40}}},
     {"A:down", "A:up", "A:click"}},
    {"down on one target and up on another does not click",
     {{InputEventType::PointerDown, {50, 50}}, {InputEventType::PointerUp, {250, 50}}},
     {"A:down", "A:up"}},
    {"a press on a child without behaviours belongs to its parent",
     {{InputEventType::PointerDown, {150, 50}}, {InputEventType::PointerUp, {150, 50}}},
     {"A:down", "A:up", "A:click"}},
    {"down on a child and up on its parent is a click on the parent",
     {{InputEventType::PointerDown, {150, 50}}, {InputEventType::PointerUp, {50, 50}}},
     {"A:down", "A:up", "A:click"}},
    {"down on nothing tells nobody",
     {{InputEventType::PointerDown, {500, 500}}, {InputEventType::PointerUp, {50, 50}}},
     {}},
    {"sliding off and back before the release still clicks",
     {{InputEventType::PointerDown, {50, 50}},
      {InputEventType::PointerMove, {53, 50}},
      {InputEventType::PointerMove, {250, 50}},
      {InputEventType::PointerMove, {55, 50}},
      {InputEventType::PointerUp, {55, 50}}},
     {"A:down", "A:drag-begin", "A:drag", "A:up", "A:click", "A:drag-end"}},
    {"an up without a down is ignored", {{InputEventType::PointerUp, {50, 50}}}, {}},
};

class InputPointerClicks : public InputPointerDispatch, public ::testing::WithParamInterface<ClickCase> {};

// In the sliding case the first move is only 3 pixels and starts nothing, the jump to x = 250
// begins the drag, and the return to 55 is a further drag. The release over A still clicks,
// because no enclosing object took the drag and both ends of the press are on A.
TEST_P(InputPointerClicks, AClickIsADownAndAnUpOnTheSameReceiver) {
  GameObject& a = Target("A", {0, 0, 100, 100});
  Listen(a);
  Listen(Target("B", {200, 0, 100, 100}));
  // The child's rectangle lies beside A's, from x = 100 to 200, so a press at 150 can reach A only
  // by way of the parent link.
  Target("child", {100, 0, 100, 100}, &a);
  for (const auto& [type, at] : GetParam().inputs) Send(type, at);
  EXPECT_EQ(log_, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(InputCases, InputPointerClicks, ::testing::ValuesIn(kClicks), CaseName());

TEST_F(InputPointerDispatch, DragDeltasAddUpToTheMovementSinceThePress) {
  PointerLog& a = Listen(Target("A", {0, 0, 400, 400}));
  Send(InputEventType::PointerDown, {100, 100});
  Send(InputEventType::PointerMove, {104, 100});  // below the 8-pixel threshold: no drag yet
  EXPECT_TRUE(a.dragDeltas.empty());
  Send(InputEventType::PointerMove, {110, 97});
  Send(InputEventType::PointerMove, {130, 90});
  Send(InputEventType::PointerUp, {130, 90});
  // Screen y is up, window y is down: moving up the window is a positive y delta.
  ASSERT_EQ(a.dragDeltas.size(), 3u);
  // The first delta counts from the press and not from the last small move, so the 4 pixels below
  // the threshold aren't lost: 110 - 100 = 10, and 100 - 97 = 3 upwards.
  EXPECT_EQ(a.dragDeltas[0], Vec2(10, 3));
  EXPECT_EQ(a.dragDeltas[1], Vec2(20, 7));
  // The release comes at the place of the last move, so the closing event adds nothing.
  EXPECT_EQ(a.dragDeltas[2], Vec2(0, 0));
  EXPECT_EQ(a.events.back().dragPhase, DragPhase::End);
  // The press at window y = 100 is 960 - 100 = 860 in screen points.
  EXPECT_EQ(a.events.back().pressPosition, Vec2(100, 860));
}

TEST_F(InputPointerDispatch, APressThatBecomesTheDragOfAnEnclosingScrollViewDoesNotClick) {
  GameObject& scroll = Target("Scroll", {0, 0, 540, 400});
  FakeScroll& view = scroll.AddComponent<FakeScroll>();
  view.log = &log_;
  PointerLog& button = Listen(Target("Button", {100, 100, 100, 100}, &scroll));
  Send(InputEventType::PointerDown, {150, 150});
  EXPECT_EQ(view.potentialDrags, 1);
  EXPECT_TRUE(input_->IsPressedOver(button.gameObject()));
  // A move of 20 pixels passes the threshold. The pointer is still within the button's 100 to 200,
  // so the press is lost to the scroll view and not to the position.
  Send(InputEventType::PointerMove, {130, 150});
  EXPECT_FALSE(input_->IsPressedOver(button.gameObject()));
  Send(InputEventType::PointerMove, {160, 150});  // back over the button
  Send(InputEventType::PointerUp, {150, 150});
  // The button gets its up as soon as the scroll view takes over, before drag-begin, and no click
  // even though the real release happens over it.
  EXPECT_EQ(log_, (Log{"Button:down", "Button:up", "Scroll:drag-begin", "Scroll:drag", "Scroll:drag-end"}));
}

TEST_F(InputPointerDispatch, APressHeldStillInsideAScrollViewStillClicks) {
  GameObject& scroll = Target("Scroll", {0, 0, 540, 400});
  scroll.AddComponent<FakeScroll>().log = &log_;
  Listen(Target("Button", {100, 100, 100, 100}, &scroll));
  Send(InputEventType::PointerDown, {150, 150});
  // About 3.6 pixels away, below the drag threshold, so the button keeps the press.
  Send(InputEventType::PointerMove, {153, 152});
  Send(InputEventType::PointerUp, {153, 152});
  EXPECT_EQ(log_, (Log{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(InputPointerDispatch, EveryEnabledBehaviourOfTheReceiverHearsTheEventInComponentOrder) {
  GameObject& a = Target("A", {0, 0, 100, 100});
  Listen(a);
  PointerLog& off = Listen(a);
  // The disabled one sits between two enabled ones, so it must be skipped without ending the
  // round. All three log under the same name, hence two equal entries.
  off.SetEnabled(false);
  Listen(a);
  Send(InputEventType::PointerDown, {50, 50});
  EXPECT_EQ(log_, (Log{"A:down", "A:down"}));
}

TEST_F(InputPointerDispatch, AReceiverDeactivatedDuringThePressHearsNothingMore) {
  GameObject& a = Target("A", {0, 0, 100, 100});
  Listen(a);
  Send(InputEventType::PointerDown, {50, 50});
  a.SetActive(false);
  Send(InputEventType::PointerUp, {50, 50});
  EXPECT_EQ(log_, (Log{"A:down"}));
}

TEST_F(InputPointerDispatch, AReceiverDestroyedDuringThePressIsForgotten) {
  GameObject& a = Target("A", {0, 0, 100, 100});
  Listen(a);
  Send(InputEventType::PointerDown, {50, 50});
  world().Destroy(a);
  // The boxes hold plain pointers, so they must be dropped before the next ray cast could return
  // the destroyed object.
  raycaster_.boxes.clear();
  Step();
  Send(InputEventType::PointerMove, {90, 50});
  Send(InputEventType::PointerUp, {90, 50});
  EXPECT_EQ(log_, (Log{"A:down"}));
}

TEST_F(InputPointerDispatch, TwoQuickClicksOnTheSameTargetCountAsADoubleClick) {
  PointerLog& a = Listen(Target("A", {0, 0, 100, 100}));
  for (int i = 0; i < 2; ++i) {
    Send(InputEventType::PointerDown, {50, 50});
    Send(InputEventType::PointerUp, {50, 50});
  }
  // The pause makes the third click start a new count of 1, although it falls on the same spot.
  Step(30);  // half a second later
  Send(InputEventType::PointerDown, {50, 50});
  Send(InputEventType::PointerUp, {50, 50});
  std::vector<int> counts;
  for (const PointerEvent& e : a.events)
    if (e.kind == PointerEventKind::Click) counts.push_back(e.clickCount);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST_F(InputPointerDispatch, ADownWithoutTheUpBeforeItReleasesThePreviousPressFirst) {
  Listen(Target("A", {0, 0, 100, 100}));
  Listen(Target("B", {200, 0, 100, 100}));
  Send(InputEventType::PointerDown, {50, 50});
  Send(InputEventType::PointerDown, {250, 50});
  // The click shows that the forced release is judged by the first press, on A, and not by the new
  // position on B.
  EXPECT_EQ(log_, (Log{"A:down", "A:up", "A:click", "B:down"}));
}

}  // namespace
}  // namespace pf::test
