/*
 * Plays a parsed script into Input one frame at a time. Feed pushes the raw inputs that are due,
 * lets RunSteps act, then advances frame_. RunSteps keeps one step in progress between stepStart_
 * and until_, and goes on to the next in the same frame once it ends. Resolve and DragPoint turn
 * script points into window pixels when they are needed, so a camera that moves during a drag is
 * followed.
 */
#include "engine/input/replay_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pf {

ReplayPlayer::ReplayPlayer(ReplayScript script) : script_(std::move(script)) {}

bool ReplayPlayer::finished() const {
  return inputIndex_ >= script_.inputs.size() && stepIndex_ >= script_.steps.size() && !stepActive_;
}

std::int64_t ReplayPlayer::FramesOf(const Input& input, const ReplayStep& step) const {
  // A negative frame count means the duration was given in seconds.
  if (step.frames >= 0) return step.frames;
  const double frameTime = input.engine().settings().fixedFrameTime;
  if (!(frameTime > 0)) return 0;
  // Rounds up to whole frames, less a small slack for rounding errors. The float 0.1 is slightly
  // more than a tenth, so at 1/60 second a frame it gives just over 6; without the slack that
  // would become 7 frames.
  return static_cast<std::int64_t>(std::ceil(static_cast<double>(step.seconds) / frameTime - 1e-6));
}

// Only logs and counts; the caller must also set until_ to the current frame so that the step ends
// at once.
void ReplayPlayer::Skip(const ReplayStep& step, std::string_view why) {
  Log::Error("Replay", Str(script_.source, ":", step.line, ": ", why, "; step skipped"));
  ++skipped_;
}

bool ReplayPlayer::Resolve(Input& input, const ReplayStep& step, std::size_t index, Vec2& out) {
  switch (step.space) {
    case ReplaySpace::Pixel: out = step.points[index]; return true;
    case ReplaySpace::World: {
      const Camera* camera = Camera::Main(input.engine().world());
      if (!camera) return false;
      out = camera->WorldToScreen(step.points[index]);
      return true;
    }
    case ReplaySpace::Object: {
      GameObject* object = resolver_ ? resolver_(step.object) : input.engine().world().Find(step.object);
      if (!object) return false;
      out = input.ScreenToWindow(input.LocateOnScreen(*object));
      return true;
    }
  }
  return false;
}

// Points are spread by length along the path, so a drag moves at an even speed.
bool ReplayPlayer::DragPoint(Input& input, const ReplayStep& step, float t, Vec2& out) {
  // Lengths are measured in the script's own units, before conversion to pixels. For points (0,
  // 0), (3, 0), (3, 1) the total is 4, so t = 0.5 wants length 2 and lands two thirds along the
  // first segment.
  const std::size_t n = step.points.size();
  float total = 0;
  for (std::size_t i = 1; i < n; ++i) total += Vec2::Distance(step.points[i - 1], step.points[i]);
  float want = total * std::clamp(t, 0.0f, 1.0f);
  std::size_t seg = 1;
  for (; seg < n; ++seg) {
    const float len = Vec2::Distance(step.points[seg - 1], step.points[seg]);
    // The last segment is taken even if rounding leaves slightly more than its length; the min
    // below then stops at its end.
    if (want <= len || seg == n - 1) {
      Vec2 a, b;
      if (!Resolve(input, step, seg - 1, a) || !Resolve(input, step, seg, b)) return false;
      // Repeated points give a segment of length zero, which would divide by zero.
      out = len > 0 ? Vec2::Lerp(a, b, std::min(1.0f, want / len)) : b;
      return true;
    }
    want -= len;
  }
  return Resolve(input, step, n - 1, out);
}

void ReplayPlayer::Feed(Input& input) {
  // Inputs sharing a frame all go in together, in script order, and ahead of anything the steps
  // push.
  while (inputIndex_ < script_.inputs.size() && script_.inputs[inputIndex_].frame <= frame_)
    input.PushReplayed(script_.inputs[inputIndex_++].event);
  RunSteps(input);
  ++frame_;
}

void ReplayPlayer::RunSteps(Input& input) {
  while (stepIndex_ < script_.steps.size()) {
    const ReplayStep& step = script_.steps[stepIndex_];
    if (!stepActive_) {
      stepActive_ = true;
      stepStart_ = frame_;
      switch (step.kind) {
        // A wait of 30 frames begun in frame 10 ends in frame 40, and the next step starts in that
        // same frame.
        case ReplayStepKind::Wait: until_ = frame_ + FramesOf(input, step); break;
        case ReplayStepKind::Hold:
        case ReplayStepKind::Release: {
          InputEvent e;
          e.type = step.kind == ReplayStepKind::Hold ? InputEventType::KeyDown : InputEventType::KeyUp;
          e.key = step.key;
          input.PushReplayed(e);
          until_ = frame_;
          break;
        }
        case ReplayStepKind::Tap:
          if (!Resolve(input, step, 0, tapPixel_)) {
            Skip(step, step.space == ReplaySpace::Object ? Str("no object \"", step.object, "\" to tap")
                                                         : std::string("no camera to place the tap"));
            until_ = frame_;
            break;
          }
          input.PushReplayed({InputEventType::PointerDown, tapPixel_, {}});
          // The release comes one frame after the press, so the game sees the pointer held for a
          // frame.
          until_ = frame_ + 1;
          break;
        case ReplayStepKind::Drag: {
          Vec2 p;
          if (!DragPoint(input, step, 0, p)) {
            Skip(step, "no camera to place the drag");
            until_ = frame_;
            break;
          }
          input.PushReplayed({InputEventType::PointerDown, p, {}});
          // At least one frame, which also keeps the division for t below from having a zero
          // divisor.
          until_ = frame_ + std::max<std::int64_t>(1, FramesOf(input, step));
          break;
        }
      }
    } else if (step.kind == ReplayStepKind::Drag && frame_ <= until_) {
      Vec2 p;
      // A 30 frame drag begun in frame 10 first moves in frame 11 at t = 1/30; in frame 40, t is 1
      // and the release follows the last move.
      const float t = static_cast<float>(frame_ - stepStart_) / static_cast<float>(until_ - stepStart_);
      if (DragPoint(input, step, t, p)) {
        input.PushReplayed({InputEventType::PointerMove, p, {}});
        if (frame_ == until_) input.PushReplayed({InputEventType::PointerUp, p, {}});
      } else if (frame_ == until_) {
        // The end point could not be found, but the pointer must not stay pressed, so it is
        // released where it last was.
        input.PushReplayed({InputEventType::PointerUp, input.ScreenToWindow(input.pointerPosition()), {}});
      }
    }
    if (frame_ < until_) return;
    // A skipped tap has until_ equal to stepStart_: it never pressed, so it gets no release.
    if (step.kind == ReplayStepKind::Tap && until_ > stepStart_)
      input.PushReplayed({InputEventType::PointerUp, tapPixel_, {}});
    stepActive_ = false;
    ++stepIndex_;
  }
}

}  // namespace pf
