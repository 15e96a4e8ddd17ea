// Sequence: a tween made of other tweens and callbacks laid out on one timeline, played,
// looped, paused and killed as one. Build it in the frame it is made; once it has
// started its timeline is fixed. Set a tween's own options (delay, loops) before placing
// it: its place on the timeline is worked out from them then.
//
//   Sequence s = Tweens::Sequence(*this);
//   s.Append(Tweens::MoveLocalY(rope, low, 0.5f))     // 0.0 .. 0.5
//    .Join(Tweens::Rotate(hook, 20, 0.5f))            // 0.0 .. 0.5, with the one before
//    .AppendInterval(0.2f)                            // 0.5 .. 0.7
//    .AppendCallback([this] { Grab(); })              // at 0.7
//    .Append(Tweens::MoveLocalY(rope, high, 0.5f));   // 0.7 .. 1.2
//
// A tween placed in a sequence is driven by it: its own delay and loops count inside
// the sequence (infinite loops count once), its scaled/unscaled setting and pause are
// the sequence's, and it does not die when it completes, so the sequence can loop it.
// Killing the sequence kills what it holds; a held tween whose target is destroyed
// drops out quietly and the rest plays on.
#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace pf {

/// A handle to a sequence. Converts to Tween so it can be kept in a Tween field.
class Sequence final : public TweenOps<Sequence> {
 public:
  /// A null handle.
  Sequence() = default;
  /// Wraps an id from the TweenManager.
  explicit Sequence(TweenId id) : TweenOps(id) {}
  /// The same sequence as a plain Tween handle.
  operator Tween() const { return Tween(id_); }

  /// Adds `tween` at the current end of the timeline.
  Sequence Append(Tween tween) const;
  /// Adds `tween` at the same time as the last thing appended, inserted or joined.
  Sequence Join(Tween tween) const;
  /// Adds `tween` at `seconds` from the start of the timeline.
  Sequence Insert(float seconds, Tween tween) const;
  /// Adds `tween` at the start, pushing everything else later by its length.
  Sequence Prepend(Tween tween) const;
  /// Lengthens the timeline by `seconds` of nothing at the end.
  Sequence AppendInterval(float seconds) const;
  /// Pushes everything later by `seconds`.
  Sequence PrependInterval(float seconds) const;
  /// Calls `fn` when the timeline reaches its current end.
  Sequence AppendCallback(std::function<void()> fn) const;
  /// Calls `fn` when the timeline reaches `seconds`.
  Sequence InsertCallback(float seconds, std::function<void()> fn) const;
};

extern template class TweenOps<Sequence>;

}  // namespace pf
