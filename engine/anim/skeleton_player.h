// SkeletonPlayer: the animation state of one figure (a character, a prop, a creature): tracks
// of named animations with queued successors, completion and event callbacks, the skin,
// the flip and a time scale. It stands in for a bone-based skeleton: nothing is deformed
// here; the figure painters draw the figure from Pose() (animation name, time, loop,
// flip, skin). Two thin variants are what scenes use: SkeletonAnimation for figures in
// the world and SkeletonGraphic for figures on the interface canvas.
//
// Callbacks run at well-defined moments: inside SetAnimation, AddAnimation and
// ClearTrack for the entries those start and end, and after the advance of each frame
// for completions and events. A callback may set, queue or clear animations freely; the
// moments it causes are delivered after the ones already waiting, in order.
//
// Track entries live in stable slots of this component, reused after they end, so a
// steady game does not allocate per frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/figure_data.h"
#include "engine/anim/track_entry.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"

namespace pf {

class AnimationSystem;

/// What a painter needs to draw a figure at this instant.
struct SkeletonPose {
  std::string_view figure;
  /// Animation on the track; empty when the track is empty (draw the set-up pose).
  std::string_view animation;
  /// Seconds into the animation (wrapped when looping, held at the end when finished).
  float time = 0;
  /// Length of one pass of the animation.
  float duration = 0;
  bool loop = false;
  /// Mirror the figure horizontally (on top of the object's own scale).
  bool flipX = false;
  std::string_view skin;
};

/// Base of SkeletonAnimation and SkeletonGraphic; not used on its own.
class SkeletonPlayer : public Behaviour, public PointerTransparent {
 public:
  /// Entries and listeners go with it; handles to them read as invalid.
  ~SkeletonPlayer() override;

  // --- Settings a scene file may set (read when the component wakes up) ---
  /// Name of the figure's data file in assets/art/anim (without ".json").
  std::string figure;
  /// Animation started on track 0 when the component wakes up (empty: none).
  std::string startingAnimation;
  /// Loop flag of the starting animation and of SetMainAnimation.
  bool loop = false;
  /// Skin worn from the start (empty: the figure's default skin).
  std::string initialSkin;
  /// Speed of every track (1 = as authored; 0 = frozen).
  float timeScale = 1.0f;
  /// Mirror the figure horizontally.
  bool flipX = false;
  /// Advance with real time instead of game time (keeps playing at time scale 0).
  bool unscaledTime = false;

  // --- Figure ---
  /// Switches to another figure: clears every track (without End callbacks, the old
  /// figure's entries just vanish) and puts on its default skin.
  void SetFigure(std::string_view figureName);
  /// The figure's data (an empty figure until one is set).
  const FigureData& figureData();

  // --- Tracks ---
  /// Plays `name` on `track` at once, replacing what plays there (its End fires) and
  /// dropping what was queued. An unknown name is logged and changes nothing; the
  /// returned handle is then invalid.
  TrackEntry SetAnimation(int track, std::string_view name, bool loop);
  /// Queues `name` after the last entry of `track`. With `delay` <= 0 it starts when the
  /// last entry completes its current pass (plus `delay`, so a negative delay starts it
  /// earlier); with `delay` > 0, that many seconds after the last entry started. On an
  /// empty track it starts at once (after `delay` if positive). Unknown names: as above.
  TrackEntry AddAnimation(int track, std::string_view name, bool loop, float delay);
  /// Plays `name` on track 0 with the `loop` setting, unless an animation of that name is
  /// already the current one there, which then goes on undisturbed (the pattern of a
  /// controller that picks its animation every step).
  void SetMainAnimation(std::string_view name);
  /// Name of the animation playing on track 0 (empty when none).
  std::string_view animationName() const;
  /// The entry playing on `track` (invalid when none).
  TrackEntry GetCurrent(int track) const;
  /// Ends the entry on `track` (its End fires) and drops the queued ones.
  void ClearTrack(int track);
  /// ClearTrack on every track.
  void ClearTracks();

  // --- Skin and pose ---
  /// Puts on the skin of this name. An unknown name is logged and the current skin kept;
  /// returns whether the skin changed to `name`.
  bool SetSkin(std::string_view name);
  /// The skin worn now.
  const std::string& skinName() const { return skin_; }
  /// Returns every part to the set-up pose. The stand-in keeps no per-part state (the
  /// painter derives the whole pose from the animation state), so this only counts the
  /// request; it is here so callers can follow the usual skin-change sequence.
  void SetToSetupPose() { ++poseResets_; }
  /// Applies the animation state to the figure. Nothing to copy in the stand-in (the
  /// painter reads the state itself); kept for the same reason as SetToSetupPose.
  void Apply() {}
  /// Number of SetToSetupPose calls so far (the painter may drop cached shapes on change).
  std::uint32_t poseResets() const { return poseResets_; }
  /// The pose of `track` for the painter.
  SkeletonPose Pose(int track = 0) const;

  // --- Listeners for every entry (after the entry's own listeners) ---
  /// Identifies a listener added below, for RemoveListener.
  using ListenerId = std::uint32_t;
  /// Called at every entry's start.
  ListenerId AddStartListener(TrackEntryCallback callback);
  /// Called at every entry's completions.
  ListenerId AddCompleteListener(TrackEntryCallback callback);
  /// Called at every entry's end.
  ListenerId AddEndListener(TrackEntryCallback callback);
  /// Called at every event of every entry (how a blower or a turtle hears its events).
  ListenerId AddEventListener(TrackEventCallback callback);
  /// Removes a listener; unknown ids are ignored.
  void RemoveListener(ListenerId id);

  /// Advances every track by `deltaTime` seconds (before the time scales) and delivers
  /// the moments this causes. The animation system calls it once a frame; tests may too.
  void Update(float deltaTime);

  /// Most tracks a skeleton may use; indices are programming constants, not data.
  static constexpr int kMaxTracks = 8;

  // --- Runtime moments ---
  /// Reads the figure, puts on the skin and starts the starting animation.
  void OnCreate() override;
  /// Joins the animation walk.
  void OnEnable() override;
  /// Leaves the walk; every track holds where it stands.
  void OnDisable() override;
  /// Drops every entry without delivering anything.
  void OnDestroy() override;

 protected:
  /// Only the two variants are made.
  SkeletonPlayer() = default;

 private:
  friend class TrackEntry;
  static constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;

  enum class Moment : std::uint8_t { Start, Complete, End, Event };

  struct Entry {
    std::uint32_t generation = 1;
    bool live = false;
    bool started = false;   // became the playing entry
    bool ended = false;     // End is queued or delivered
    bool cutShort = false;  // ended by a callback: its moments still waiting are dropped
    int track = 0;
    const AnimationData* animation = nullptr;
    bool loop = false;
    float timeScale = 1.0f;
    double trackTime = 0;
    double delay = 0;    // before an entry on an empty track starts
    double startAt = 0;  // for a queued entry: the previous entry's track time at which it starts
    bool firstAdvance = true;
    int completedLoops = 0;
    std::uint32_t next = kNoEntry;
    std::vector<TrackEntryCallback> onStart, onComplete, onEnd;
    std::vector<TrackEventCallback> onEvent;
  };
  struct Track {
    std::uint32_t current = kNoEntry;
  };
  struct QueuedMoment {
    std::uint32_t slot;
    std::uint32_t generation;
    Moment moment;
    const AnimationEvent* event;
  };
  template <typename Callback>
  struct Listener {
    ListenerId id;
    Callback callback;
  };

  void EnsureFigure();
  Entry* Resolve(std::uint32_t slot, std::uint32_t generation);
  const Entry* Resolve(std::uint32_t slot, std::uint32_t generation) const;
  TrackEntry Handle(std::uint32_t slot) const;
  const AnimationData* FindOrReport(std::string_view name, int track);
  std::uint32_t NewEntry(int track, const AnimationData& animation, bool loop);
  void FreeEntry(std::uint32_t slot);
  void DropQueue(std::uint32_t first);
  void EndEntry(std::uint32_t slot);
  Track& TrackAt(int track);
  void AdvanceTo(std::uint32_t slot, double now);
  void Queue(std::uint32_t slot, Moment moment, const AnimationEvent* event = nullptr);
  void Drain();
  void Deliver(const QueuedMoment& m);
  void DropEverything();
  static double NextCompletion(const Entry& e);

  const FigureData* figureData_ = nullptr;
  AnimationSystem* system_ = nullptr;
  std::string skin_;
  std::vector<std::string> reported_;  // unknown names already logged, so a per-step caller logs once
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> freeEntries_;
  std::vector<Track> tracks_;
  std::vector<QueuedMoment> moments_;
  bool draining_ = false;
  std::uint32_t poseResets_ = 0;
  ListenerId nextListener_ = 1;
  std::vector<Listener<TrackEntryCallback>> startListeners_, completeListeners_, endListeners_;
  std::vector<Listener<TrackEventCallback>> eventListeners_;
};

}  // namespace pf
