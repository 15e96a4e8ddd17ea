// Tween: the weak handle game code keeps for a running tween ("barTween", "tweenAngle").
// It is an id plus a generation into the TweenManager's pool, so it is cheap to copy and
// never dangles: once the tween has finished, been killed or died with its target, every
// operation on the handle does nothing and the queries answer "not active".
//
//   barTween_.Kill();                                  // stops where it stands
//   barTween_ = Tweens::MoveLocalX(bar, 3.0f, 0.3f)
//                   .SetEase(Ease::Linear)
//                   .OnComplete([this] { StopSound(); });
//
// The options (SetEase, SetDelay, SetLoops...) return the handle so that they chain
// where the tween is made; set them in the frame the tween is created, before it starts.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/tween/ease.h"

namespace pf {

class Object;
class Tween;
class Sequence;

/// Slot index plus generation; a generation of 0 is the null id.
struct TweenId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const TweenId&) const = default;
};

/// How a tween with more than one loop plays its loops.
enum class LoopType : std::uint8_t {
  /// Every loop plays from the start to the end again.
  Restart,
  /// Loops alternate forwards and backwards (the backward loop mirrors the ease in time).
  Yoyo,
  /// Every loop continues from where the previous one ended, by the same change.
  /// Paths, shakes and sequences have no change to add up and loop as Restart.
  Incremental,
};

/// How a rotation tween reaches its end angle.
enum class RotateMode : std::uint8_t {
  /// The shortest way round: 350 to 10 turns 20 degrees; 0 to 360 does not turn.
  Shortest,
  /// The angles as given: 0 to 360 spins a full turn, 0 to -720 two turns clockwise.
  AsGiven,
};

/// The operations and options shared by Tween and Sequence. `Self` is the handle type
/// the chainable options return.
template <typename Self>
class TweenOps {
 public:
  /// The handle's id (null for a default-constructed handle).
  TweenId id() const { return id_; }

  // --- Queries (a dead handle answers false / 0) ---
  /// The tween exists: not finished-and-killed, not killed, its target not destroyed.
  bool IsActive() const;
  /// Active, not paused and not complete (a tween still in its delay is playing).
  bool IsPlaying() const;
  /// Active and at its end (only seen with SetAutoKill(false)).
  bool IsComplete() const;
  /// Seconds played, excluding the delay; with `includeLoops` false, within the current loop.
  float Elapsed(bool includeLoops = true) const;
  /// Length in seconds of one loop, or of all loops (infinite loops give +infinity).
  float Duration(bool includeLoops = true) const;
  /// Loops finished so far.
  int CompletedLoops() const;
  /// Same as IsActive().
  explicit operator bool() const { return IsActive(); }

  // --- Control (nothing happens on a dead handle) ---
  /// Stops the tween. With `complete` false it stays where it stands: no OnComplete, the
  /// value is left as it is. With `complete` true it first jumps to its end and fires
  /// OnComplete (not possible with infinite loops, which are only killed). OnKill fires
  /// in both cases. Inside a sequence it only takes the tween out of the sequence.
  void Kill(bool complete = false) const;
  /// Jumps to the end and fires OnComplete (then dies unless SetAutoKill(false)).
  /// Ignored for infinite loops and for tweens inside a sequence.
  void Complete() const;
  /// Stops advancing until Play.
  void Pause() const;
  /// Resumes a paused tween.
  void Play() const;
  /// Back to the start values captured when it first started, then plays again (the
  /// delay is waited again). The start is not captured afresh.
  void Restart() const;
  /// Back to the start values and paused.
  void Rewind() const;

  // --- Options (chainable) ---
  /// The curve of progress over time. Default Ease::OutQuad; sequences default to Linear.
  Self SetEase(Ease ease) const;
  /// Seconds to wait before starting; the start value is captured when the delay ends.
  Self SetDelay(float seconds) const;
  /// Number of loops (-1 = forever; 0 counts as 1) and how they play.
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const;
  /// Rounds every written value to whole units (whole degrees for rotations).
  Self SetSnapping(bool snapping = true) const;
  /// Takes the end value as an offset from the start value.
  Self SetRelative(bool relative = true) const;
  /// Reads the duration as a speed (units, degrees or colour channels per second);
  /// the duration then follows from the distance captured at the start.
  Self SetSpeedBased(bool speedBased = true) const;
  /// Runs on real time (true) so it moves while the time scale is 0, or on game time.
  Self SetUpdate(bool unscaledTime) const;
  /// Whether the tween dies when it completes (default true). Keep it alive to Restart it.
  Self SetAutoKill(bool autoKill) const;
  /// Ties the tween to `target` as well: it dies quietly with it and KillTweensOf finds
  /// it by it. The tween still writes to what it was made for.
  Self SetTarget(const Object& target) const;

  /// Turns the tween round: it jumps at once to its end value (or to `from`), then runs
  /// to the value the target has now. With SetRelative first, `from` is an offset from it.
  Self From() const;
  /// From a number, for every component (both axes of a vector, all channels of a colour).
  Self From(float from) const;
  /// From a vector (x for a tween of one number).
  Self From(Vec2 from) const;
  /// From a colour (its alpha for an alpha tween).
  Self From(Color from) const;

  // --- Callbacks (set when the tween is made; fired on the main thread) ---
  // In one frame: OnStart (if the delay ended), then for each loop end passed on the
  // way OnStepComplete, then OnUpdate; when the tween ends in that frame, OnStepComplete,
  // OnComplete and OnKill follow. A callback may kill, complete or replace anything,
  // its own tween and itself included.
  /// When the tween starts, after its delay.
  Self OnStart(std::function<void()> fn) const;
  /// After every frame in which the tween moved.
  Self OnUpdate(std::function<void()> fn) const;
  /// At the end of every loop (the last one included).
  Self OnStepComplete(std::function<void()> fn) const;
  /// When the tween reaches its end.
  Self OnComplete(std::function<void()> fn) const;
  /// When the tween is killed or dies after completing (not when its target is destroyed).
  Self OnKill(std::function<void()> fn) const;

 protected:
  TweenOps() = default;
  explicit TweenOps(TweenId id) : id_(id) {}
  Self Me() const { return Self(id_); }
  TweenId id_;
};

/// A handle to a tween or a sequence. Default-constructed handles are null.
class Tween final : public TweenOps<Tween> {
 public:
  /// A null handle: not active, every operation does nothing.
  Tween() = default;
  /// Wraps an id from the TweenManager.
  explicit Tween(TweenId id) : TweenOps(id) {}
  /// Same tween (two null handles are equal).
  bool operator==(const Tween& other) const { return id_ == other.id_; }
};

extern template class TweenOps<Tween>;

}  // namespace pf
