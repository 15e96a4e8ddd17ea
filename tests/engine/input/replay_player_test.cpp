/*
 * Checks that recorded and hand-written replays drive the game like live input. One half records a
 * session and replays it in a second engine, comparing logs whose entries carry frame numbers, so
 * timing counts as well as order. The other half plays short scripts of steps such as tap, hold
 * and drag, which name objects or world points and are turned into pointer positions while they
 * play. In both, a ReplayPlayer is handed to Input and the engine is stepped until the script has
 * run out.
 */
#include "engine/input/replay_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/physics_pointer_raycaster.h"
#include "engine/input/replay_script.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_fixture.h"
#include "tests/support/test_engine.h"

namespace pf::test {
namespace {

// Notes every pointer event with its frame, and the A/D key edges.
class FrameLog : public Behaviour {
 public:
  // Borrowed, and must be set before the first event arrives, as Note and OnUpdate use it
  // unchecked.
  std::vector<std::string>* log = nullptr;
  // Switched on for a single object, so each key edge is logged once and not by every watcher.
  bool keys = false;
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
  void OnPointerDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnUpdate() override {
    if (!keys) return;
    const Input& in = Input::Of(engine());
    for (const char* k : {"A", "D"}) {
      if (in.GetKeyDown(k)) log->push_back(Str(engine().time().frameCount, " ", k, " down"));
      if (in.GetKeyUp(k)) log->push_back(Str(engine().time().frameCount, " ", k, " up"));
    }
  }

 private:
  // Puts frame, object, kind and screen position into one string, so a shift of one frame or one
  // pixel makes the logs differ.
  void Note(const char* kind, const PointerEvent& e) {
    log->push_back(
        Str(engine().time().frameCount, " ", gameObject().name(), " ", kind, " ", e.position.x, ",", e.position.y));
  }
};

// One fresh engine with a camera, the physics pointer ray caster, a "lever" in the world
// (any point within 0.5 units of it hits it), a canvas with a button, and a key listener.
class Session {
 public:
  explicit Session(std::vector<std::string>& log) : log_(log) {
    EngineSettings s;
    s.dataDir = dir_.path();
    engine_ = std::make_unique<Engine>(s);
    input_ = &engine_->AddSystem(std::make_unique<Input>(*engine_));
    engine_->AddSystem(std::make_unique<UiSystem>(*engine_));
    World& w = engine_->world();

    camera_ = &w.CreateObject("Main Camera");
    camera_->SetTag("MainCamera");
    camera_->AddComponent<Camera>();
    lever_ = &w.CreateObject("lever");
    lever_->transform().SetPosition({2, 1});
    Watch(*lever_);
    // The query replaces a real physics lookup with a distance check. It captures this, so the
    // Session has to outlive the engine's use of it.
    camera_->AddComponent<PhysicsPointerRaycaster>().SetQuery([this](Vec2 p, LayerMask) {
      return Vec2::Distance(p, lever_->transform().position()) < 0.5f ? lever_ : nullptr;
    });

    GameObject& canvas = w.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    button_ = &w.CreateObject("play", &canvas.transform());
    RectTransform& rt = button_->AddComponent<RectTransform>();
    // Anchors and pivot all sit in the lower-left corner, so the button covers x from 40 to 240
    // and y from 40 to 140.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.sizeDelta = {200, 100};
    rt.anchoredPosition = {40, 40};
    button_->AddComponent<Image>();
    button_->AddComponent<Button>().onClick.AddListener(
        [this] { log_.push_back(Str(engine_->time().frameCount, " play clicked")); });
    Watch(*button_);
    FrameLog& keys = w.CreateObject("keys").AddComponent<FrameLog>();
    keys.log = &log_;
    keys.keys = true;
  }
  // Tears the engine down while the members its callbacks use still exist.
  ~Session() { engine_.reset(); }

  void Watch(GameObject& o) { o.AddComponent<FrameLog>().log = &log_; }
  Engine& engine() { return *engine_; }
  Input& input() { return *input_; }
  GameObject& camera() { return *camera_; }
  void Push(InputEventType type, Vec2 window, const char* key = "") { input_->Push({type, window, key}); }
  void Step(int n = 1) { engine_->StepFrames(n); }

 private:
  // Declared before the engine, so the directory is removed only after the engine is gone.
  TempDir dir_;
  std::vector<std::string>& log_;
  std::unique_ptr<Engine> engine_;
  Input* input_ = nullptr;
  GameObject* camera_ = nullptr;
  GameObject* lever_ = nullptr;
  GameObject* button_ = nullptr;
};

// The lever at world (2, 1) is at window pixel (270 + 2 * 75, 480 - 75) with the default
// camera (75 pixels per unit on a 960-pixel-high view).
constexpr Vec2 kLeverPixel{420, 405};
// The button's lower-left corner is 40 canvas units in from the bottom left: its middle is
// (140, 90) units, window (105, 892.5).
constexpr Vec2 kButtonPixel{105, 892.5f};

TEST(InputReplayPlayer, ARecordedSessionReplaysIntoAFreshEngineWithTheSameEffects) {
  Log::SetStderrLevel(LogLevel::Error);
  std::vector<std::string> live;
  std::string recording;
  {
    Session s(live);
    s.input().SetRecorder(std::make_unique<InputRecorder>());
    s.Step(3);
    s.Push(InputEventType::PointerDown, kButtonPixel);
    s.Step();
    // This release and the key press share a frame, so the recording must keep several events of
    // one frame together.
    s.Push(InputEventType::PointerUp, kButtonPixel);
    s.Push(InputEventType::KeyDown, {}, "D");
    s.Step(4);
    s.Push(InputEventType::PointerDown, kLeverPixel);
    s.Step();
    for (int i = 1; i <= 3; ++i) {
      // The moves end 6.5, 13 and 19.5 pixels from the press. The last is about 0.26 units at 75
      // pixels per unit, so the release is still within the lever's 0.5.
      s.Push(InputEventType::PointerMove, kLeverPixel + Vec2(6.0f * i, -2.5f * i));
      s.Step();
    }
    s.Push(InputEventType::PointerUp, kLeverPixel + Vec2(18, -7.5f));
    s.Push(InputEventType::KeyUp, {}, "D");
    s.Step(5);
    recording = s.input().recorder()->text();
    // Two downs, two ups, three moves and the two key events make nine.
    EXPECT_EQ(s.input().recorder()->count(), 9);
  }
  ASSERT_GE(live.size(), 10u);

  std::vector<std::string> replayed;
  {
    Session s(replayed);
    ReplayLoadResult r = ParseReplay(recording, "recording");
    ASSERT_TRUE(r.ok) << r.errors[0];
    s.input().SetReplay(std::make_unique<ReplayPlayer>(std::move(r.script)));
    // The same 17 frames as the live session, written as its separate step counts.
    s.Step(3 + 1 + 4 + 1 + 3 + 5);
    EXPECT_FALSE(s.input().replaying());
  }
  // Equal logs mean the same events at the same frames and positions, including the button's own
  // click.
  EXPECT_EQ(replayed, live);
}

class InputReplaySteps : public UiTest {
 protected:
  InputReplaySteps() {
    GameObject& cam = world().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    camera_ = &cam.AddComponent<Camera>();
    lever_ = &world().CreateObject("lever");
    lever_->transform().SetPosition({2, 1});
    log_lever_ = &Listen(*lever_);
    cam.AddComponent<PhysicsPointerRaycaster>().SetQuery([this](Vec2 p, LayerMask) {
      return Vec2::Distance(p, lever_->transform().position()) < 0.5f ? lever_ : nullptr;
    });
  }
  // Input takes ownership of the player, so the returned reference is good only while Input keeps
  // it. The label passed to the parser is what log messages quote as the source.
  ReplayPlayer& Play(const char* text) {
    ReplayLoadResult r = ParseReplay(text, "solution.jsonl");
    // EXPECT is used because ASSERT can't appear in a function that returns a value. The inner
    // check avoids reading errors[0] when the list is empty.
    EXPECT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    auto player = std::make_unique<ReplayPlayer>(std::move(r.script));
    ReplayPlayer& ref = *player;
    input_->SetReplay(std::move(player));
    return ref;
  }
  Camera* camera_;
  GameObject* lever_;
  PointerLog* log_lever_;
};

TEST_F(InputReplaySteps, ATapOnAnObjectFindsItThroughTheCameraAsItStandsAtThatFrame) {
  Play("{\"step\": \"wait\", \"frames\": 5}\n{\"step\": \"tap\", \"object\": \"lever\"}\n");
  Step(2);
  // The camera follows something: the lever is now elsewhere on the screen.
  camera_->transform().SetPosition({1, 0.5f});
  // The tap must use the camera as it is now. The lever's old pixel would now be world (3, 1.5),
  // about 1.12 from the lever and outside its 0.5 reach, so a position worked out at the start
  // would miss.
  Step(6);
  EXPECT_EQ(log_, (std::vector<std::string>{"lever:down", "lever:up", "lever:click"}));
  EXPECT_FALSE(input_->replaying());
}

TEST_F(InputReplaySteps, ATapOnACanvasElementPressesItsMiddle) {
  GameObject& canvas = MakeCanvas();
  GameObject& box = MakeBox("play", canvas, {100, -200}, {120, 60});
  Listen(box);
  Play("{\"step\": \"tap\", \"object\": \"play\"}\n");
  // A tap takes two frames, one for the down and one for the up.
  Step(2);
  EXPECT_EQ(log_, (std::vector<std::string>{"play:down", "play:up", "play:click"}));
  const PointerEvent& down = box.GetComponent<PointerLog>()->events[0];
  EXPECT_NEAR(down.canvasPosition.x, 100, 1e-3f);
  EXPECT_NEAR(down.canvasPosition.y, -200, 1e-3f);
}

TEST_F(InputReplaySteps, HoldWaitAndReleaseKeepAMoveKeyDownForTheWaitedFrames) {
  Play(
      "{\"step\": \"wait\", \"frames\": 2}\n{\"step\": \"hold\", \"move\": \"right\"}\n"
      "{\"step\": \"wait\", \"seconds\": 0.5}\n{\"step\": \"release\", \"move\": \"right\"}\n");
  std::vector<std::int64_t> held;
  // Runs past the end of the script, so a key that failed to release would give more than 30
  // entries.
  for (int i = 0; i < 40; ++i) {
    Step();
    if (input_->GetKey("D")) held.push_back(engine().time().frameCount);
  }
  ASSERT_EQ(held.size(), 30u);  // half a second of 60 frames
  // The wait takes frames 1 and 2, so the key goes down in frame 3; thirty held frames later, 32
  // is the last.
  EXPECT_EQ(held.front(), 3);
  EXPECT_EQ(held.back(), 32);
}

TEST_F(InputReplaySteps, ADragMovesEvenlyAlongItsWorldPointsAndReleasesAtTheLast) {
  Play("{\"step\": \"drag\", \"points\": [[2, 1], [2, 2], [3, 2]], \"frames\": 4}\n");
  Step(6);
  Vec2 total;
  // Summing the deltas checks the whole path without depending on how it is divided among the
  // frames. The lever gets them all, although the pointer soon leaves it.
  for (const Vec2& d : log_lever_->dragDeltas) total += d;
  // One unit up and one to the right: 75 pixels each at 75 pixels per unit (screen y up).
  EXPECT_NEAR(total.x, 75, 1e-3f);
  EXPECT_NEAR(total.y, 75, 1e-3f);
  ASSERT_GE(log_lever_->events.size(), 3u);
  EXPECT_EQ(log_lever_->events[0].kind, PointerEventKind::Down);
  EXPECT_FALSE(input_->GetPointer());
  EXPECT_FALSE(input_->replaying());
}

TEST_F(InputReplaySteps, AStepWhoseObjectIsMissingIsLoggedAndSkipped) {
  LogCapture capture;
  ReplayPlayer& player =
      Play("{\"step\": \"tap\", \"object\": \"ghost\"}\n{\"step\": \"tap\", \"object\": \"lever\"}\n");
  // Three frames are enough for the skipped step and the two-frame tap after it, so a missing
  // object doesn't stop the script.
  Step(3);
  EXPECT_TRUE(capture.Contains("solution.jsonl:1: no object \"ghost\" to tap; step skipped"));
  EXPECT_EQ(player.skippedSteps(), 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"lever:down", "lever:up", "lever:click"}));
}

}  // namespace
}  // namespace pf::test
