/*
 * Plays named animations on numbered tracks and tells listeners when one starts, completes a pass,
 * reaches an event or ends. Entries live in a reusable slot table, and a TrackEntry handle finds
 * its entry by owner id, slot and generation, so a handle to a freed entry resolves to nothing.
 * Each track holds a current entry with a chain of successors behind it. Update moves the clocks
 * and only queues moments; Drain then runs the callbacks, which may change tracks freely because
 * no clock is being advanced at that time. An ended entry keeps its slot until its End moment is
 * delivered.
 */
#include "engine/anim/skeleton_player.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/anim/animation_system.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pf {
namespace {

// Stands in when no figure is resolved, so lookups need no null test: it has no animations and no
// skins, and every name is simply not found.
const FigureData kNoFigure{};

// A frame may hold many passes of a very short looping animation; past this many the rest
// of the frame's passes are skipped (their events would only flood the listeners).
constexpr long kMaxPassesPerAdvance = 1000;
// Queued entries of no length could hand over without end; a frame stops after this many.
constexpr int kMaxHandoversPerUpdate = 256;

// Negative, infinite and NaN values all become 0, which stops the clock instead of running it
// backwards or spoiling it for good.
double Sanitised(double v) { return std::isfinite(v) && v > 0 ? v : 0.0; }

}  // namespace

// =======================================================================================
// TrackEntry
// =======================================================================================

SkeletonPlayer* TrackEntry::Owner() const { return static_cast<SkeletonPlayer*>(ObjectTable::Lookup(owner_)); }

// The owner is looked up by id on each call instead of being held as a pointer, so a handle may
// outlive its player. The accessors below follow the same path and return a neutral value when
// either the owner or the entry is gone.
bool TrackEntry::valid() const {
  const SkeletonPlayer* owner = Owner();
  return owner && owner->Resolve(slot_, generation_);
}

std::string_view TrackEntry::animationName() const {
  const SkeletonPlayer* owner = Owner();
  const auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr;
  return e ? std::string_view(e->animation->name) : std::string_view();
}

int TrackEntry::trackIndex() const {
  const SkeletonPlayer* owner = Owner();
  const auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr;
  return e ? e->track : -1;
}

bool TrackEntry::loop() const {
  const SkeletonPlayer* owner = Owner();
  const auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr;
  return e && e->loop;
}

float TrackEntry::duration() const {
  const SkeletonPlayer* owner = Owner();
  const auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr;
  return e ? e->animation->duration : 0.0f;
}

double TrackEntry::trackTime() const {
  const SkeletonPlayer* owner = Owner();
  const auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr;
  return e ? e->trackTime : 0.0;
}

float TrackEntry::animationTime() const {
  const SkeletonPlayer* owner = Owner();
  const auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr;
  if (!e) return 0.0f;
  const double dur = e->animation->duration;
  if (dur <= 0) return 0.0f;
  // Track time keeps growing over the passes, while this is the time within one. With a duration
  // of 0.8 and a track time of 2.0, a looping entry gives 0.4 and a non-looping one stays at 0.8.
  return static_cast<float>(e->loop ? std::fmod(e->trackTime, dur) : std::min(e->trackTime, dur));
}

int TrackEntry::completedLoops() const {
  const SkeletonPlayer* owner = Owner();
  const auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr;
  return e ? e->completedLoops : 0;
}

// False for an entry still waiting in a queue, and false again inside its own End callbacks,
// although the handle is valid in both cases.
bool TrackEntry::IsCurrent() const {
  const SkeletonPlayer* owner = Owner();
  const auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr;
  return e && e->started && !e->ended;
}

float TrackEntry::timeScale() const {
  const SkeletonPlayer* owner = Owner();
  const auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr;
  return e ? e->timeScale : 0.0f;
}

// The value is stored as given and cleaned only when Update uses it, so a negative or non-finite
// scale holds the entry still. Successors in the queue keep their own scale.
void TrackEntry::SetTimeScale(float scale) {
  SkeletonPlayer* owner = Owner();
  if (auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr) e->timeScale = scale;
}

// Outside a callback, SetAnimation delivers Start before it returns, so a callback added to its
// handle comes after that moment. For an entry queued by AddAnimation the callback is in place in
// time. An empty callback or a stale handle is ignored, and the chain of calls can go on.
TrackEntry& TrackEntry::OnStart(TrackEntryCallback callback) {
  SkeletonPlayer* owner = Owner();
  if (auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr; e && callback)
    e->onStart.push_back(std::move(callback));
  return *this;
}

// Called once for a non-looping entry and once per finished pass for a looping one.
TrackEntry& TrackEntry::OnComplete(TrackEntryCallback callback) {
  SkeletonPlayer* owner = Owner();
  if (auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr; e && callback)
    e->onComplete.push_back(std::move(callback));
  return *this;
}

// Called when a started entry is replaced, handed over or cleared. A successor dropped from the
// queue before it started gets no End.
TrackEntry& TrackEntry::OnEnd(TrackEntryCallback callback) {
  SkeletonPlayer* owner = Owner();
  if (auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr; e && callback)
    e->onEnd.push_back(std::move(callback));
  return *this;
}

TrackEntry& TrackEntry::OnEvent(TrackEventCallback callback) {
  SkeletonPlayer* owner = Owner();
  if (auto* e = owner ? owner->Resolve(slot_, generation_) : nullptr; e && callback)
    e->onEvent.push_back(std::move(callback));
  return *this;
}

// =======================================================================================
// SkeletonPlayer: set-up
// =======================================================================================

SkeletonPlayer::~SkeletonPlayer() = default;

// Resolves the figure on first need, so a player can be used before OnCreate. Once `figureData_`
// is set this returns at once, which also stops the recursion through SetSkin below.
void SkeletonPlayer::EnsureFigure() {
  if (figureData_) return;
  if (figure.empty()) return;  // stays on the empty figure until one is named
  figureData_ = &AnimationSystem::Of(engine()).library().Figure(figure);
  // The default goes in first: if `initialSkin` is unknown, SetSkin reports it and the default
  // stays.
  skin_ = figureData_->defaultSkin;
  if (!initialSkin.empty()) SetSkin(initialSkin);
}

const FigureData& SkeletonPlayer::figureData() {
  EnsureFigure();
  return figureData_ ? *figureData_ : kNoFigure;
}

void SkeletonPlayer::SetFigure(std::string_view figureName) {
  // Must come before the figure changes, because entries point at animations of the old one.
  // Playing entries vanish without an End.
  DropEverything();
  figure = std::string(figureName);
  figureData_ = nullptr;
  // Names missing from the old figure may be reported again for the new one.
  reported_.clear();
  skin_.clear();
  EnsureFigure();
}

void SkeletonPlayer::OnCreate() {
  // OnEnable and OnDisable use `system_` without a test, so this has to run before either of them.
  system_ = &AnimationSystem::Of(engine());
  EnsureFigure();
  // Skipped once any track has been asked for, so an animation set by code before this point is
  // not replaced by the starting one.
  if (!startingAnimation.empty() && tracks_.empty()) SetAnimation(0, startingAnimation, loop);
}

void SkeletonPlayer::OnEnable() { system_->Register(*this); }

void SkeletonPlayer::OnDisable() { system_->Unregister(*this); }

// Entries are dropped silently, so no listener is called on a player that is going away.
void SkeletonPlayer::OnDestroy() {
  DropEverything();
  startListeners_.clear();
  completeListeners_.clear();
  endListeners_.clear();
  eventListeners_.clear();
}

// =======================================================================================
// Entries
// =======================================================================================

SkeletonPlayer::Entry* SkeletonPlayer::Resolve(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= entries_.size()) return nullptr;
  Entry& e = entries_[slot];
  // Both tests are needed because slots are reused. If slot 3 is freed at generation 1, its next
  // entry has generation 2, and an old handle (3, 1) finds nothing instead of controlling a
  // stranger.
  return e.live && e.generation == generation ? &e : nullptr;
}

const SkeletonPlayer::Entry* SkeletonPlayer::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= entries_.size()) return nullptr;
  const Entry& e = entries_[slot];
  return e.live && e.generation == generation ? &e : nullptr;
}

TrackEntry SkeletonPlayer::Handle(std::uint32_t slot) const {
  return TrackEntry(id(), slot, entries_[slot].generation);
}

// Takes the most recently freed slot, or grows the table. Growth moves the entries, so a reference
// into `entries_` taken before this call must not be used after it. The generation is left as
// FreeEntry set it.
std::uint32_t SkeletonPlayer::NewEntry(int track, const AnimationData& animation, bool loopFlag) {
  std::uint32_t slot;
  if (!freeEntries_.empty()) {
    slot = freeEntries_.back();
    freeEntries_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.live = true;
  e.started = false;
  e.ended = false;
  e.cutShort = false;
  e.track = track;
  e.animation = &animation;
  e.loop = loopFlag;
  e.timeScale = 1.0f;
  e.trackTime = 0;
  e.delay = 0;
  e.startAt = 0;
  e.firstAdvance = true;
  e.completedLoops = 0;
  e.next = kNoEntry;
  return slot;
}

void SkeletonPlayer::FreeEntry(std::uint32_t slot) {
  Entry& e = entries_[slot];
  if (!e.live) return;
  e.live = false;
  // Cuts off every handle and queued moment made for the old entry. Zero is skipped when the
  // counter wraps round.
  if (++e.generation == 0) e.generation = 1;
  e.animation = nullptr;
  e.next = kNoEntry;
  // clear() keeps the capacity, so a reused slot takes its listeners without allocating.
  e.onStart.clear();
  e.onComplete.clear();
  e.onEnd.clear();
  e.onEvent.clear();
  freeEntries_.push_back(slot);
}

// Frees successors that have not started, so nothing is queued for them.
void SkeletonPlayer::DropQueue(std::uint32_t first) {
  for (std::uint32_t s = first; s != kNoEntry;) {
    // Read before FreeEntry, which resets the link.
    const std::uint32_t next = entries_[s].next;
    FreeEntry(s);
    s = next;
  }
}

// Marks the entry as ended but leaves it live, so End callbacks can still query it; Deliver frees
// it afterwards. Callers must drop or take over the successors first, since the link is cleared
// here. A second call does nothing, so End is queued once.
void SkeletonPlayer::EndEntry(std::uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.ended) return;
  e.ended = true;
  // Ended from inside a delivery (a callback replaced it): the passes and events queued
  // after that moment never happened. Ended by the advance itself (a hand-over), the
  // moments queued before its end still stand.
  e.cutShort = draining_;
  e.next = kNoEntry;
  Queue(slot, Moment::End);
}

SkeletonPlayer::Track& SkeletonPlayer::TrackAt(int track) {
  PF_ASSERT(track >= 0 && track < kMaxTracks, "track index out of range; use 0..SkeletonPlayer::kMaxTracks-1");
  // Asking for track 2 on a fresh player creates tracks 0 to 2. Resizing can move the tracks, so
  // callers index `tracks_` again rather than keep a reference.
  if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
  return tracks_[static_cast<std::size_t>(track)];
}

const AnimationData* SkeletonPlayer::FindOrReport(std::string_view name, int track) {
  EnsureFigure();
  const FigureData& fig = figureData_ ? *figureData_ : kNoFigure;
  if (const AnimationData* a = fig.FindAnimation(name)) return a;
  // A controller that picks its animation every step would repeat the same line 50
  // times a second; one line per unknown name says it all.
  if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.emplace_back(name);
    std::string_view keeping = "nothing";
    if (static_cast<std::size_t>(track) < tracks_.size() &&
        tracks_[static_cast<std::size_t>(track)].current != kNoEntry)
      keeping = entries_[tracks_[static_cast<std::size_t>(track)].current].animation->name;
    Log::Error("Anim", Str("'", gameObject().name(), "': figure '", fig.name.empty() ? figure : fig.name,
                           "' has no animation '", name, "'; track ", track, " keeps '", keeping, "'"));
  }
  return nullptr;
}

// Gives the track time at which a successor without a delay should take over. An entry looping
// over 0.8 s that stands at 2.0 gives (floor(2.5) + 1) * 0.8 = 2.4, the end of the running pass. A
// non-looping entry already past its end gives its present time, so the successor starts at the
// next update.
double SkeletonPlayer::NextCompletion(const Entry& e) {
  const double dur = e.animation->duration;
  if (!e.started) return dur;
  if (e.loop && dur > 0) {
    if (e.trackTime < dur) return dur;
    return (std::floor(e.trackTime / dur) + 1) * dur;
  }
  return e.trackTime < dur ? dur : e.trackTime;
}

// =======================================================================================
// Tracks
// =======================================================================================

TrackEntry SkeletonPlayer::SetAnimation(int track, std::string_view name, bool loopFlag) {
  TrackAt(track);
  const AnimationData* anim = FindOrReport(name, track);
  // An unknown name leaves the current entry and its queue as they were and returns an empty
  // handle.
  if (!anim) return {};
  const std::uint32_t old = tracks_[static_cast<std::size_t>(track)].current;
  if (old != kNoEntry) {
    DropQueue(entries_[old].next);
    // Queued before the new entry's Start, so listeners hear the old animation end before the new
    // one begins.
    EndEntry(old);
  }
  const std::uint32_t slot = NewEntry(track, *anim, loopFlag);
  tracks_[static_cast<std::size_t>(track)].current = slot;
  entries_[slot].started = true;
  // Taken before Drain, because a callback may replace this entry at once and its slot could then
  // belong to another.
  const TrackEntry handle = Handle(slot);
  Queue(slot, Moment::Start);
  Drain();
  return handle;
}

TrackEntry SkeletonPlayer::AddAnimation(int track, std::string_view name, bool loopFlag, float delay) {
  TrackAt(track);
  const AnimationData* anim = FindOrReport(name, track);
  if (!anim) return {};
  const double d = std::isfinite(delay) ? delay : 0.0;
  const std::uint32_t current = tracks_[static_cast<std::size_t>(track)].current;
  if (current == kNoEntry) {
    const std::uint32_t slot = NewEntry(track, *anim, loopFlag);
    tracks_[static_cast<std::size_t>(track)].current = slot;
    entries_[slot].started = true;
    // With nothing to follow, the entry becomes current and its Start is delivered right away; the
    // delay only holds back its clock. A negative delay counts as 0.
    entries_[slot].delay = std::max(0.0, d);
    const TrackEntry handle = Handle(slot);
    Queue(slot, Moment::Start);
    Drain();
    return handle;
  }
  std::uint32_t last = current;
  while (entries_[last].next != kNoEntry) last = entries_[last].next;
  const std::uint32_t slot = NewEntry(track, *anim, loopFlag);
  // Bound only after NewEntry, which may have moved the table.
  const Entry& previous = entries_[last];
  // A positive delay counts from the previous entry's start; zero or less is added to its next
  // completion. Behind a 0.8 s animation still in its first pass, a delay of 0.5 starts at 0.5, 0
  // at 0.8 and -0.2 at 0.6. The time is fixed here and is on the previous entry's clock, so that
  // entry's time scale also stretches the wait.
  entries_[slot].startAt = d > 0 ? d : std::max(0.0, NextCompletion(previous) + d);
  entries_[last].next = slot;
  return Handle(slot);
}

void SkeletonPlayer::SetMainAnimation(std::string_view name) {
  if (!tracks_.empty()) {
    const std::uint32_t current = tracks_[0].current;
    // Naming the animation that is already current does not restart it, even if it has finished,
    // so this can be called every step.
    if (current != kNoEntry && entries_[current].animation->name == name) return;
  }
  SetAnimation(0, name, loop);
}

std::string_view SkeletonPlayer::animationName() const {
  if (tracks_.empty() || tracks_[0].current == kNoEntry) return {};
  return entries_[tracks_[0].current].animation->name;
}

TrackEntry SkeletonPlayer::GetCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return {};
  const std::uint32_t current = tracks_[static_cast<std::size_t>(track)].current;
  return current == kNoEntry ? TrackEntry() : Handle(current);
}

void SkeletonPlayer::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<std::size_t>(track)];
  if (t.current == kNoEntry) return;
  const std::uint32_t slot = t.current;
  // Emptied before Drain, so an End callback sees a free track and can start something on it.
  t.current = kNoEntry;
  DropQueue(entries_[slot].next);
  EndEntry(slot);
  Drain();
}

void SkeletonPlayer::ClearTracks() {
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    const std::uint32_t slot = tracks_[i].current;
    if (slot == kNoEntry) continue;
    tracks_[i].current = kNoEntry;
    DropQueue(entries_[slot].next);
    EndEntry(slot);
  }
  // Callbacks run only after every track is empty, so none of them sees a half-cleared player.
  Drain();
}

// Frees entries and discards waiting moments without telling listeners, unlike ClearTracks.
// Raising the generations also makes outstanding handles stale.
void SkeletonPlayer::DropEverything() {
  for (std::uint32_t s = 0; s < entries_.size(); ++s) FreeEntry(s);
  for (Track& t : tracks_) t.current = kNoEntry;
  moments_.clear();
}

// =======================================================================================
// Skin and pose
// =======================================================================================

bool SkeletonPlayer::SetSkin(std::string_view name) {
  EnsureFigure();
  const FigureData& fig = figureData_ ? *figureData_ : kNoFigure;
  if (!fig.HasSkin(name)) {
    Log::Error("Anim", Str("'", gameObject().name(), "': figure '", fig.name.empty() ? figure : fig.name,
                           "' has no skin '", name, "'; keeping '", skin_, "'"));
    return false;
  }
  skin_ = std::string(name);
  return true;
}

SkeletonPose SkeletonPlayer::Pose(int track) const {
  SkeletonPose pose;
  // Being const, this cannot resolve the figure, so until that has happened it passes on the name
  // as it was set.
  pose.figure = figureData_ ? std::string_view(figureData_->name) : std::string_view(figure);
  pose.flipX = flipX;
  pose.skin = skin_;
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return pose;
  const std::uint32_t slot = tracks_[static_cast<std::size_t>(track)].current;
  if (slot == kNoEntry) return pose;
  const Entry& e = entries_[slot];
  const double dur = e.animation->duration;
  pose.animation = e.animation->name;
  pose.duration = e.animation->duration;
  pose.loop = e.loop;
  if (dur > 0) pose.time = static_cast<float>(e.loop ? std::fmod(e.trackTime, dur) : std::min(e.trackTime, dur));
  return pose;
}

// =======================================================================================
// Listeners
// =======================================================================================

SkeletonPlayer::ListenerId SkeletonPlayer::AddStartListener(TrackEntryCallback callback) {
  // One counter numbers the listeners of all four lists, which lets RemoveListener search them
  // with nothing but the id.
  startListeners_.push_back({nextListener_, std::move(callback)});
  return nextListener_++;
}

SkeletonPlayer::ListenerId SkeletonPlayer::AddCompleteListener(TrackEntryCallback callback) {
  completeListeners_.push_back({nextListener_, std::move(callback)});
  return nextListener_++;
}

SkeletonPlayer::ListenerId SkeletonPlayer::AddEndListener(TrackEntryCallback callback) {
  endListeners_.push_back({nextListener_, std::move(callback)});
  return nextListener_++;
}

SkeletonPlayer::ListenerId SkeletonPlayer::AddEventListener(TrackEventCallback callback) {
  eventListeners_.push_back({nextListener_, std::move(callback)});
  return nextListener_++;
}

void SkeletonPlayer::RemoveListener(ListenerId id) {
  // Emptied rather than erased: a delivery may be walking the list right now.
  for (auto& l : startListeners_)
    if (l.id == id) l.callback = nullptr;
  for (auto& l : completeListeners_)
    if (l.id == id) l.callback = nullptr;
  for (auto& l : endListeners_)
    if (l.id == id) l.callback = nullptr;
  for (auto& l : eventListeners_)
    if (l.id == id) l.callback = nullptr;
}

// =======================================================================================
// Advancing and delivering
// =======================================================================================

void SkeletonPlayer::Update(float deltaTime) {
  // Even a step of 0 goes through the tracks: an entry's first advance still fires its events at
  // time 0.
  const double delta = Sanitised(deltaTime) * Sanitised(timeScale);
  for (std::size_t t = 0; t < tracks_.size(); ++t) {
    std::uint32_t slot = tracks_[t].current;
    if (slot == kNoEntry) continue;
    double base = delta;  // skeleton seconds; each entry runs them at its own scale
    if (entries_[slot].delay > 0) {
      entries_[slot].delay -= base;
      if (entries_[slot].delay > 0) continue;
      // The part of the frame beyond the delay goes to the animation: with 0.05 s still to wait
      // and a step of 0.08, it advances by 0.03.
      base = -entries_[slot].delay;
      entries_[slot].delay = 0;
    }
    // Hand over to queued successors whose start falls inside this frame, each taking
    // the time left over, so a chain plays the same at any frame rate.
    for (int handovers = 0; handovers <= kMaxHandoversPerUpdate; ++handovers) {
      // The reference stays good through this pass, because AdvanceTo and Queue add moments but no
      // entries, and callbacks wait for Drain.
      const Entry& e = entries_[slot];
      const double scale = Sanitised(e.timeScale);
      const double d = base * scale;
      const std::uint32_t next = e.next;
      if (next == kNoEntry || e.trackTime + d < entries_[next].startAt) {
        AdvanceTo(slot, e.trackTime + d);
        break;
      }
      // To the hand-over time exactly: a completion there must not be lost to rounding.
      const double handover = std::max(e.trackTime, entries_[next].startAt);
      const double until = handover - e.trackTime;
      AdvanceTo(slot, handover);
      // Converts the time used back into skeleton seconds. At scale 2 with 0.1 s to spend,
      // reaching a hand-over 0.12 ahead uses 0.06 and leaves 0.04 for the successor. At scale 0 a
      // hand-over happens only if it is already due, so nothing is used.
      if (scale > 0) base = std::max(0.0, base - until / scale);
      EndEntry(slot);
      tracks_[t].current = next;
      entries_[next].started = true;
      Queue(next, Moment::Start);
      slot = next;
    }
  }
  Drain();
}

// Moves one entry's clock forward to `now` and queues the events and completions it
// passes. An event at track time T fires when prev < T <= now (prev <= T on the entry's
// first advance, so events at 0 fire); a pass completes at each multiple of the length.
void SkeletonPlayer::AdvanceTo(std::uint32_t slot, double now) {
  Entry& e = entries_[slot];
  const double prev = e.trackTime;
  const bool first = e.firstAdvance;
  // A step of no length is let through only the first time. Later ones return here, so a looping
  // animation of no length does not complete while time stands still.
  if (!first && now <= prev) return;
  e.trackTime = now;
  e.firstAdvance = false;
  // Leaving out the lower bound keeps a moment from firing twice: an event at 0.2 fires in the
  // step from 0.1 to 0.2 and not in the one from 0.2 to 0.3.
  auto inRange = [&](double t) { return (first ? t >= prev : t > prev) && t <= now; };

  const AnimationData& anim = *e.animation;
  const double dur = anim.duration;
  if (!e.loop) {
    for (const AnimationEvent& ev : anim.events)
      if (inRange(ev.time)) Queue(slot, Moment::Event, &ev);
    // Checked after the events, so one placed at the very end is delivered before Complete. An
    // animation of no length completes on its first advance.
    if (entries_[slot].completedLoops == 0 && inRange(dur)) {
      entries_[slot].completedLoops = 1;
      Queue(slot, Moment::Complete);
    }
    return;
  }
  if (dur <= 0) {
    // A looping animation of no length completes once per advance.
    if (first)
      for (const AnimationEvent& ev : anim.events) Queue(slot, Moment::Event, &ev);
    ++entries_[slot].completedLoops;
    Queue(slot, Moment::Complete);
    return;
  }
  // Every pass the step touches is visited. With a length of 0.8, a step from 0.7 to 1.7 covers
  // passes 0 to 2: it completes at 0.8 and 1.6, and an event at 0.2 fires once, at 1.0.
  const long firstPass = static_cast<long>(std::floor(prev / dur));
  const long lastPass = std::min(static_cast<long>(std::floor(now / dur)), firstPass + kMaxPassesPerAdvance);
  for (long k = firstPass; k <= lastPass; ++k) {
    const double base = static_cast<double>(k) * dur;
    for (const AnimationEvent& ev : anim.events)
      if (inRange(base + ev.time)) Queue(slot, Moment::Event, &ev);
    if (inRange(base + dur)) {
      ++entries_[slot].completedLoops;
      Queue(slot, Moment::Complete);
    }
  }
}

void SkeletonPlayer::Queue(std::uint32_t slot, Moment moment, const AnimationEvent* event) {
  // The generation goes along so that a moment whose entry is freed before delivery is recognised
  // and skipped.
  moments_.push_back({slot, entries_[slot].generation, moment, event});
}

void SkeletonPlayer::Drain() {
  // A call from inside a callback returns here and leaves its moments to the walk already running,
  // so deliveries never nest.
  if (draining_) return;
  draining_ = true;
  // Deliveries may queue more moments (a callback that sets an animation); they are
  // delivered in this same walk, after the ones already waiting.
  for (std::size_t i = 0; i < moments_.size(); ++i) {
    // Copied because a callback may queue more moments and so move the vector's contents.
    const QueuedMoment m = moments_[i];
    Deliver(m);
  }
  moments_.clear();
  draining_ = false;
  // Removed listeners can be erased now that no delivery is walking the lists.
  const auto emptied = [](const auto& l) { return !l.callback; };
  std::erase_if(startListeners_, emptied);
  std::erase_if(completeListeners_, emptied);
  std::erase_if(endListeners_, emptied);
  std::erase_if(eventListeners_, emptied);
}

void SkeletonPlayer::Deliver(const QueuedMoment& m) {
  const Entry* e = Resolve(m.slot, m.generation);
  // If a callback for an event at 0.2 sets another animation, a Complete queued for the old entry
  // in the same frame is skipped, but its End is still delivered.
  if (!e || (e->cutShort && m.moment != Moment::End)) return;
  const TrackEntry handle(id(), m.slot, m.generation);

  // Callbacks are copied before they run: a callback may subscribe more, or start
  // animations that grow the entry table, either of which moves the stored ones.
  const auto runEntry = [&](auto member) {
    for (std::size_t i = 0;; ++i) {
      // Looked up again each round, since the last callback may have moved the table or freed this
      // entry.
      Entry* cur = Resolve(m.slot, m.generation);
      if (!cur || i >= (cur->*member).size()) break;
      auto fn = (cur->*member)[i];
      if constexpr (std::is_same_v<decltype(fn), TrackEventCallback>) fn(handle, *m.event);
      else fn(handle);
    }
  };
  const auto runShared = [&](auto& list) {
    // The size is read each round, so a listener added during a delivery to the same list hears
    // this moment too.
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto fn = list[i].callback;
      if (!fn) continue;
      if constexpr (std::is_same_v<decltype(fn), TrackEventCallback>) fn(handle, *m.event);
      else fn(handle);
    }
  };

  switch (m.moment) {
    case Moment::Start:
      runEntry(&Entry::onStart);
      runShared(startListeners_);
      break;
    case Moment::Complete:
      runEntry(&Entry::onComplete);
      runShared(completeListeners_);
      break;
    case Moment::Event:
      runEntry(&Entry::onEvent);
      runShared(eventListeners_);
      break;
    case Moment::End:
      runEntry(&Entry::onEnd);
      runShared(endListeners_);
      // Freed only after the last End callback, and only if no callback has already dropped it,
      // for example by changing the figure.
      if (Resolve(m.slot, m.generation)) FreeEntry(m.slot);
      break;
  }
}

// The data keys "animation" and "skin" fill `startingAnimation` and `initialSkin`. The first is
// used in OnCreate and the second whenever a figure is resolved, so writing them later does not
// change what is playing or worn.
PF_REGISTER_COMPONENT(SkeletonPlayer) {
  return Describe<SkeletonPlayer>("SkeletonPlayer")
      .Field("figure", &SkeletonPlayer::figure)
      .Field("animation", &SkeletonPlayer::startingAnimation)
      .Field("loop", &SkeletonPlayer::loop)
      .Field("skin", &SkeletonPlayer::initialSkin)
      .Field("timeScale", &SkeletonPlayer::timeScale)
      .Field("flipX", &SkeletonPlayer::flipX)
      .Field("unscaledTime", &SkeletonPlayer::unscaledTime)
      .Operation("ClearTracks", &SkeletonPlayer::ClearTracks)
      .Operation("SetToSetupPose", &SkeletonPlayer::SetToSetupPose);
}

}  // namespace pf
