/*
 * Checks how pushed input events become the key and pointer state that a frame sees. Tests queue
 * events with Push and run a frame with Step before reading the state, so the placing of the steps
 * decides which events share a frame. Key edges are sampled from inside a behaviour's update,
 * while the other tests ask Input directly after the step. The remaining cases cover window
 * coordinates, replays taking the place of live input, and a general release.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/replay_player.h"
#include "engine/input/replay_script.h"
#include "engine/scene/behaviour.h"
#include "tests/support/test_engine.h"

namespace pf::test {
namespace {

// Samples the key and pointer state every frame, as game code would in OnUpdate.
class KeySampler : public Behaviour {
 public:
  std::vector<std::string> frames;
  // Writes one three-character entry a frame: pressed, held, released, with a dash for no. A key
  // pressed and released within the same frame thus reads "v-^".
  void OnUpdate() override {
    const Input& in = Input::Of(engine());
    std::string s;
    s += in.GetKeyDown("D") ? "v" : "-";
    s += in.GetKey("D") ? "H" : "-";
    s += in.GetKeyUp("D") ? "^" : "-";
    frames.push_back(s);
  }
};

class InputTest : public TestEngine {
 protected:
  // The engine owns the Input; the fixture keeps only a borrowed pointer.
  InputTest() { input_ = &engine().AddSystem(std::make_unique<Input>(engine())); }
  void Key(InputEventType type, const char* name) { input_->Push({type, {}, name}); }
  Input* input_ = nullptr;
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrameAndHoldingLastsUntilTheRelease) {
  KeySampler& s = world().CreateObject("Sampler").AddComponent<KeySampler>();
  Step();
  Key(InputEventType::KeyDown, "D");
  Step();
  Step();
  // The repeated KeyDown must leave the entry at "-H-", just like the frame before it.
  Key(InputEventType::KeyDown, "D");  // the platform's auto-repeat must not re-press
  Step();
  Key(InputEventType::KeyUp, "D");
  Step();
  Step();
  // Down and up within one frame: both edges, not held afterwards.
  Key(InputEventType::KeyDown, "D");
  Key(InputEventType::KeyUp, "D");
  Step();
  Step();
  EXPECT_EQ(s.frames, (std::vector<std::string>{"---", "vH-", "-H-", "-H-", "--^", "---", "v-^", "---"}));
}

TEST_F(InputTest, KeyNamesAreComparedWithoutRegardToCase) {
  Key(InputEventType::KeyDown, "Escape");
  Step();
  EXPECT_TRUE(input_->GetKeyDown("escape"));
  EXPECT_TRUE(input_->GetKey("ESCAPE"));
  EXPECT_FALSE(input_->GetKey("Space"));
}

TEST_F(InputTest, AReleaseOfAKeyNeverPressedIsIgnored) {
  Key(InputEventType::KeyUp, "A");
  Step();
  EXPECT_FALSE(input_->GetKeyUp("A"));
}

TEST_F(InputTest, ThePointerPhaseFollowsThePressFrameByFrame) {
  std::vector<PointerPhase> phases;
  auto step = [&] {
    Step();
    phases.push_back(input_->pointerPhase());
  };
  input_->Push({InputEventType::PointerMove, {10, 10}, {}});  // hovering is not a press
  step();
  input_->Push({InputEventType::PointerDown, {10, 10}, {}});
  step();
  step();
  input_->Push({InputEventType::PointerMove, {20, 10}, {}});
  step();
  input_->Push({InputEventType::PointerUp, {20, 10}, {}});
  step();
  step();
  EXPECT_EQ(phases, (std::vector<PointerPhase>{PointerPhase::None, PointerPhase::Began, PointerPhase::Stationary,
                                               PointerPhase::Moved, PointerPhase::Ended, PointerPhase::None}));
}

TEST_F(InputTest, WindowPixelsBecomeScreenPointsOfTheLetterBoxedViewWithYUp) {
  // A 1000 x 960 window showing a 540 x 960 view between black bars.
  input_->SetFallbackViewport({230, 0, 540, 960});
  // Window (230, 960) is the view's lower-left corner, so it maps to the origin.
  input_->Push({InputEventType::PointerDown, {230, 960}, {}});
  Step();
  EXPECT_EQ(input_->pointerPosition(), Vec2(0, 0));
  // x is 500 - 230 = 270, and y is flipped within the view: 960 - 100 = 860.
  input_->Push({InputEventType::PointerMove, {500, 100}, {}});
  Step();
  EXPECT_EQ(input_->pointerPosition(), Vec2(270, 860));
  EXPECT_EQ(input_->ScreenToWindow(input_->pointerPosition()), Vec2(500, 100));
}

TEST_F(InputTest, LiveInputIsIgnoredWhileAReplayPlaysAndHeardAgainAfterIt) {
  ReplayLoadResult r = ParseReplay(
      "{\"frame\": 0, \"type\": \"keyDown\", \"key\": \"A\"}\n"
      "{\"frame\": 2, \"type\": \"keyUp\", \"key\": \"A\"}\n");
  ASSERT_TRUE(r.ok);
  input_->SetReplay(std::make_unique<ReplayPlayer>(std::move(r.script)));
  // Pushed while the replay is in charge, so it must be dropped and not saved up for later.
  Key(InputEventType::KeyDown, "D");
  Step();
  EXPECT_TRUE(input_->GetKey("A"));
  EXPECT_FALSE(input_->GetKey("D"));
  // Together with the step above this plays frames 0, 1 and 2, the last of which holds the final
  // event.
  Step(2);
  EXPECT_FALSE(input_->replaying());
  Key(InputEventType::KeyDown, "D");
  Step();
  EXPECT_TRUE(input_->GetKey("D"));
}

TEST_F(InputTest, ReleasingEverythingLetsGoOfHeldKeysAndThePointerAtTheNextStep) {
  Key(InputEventType::KeyDown, "A");
  Key(InputEventType::KeyDown, "Left");
  input_->Push({InputEventType::PointerDown, {100, 100}, {}});
  Step();
  // Nothing is released at once: the next frame reports ordinary release edges, so game code sees
  // the same ending as for a real key-up.
  input_->ReleaseAll();
  Step();
  EXPECT_TRUE(input_->GetKeyUp("A") && input_->GetKeyUp("Left"));
  EXPECT_FALSE(input_->GetKey("A") || input_->GetKey("Left") || input_->GetPointer());
  EXPECT_TRUE(input_->GetPointerUp());
}

}  // namespace
}  // namespace pf::test
