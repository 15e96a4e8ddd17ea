// ReplayPlayer: plays a ReplayScript into the input system, frame by frame. Raw inputs go
// in at their frame; steps run one after another, and the places they touch are worked out
// at play time (an object tapped by id is found and located on the screen in the frame
// of the tap, through the camera as it stands then). Give it to Input::SetReplay; the
// first frame after that is playback frame 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/vec2.h"
#include "engine/input/replay_script.h"

namespace pf {

class GameObject;
class Input;

/// Feeds one script. A step that cannot be played (its object is gone, no camera for a
/// world point) is logged with its line and skipped.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(ReplayScript script);

  /// How tap steps find their object by id; by default the first active object whose
  /// name path matches (World::Find).
  void SetObjectResolver(std::function<GameObject*(std::string_view id)> resolver) { resolver_ = std::move(resolver); }
  /// True once every input and step has been fed.
  bool finished() const;
  /// Playback frames fed so far.
  std::int64_t frame() const { return frame_; }
  /// Steps that were skipped because they could not be played.
  int skippedSteps() const { return skipped_; }
  const ReplayScript& script() const { return script_; }

 private:
  friend class Input;
  /// Pushes this playback frame's inputs into `input`, then advances one frame.
  void Feed(Input& input);
  /// Runs steps from `stepIndex_` while they can act in this frame.
  void RunSteps(Input& input);
  /// The window pixel of point `index` of the current step; false if it cannot be found.
  bool Resolve(Input& input, const ReplayStep& step, std::size_t index, Vec2& windowPixel);
  /// The window pixel at fraction `t` (0..1) along the current drag's points.
  bool DragPoint(Input& input, const ReplayStep& step, float t, Vec2& windowPixel);
  void Skip(const ReplayStep& step, std::string_view why);
  std::int64_t FramesOf(const Input& input, const ReplayStep& step) const;

  ReplayScript script_;
  std::function<GameObject*(std::string_view)> resolver_;
  std::size_t inputIndex_ = 0;
  std::size_t stepIndex_ = 0;
  std::int64_t frame_ = 0;
  // The step in progress: waits until `until_`; taps and drags remember where they began.
  bool stepActive_ = false;
  std::int64_t stepStart_ = 0;
  std::int64_t until_ = 0;
  Vec2 tapPixel_;
  int skipped_ = 0;
};

}  // namespace pf
