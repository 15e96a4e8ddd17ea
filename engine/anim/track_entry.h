// TrackEntry: a handle to one animation playing (or queued) on one track of a skeleton,
// as SetAnimation and AddAnimation return it. Game code subscribes to its moments, most
// often its completion, to chain the next step. The handle is an owner id, a slot and a
// generation: once the entry has ended (and its End listeners ran) or its skeleton is
// destroyed, the handle reads as invalid and every call on it does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/scene/object.h"

namespace pf {

class SkeletonPlayer;
struct AnimationEvent;
class TrackEntry;

/// Called with the entry at its start, at each completion, and at its end.
using TrackEntryCallback = std::function<void(TrackEntry)>;
/// Called with the entry and the event when an animation passes one of its events.
using TrackEventCallback = std::function<void(TrackEntry, const AnimationEvent&)>;

/// Weak handle to a track entry. Cheap to copy (12 bytes); null by default.
class TrackEntry {
 public:
  /// A null handle: invalid, every call does nothing.
  TrackEntry() = default;

  /// True while the entry is queued or playing and its skeleton lives.
  bool valid() const;
  /// Same as valid().
  explicit operator bool() const { return valid(); }

  /// The animation's name; empty for an invalid handle.
  std::string_view animationName() const;
  /// The track it plays on; -1 for an invalid handle.
  int trackIndex() const;
  /// Whether the entry loops (false for an invalid handle).
  bool loop() const;
  /// Length of one pass of the animation, in seconds.
  float duration() const;
  /// Seconds of (scaled) play since the entry started; 0 while queued.
  double trackTime() const;
  /// Position inside the animation: wrapped for a looping entry, held at the end once a
  /// non-looping one has finished.
  float animationTime() const;
  /// Number of times the end of the animation was reached.
  int completedLoops() const;
  /// True while the entry is the one playing on its track (not queued, not ended).
  bool IsCurrent() const;
  /// Speed factor of this entry alone (multiplies the skeleton's time scale).
  float timeScale() const;
  /// Sets this entry's own speed factor (>= 0; 0 freezes it).
  void SetTimeScale(float scale);

  /// Subscribes to the entry's start (when it becomes the playing entry). SetAnimation
  /// delivers the start of its entry before it returns, so this matters for queued
  /// entries and for the skeleton-wide start listeners.
  TrackEntry& OnStart(TrackEntryCallback callback);
  /// Subscribes to each completion: the end of a non-looping animation (once), or the
  /// end of every pass of a looping one.
  TrackEntry& OnComplete(TrackEntryCallback callback);
  /// Subscribes to the end: the entry was replaced, cleared, or followed by its queued
  /// successor. Nothing fires for it afterwards.
  TrackEntry& OnEnd(TrackEntryCallback callback);
  /// Subscribes to the animation's named events.
  TrackEntry& OnEvent(TrackEventCallback callback);

  /// Same entry of the same skeleton.
  bool operator==(const TrackEntry&) const = default;

 private:
  friend class SkeletonPlayer;
  TrackEntry(ObjectId owner, std::uint32_t slot, std::uint32_t generation)
      : owner_(owner), slot_(slot), generation_(generation) {}
  SkeletonPlayer* Owner() const;

  ObjectId owner_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace pf
