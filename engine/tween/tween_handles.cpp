// What a tween handle can ask of the manager (pause, goto, kill, callbacks, settings)
// and the operations by target (kill, complete, pause every tween of an object).
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "engine/tween/tween_slots.h"

namespace pf {

using namespace tween_detail;

// ---------------------------------------------------------------------------------------
// 8. Handle operations
// ---------------------------------------------------------------------------------------

float TweenManager::Ask(TweenId id, Query query, bool flag) {
  // Even a query can change state: Find marks the tween dead when its target is gone, and the
  // answer is then 0, as for a stale id.
  const std::uint32_t i = Find(id);
  if (i == kNone) return 0.0f;
  const Slot& s = Hot(i);
  // Until a speed-based tween starts, s.duration still holds the speed it was given, which must
  // not be reported as a length.
  const bool lengthKnown = s.started || !s.speedBased;
  switch (query) {
    case Query::Active: return 1.0f;
    case Query::Playing: return s.playing && !s.complete ? 1.0f : 0.0f;
    case Query::Complete: return s.complete ? 1.0f : 0.0f;
    case Query::Elapsed: {
      // elapsed counts from the start of the delay. With elapsed 3.0, delay 0.5 and duration 2,
      // play is 2.5; that is the answer with flag, and without it 2.5 - 1 * 2 = 0.5.
      const double play = std::max(0.0, s.elapsed - s.delay);
      // A zero duration leaves here too, before the division below.
      if (flag || s.duration <= 0) return static_cast<float>(play);
      // After 3 loops of 2 seconds play is 6, which the wrap below would turn into 0 instead of 2.
      if (s.complete) return s.duration;
      return static_cast<float>(play - std::floor(play / s.duration) * s.duration);
    }
    case Query::Duration:
      if (!lengthKnown) return 0.0f;
      if (!flag) return s.duration;
      return s.loops < 0 ? std::numeric_limits<float>::infinity() : s.duration * static_cast<float>(s.loops);
    case Query::CompletedLoops: return static_cast<float>(s.completedLoops);
  }
  return 0.0f;
}

void TweenManager::Run(TweenId id, Command command, bool flag) {
  const std::uint32_t i = Find(id);
  if (i == kNone) return;
  Slot& s = Hot(i);
  // Kill comes before the parent test because a held tween may still be taken out of its sequence,
  // while the other commands are refused there.
  if (command == Command::Kill) {
    KillSlot(i, flag);
    return;
  }
  if (s.parent != kNone) return;  // its sequence drives it
  switch (command) {
    case Command::Complete:
      // Endless loops have no end to jump to. Otherwise the goal includes the delay: 0.5 plus 3
      // loops of 2 seconds is 6.5.
      if (s.loops >= 0 && !s.complete) Goto(i, FullDuration(s));
      break;
    case Command::Pause: s.playing = false; break;
    case Command::Play: s.playing = true; break;
    case Command::Restart:
    case Command::Rewind:
      // Time 0 lies before the delay, so Restart waits it out again. The two commands differ only
      // in whether the tween plays afterwards.
      GotoBack(i, 0.0, false);
      s.completedLoops = 0;
      s.loopFresh = true;
      s.playing = command == Command::Restart;
      break;
    case Command::Kill: break;
  }
}

void TweenManager::SetOption(TweenId id, Option option, float value, bool flag) {
  const std::uint32_t i = Find(id);
  if (i == kNone) return;
  Slot& s = Hot(i);
  switch (option) {
    case Option::Delay:
      // elapsed includes the delay, so changing it after the start would shift the point the tween
      // has reached.
      if (!s.started) s.delay = SafeSeconds(value, "delay");
      break;
    case Option::Snapping: s.snapping = flag; break;
    case Option::Relative:
      if (!s.started) s.relative = flag;
      break;
    case Option::SpeedBased:
      PF_ASSERT(!flag || (s.kind != Kind::Shake && s.kind != Kind::Sequence),
                "shakes and sequences have no distance to cover; give them a duration instead");
      PF_ASSERT(!flag || s.parent == kNone,
                "a sequence needs the lengths of its tweens when they are placed; give this one a duration");
      if (!s.started) s.speedBased = flag;
      break;
    case Option::Unscaled: s.unscaled = flag; break;
    case Option::AutoKill: s.autoKill = flag; break;
  }
}

void TweenManager::SetEase(TweenId id, Ease ease) {
  if (const std::uint32_t i = Find(id); i != kNone) Hot(i).ease = ease;
}

void TweenManager::SetLoops(TweenId id, int loops, LoopType type) {
  const std::uint32_t i = Find(id);
  if (i == kNone) return;
  Slot& s = Hot(i);
  // -5 becomes -1 and 0 becomes 1, so FullDuration can multiply by whatever is not negative.
  s.loops = loops < 0 ? -1 : std::max(1, loops);
  if (s.loops < 0 && s.parent != kNone) {
    Log::Warning("Tween", "a tween inside a sequence cannot loop forever; it plays once there");
    s.loops = 1;
  }
  s.loopType = type;
  // Paths, shakes and sequences have no change to add up: they loop from the start.
  if (type == LoopType::Incremental && (s.kind == Kind::Path || s.kind == Kind::Shake || s.kind == Kind::Sequence))
    s.loopType = LoopType::Restart;
}

void TweenManager::SetTarget(TweenId id, const Object& target) {
  const std::uint32_t i = Find(id);
  if (i == kNone) return;
  Slot& s = Hot(i);
  // This happens on the first call only: a tween made for A, then tied to B and then to C, ends
  // with subject A and target C, and B no longer matters to it.
  if (s.subject.IsNull()) {  // keep what it was made for alive-checked too
    s.subject = s.target;
    s.subjectKind = s.targetKind;
  }
  s.target = target.id();
  s.targetKind = KindOf(&target);
}

void TweenManager::SetFrom(TweenId id, const float* from, int count) {
  const std::uint32_t i = Find(id);
  if (i == kNone) return;
  Slot& s = Hot(i);
  PF_ASSERT(s.kind == Kind::Transform || s.kind == Kind::Float || s.kind == Kind::Vector || s.kind == Kind::Color ||
                s.kind == Kind::Alpha,
            "From() is for tweens of one value; a value tween already names where it runs from");
  PF_ASSERT(!s.started, "call From() where the tween is made, before it starts");
  PF_ASSERT(count == 0 || count == 1 || count == s.components || (count == 2 && s.components == 1) ||
                (count == 4 && s.kind == Kind::Alpha),
            "From() was given a value of another kind than the tween's (a colour for a position?)");
  // Read before the Write below, because the value the target has now becomes the end.
  const Values current = Read(i);
  Values v = s.end;
  if (count == 1) {
    for (int c = 0; c < s.components; ++c) v.v[c] = from[0];
  } else if (count == 4 && s.kind == Kind::Alpha) {
    v.v[0] = from[3];
  } else if (count > 0) {
    for (int c = 0; c < s.components; ++c) v.v[c] = from[c];
  }
  // A rejected value leaves the tween untouched, so it runs to its original end as if From had not
  // been called.
  if (!CheckEnd(v.v, s.components)) return;
  if (s.relative)
    for (int c = 0; c < s.components; ++c) v.v[c] += current.v[c];
  // With the target at 5, From(2) gives start 2 and end 5; with SetRelative first, start is 2 + 5
  // = 7. The start is written at once, without waiting for the delay.
  s.start = v;
  s.end = current;
  s.fromApplied = true;
  Write(i, v);
}

void TweenManager::SetCallback(TweenId id, Callback which, std::function<void()> fn) {
  const std::uint32_t i = Find(id);
  if (i == kNone) return;
  Slot& s = Hot(i);
  const std::uint8_t bit = Bit(int(which));
  // The bit mirrors whether the cold slot holds a function, so an empty fn has to clear it.
  if (fn) s.callbacks |= bit;
  else s.callbacks &= static_cast<std::uint8_t>(~bit);
  CallbackOf(Cold(i), int(which)) = std::move(fn);
}

void TweenManager::Add(TweenId sequence, Place place, float seconds, TweenId child, std::function<void()> fn) {
  const std::uint32_t q = Find(sequence);
  if (q == kNone) return;
  Slot& s = Hot(q);
  Extras& x = Cold(q);
  PF_ASSERT(s.kind == Kind::Sequence, "only a sequence takes tweens");
  PF_ASSERT(!s.started, "a sequence's timeline is fixed once it has started; fill it in the frame it is made");
  PF_ASSERT(s.parent == kNone, "fill a sequence before placing it in another one");
  seconds = SafeSeconds(seconds, "time in a sequence");
  const auto insert = [&x](const Extras::Entry& entry) {
    // upper_bound places an entry behind those with an equal time, so things due at the same
    // moment keep the order they were added in.
    const auto at = std::upper_bound(x.entries.begin(), x.entries.end(), entry.time,
                                     [](float t, const Extras::Entry& e) { return t < e.time; });
    x.entries.insert(at, entry);
  };
  // Moves the entries and the end but not lastInsert; both users set that to 0 afterwards.
  const auto shift = [&](float by) {
    for (Extras::Entry& e : x.entries) e.time += by;
    s.duration += by;
  };

  switch (place) {
    case Place::AppendInterval:
      // A Join after an interval therefore starts together with the interval, not after it.
      s.lastInsert = s.duration;
      s.duration += seconds;
      return;
    case Place::PrependInterval:
      shift(seconds);
      s.lastInsert = 0;
      return;
    case Place::AppendCallback:
    case Place::InsertCallback: {
      if (!fn) return;
      const float time = place == Place::AppendCallback ? s.duration : seconds;
      x.calls.push_back(std::move(fn));
      insert({time, kNone, 0, static_cast<std::uint32_t>(x.calls.size() - 1)});
      // A callback past the end lengthens the timeline: placed at 1.5 on a timeline of 1.0, it
      // makes the next Append start at 1.5.
      s.duration = std::max(s.duration, time);
      s.lastInsert = time;
      return;
    }
    default: break;
  }

  const std::uint32_t c = Find(child);
  if (c == kNone) return;
  Slot& t = Hot(c);
  PF_ASSERT(c != q && t.parent == kNone, "a tween can be placed in one sequence, once");
  PF_ASSERT(!t.started && t.elapsed == 0,
            "place tweens in a sequence in the frame they are made, before they start moving");
  PF_ASSERT(!t.speedBased, "a sequence needs the lengths of its tweens when they are placed; give this one a duration");
  // Must be settled before FullDuration, which would return kForever for endless loops.
  if (t.loops < 0) {
    Log::Warning("Tween", "a tween inside a sequence cannot loop forever; it plays once there");
    t.loops = 1;
  }
  // A delay of 0.2 with 2 loops of 0.5 takes up 1.2 seconds of the timeline.
  const float full = static_cast<float>(FullDuration(t));
  float time = 0;
  switch (place) {
    case Place::Append: time = s.duration; break;
    case Place::Join: time = s.lastInsert; break;
    case Place::Insert: time = seconds; break;
    case Place::Prepend: shift(full); break;
    default: break;
  }
  // Setting the parent makes Tick and Sweep drop the tween from the top-level list, and makes Run
  // refuse every command on it but Kill.
  t.parent = q;
  // Clears a pause made before placing, which Run would no longer let Play undo.
  t.playing = true;
  // The generation is kept with the index so that a later user of the same slot is not mistaken
  // for this child.
  insert({time, c, t.generation, kNone});
  // Appending 0.5 seconds at 0.7 moves the end to 1.2, while inserting 0.3 seconds at 0.2 leaves
  // it at 0.7.
  s.duration = std::max(s.duration, time + full);
  s.lastInsert = time;
}

// ---------------------------------------------------------------------------------------
// 9. By target
// ---------------------------------------------------------------------------------------

void TweenManager::Collect(ObjectId target, std::uint32_t index) {
  const Slot& s = Hot(index);
  if (!s.alive) return;
  // One push even if target and subject both match. A sequence goes in ahead of its children, so
  // killing it first makes Find skip them later.
  if (s.target == target || (!s.subject.IsNull() && s.subject == target)) scratch_.push_back({index, s.generation});
  if (s.kind != Kind::Sequence) return;
  for (const Extras::Entry& e : Cold(index).entries)
    if (e.child != kNone && Hot(e.child).generation == e.generation) Collect(target, e.child);
}

// Gathers the matches first (nested calls from callbacks stack theirs above ours), then
// acts on each one that is still alive when its turn comes.
template <typename Fn>
int TweenManager::ForTweensOf(const Object& target, Fn&& fn) {
  // Our matches start at base. If a callback starts another search while we hold entries 0 to 2,
  // it works from 3 upwards and shrinks the list back to 3.
  const std::size_t base = scratch_.size();
  for (std::size_t n = 0; n < active_.size(); ++n) {
    const std::uint32_t i = active_[n];
    // A child may still be listed here until the next walk; it is reached through its sequence
    // instead, so it is not collected twice.
    if (Hot(i).generation != 0 && Hot(i).parent == kNone) Collect(target.id(), i);
  }
  const std::size_t end = scratch_.size();
  int count = 0;
  for (std::size_t n = base; n < end; ++n) {
    // Looked up again because an earlier fn may have killed this tween or caused its target to go.
    const std::uint32_t i = Find(scratch_[n]);
    if (i == kNone) continue;
    fn(i);
    ++count;
  }
  scratch_.resize(base);
  return count;
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
  return ForTweensOf(target, [&](std::uint32_t i) { KillSlot(i, complete); });
}

int TweenManager::CompleteTweensOf(const Object& target) {
  // The result counts live matches visited, including those for which Run does nothing, such as
  // endless loops.
  return ForTweensOf(target, [&](std::uint32_t i) { Run({i, Hot(i).generation}, Command::Complete, false); });
}

bool TweenManager::IsTweening(const Object& target) {
  bool playing = false;
  ForTweensOf(target, [&](std::uint32_t i) {
    const Slot& s = Hot(i);
    // Paused and completed tweens match as well, so the count ForTweensOf returns would not answer
    // the question.
    if (s.playing && !s.complete) playing = true;
  });
  return playing;
}

void TweenManager::KillAll(bool complete) {
  const std::size_t base = scratch_.size();
  for (std::size_t n = 0; n < active_.size(); ++n) {
    const std::uint32_t i = active_[n];
    // Children are left out because they die with their sequence. Listing the ids before killing
    // also means that tweens made by the callbacks survive.
    if (Hot(i).alive && Hot(i).parent == kNone) scratch_.push_back({i, Hot(i).generation});
  }
  const std::size_t end = scratch_.size();
  for (std::size_t n = base; n < end; ++n)
    if (const std::uint32_t i = Find(scratch_[n]); i != kNone) KillSlot(i, complete);
  scratch_.resize(base);
}

}  // namespace pf
