// Playing tweens: going to a time, start values, applying eased values to targets,
// sequences, and reading and writing targets, paths and shakes.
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
// 6. Playing: goto, startup, apply, sequences
// ---------------------------------------------------------------------------------------

// Moves a tween forward to `elapsed` (delay included), firing its callbacks. Any
// callback may kill, complete or restart the tween; the version check notices and
// leaves the rest to whoever moved it.
void TweenManager::Goto(std::uint32_t index, double elapsed) {
  Slot& s = Hot(index);
  const std::uint32_t generation = s.generation;
  const std::uint32_t version = ++s.version;
  const auto mine = [&] { return s.alive && s.generation == generation && s.version == version; };

  double full = FullDuration(s);
  s.elapsed = std::clamp(elapsed, 0.0, full);
  if (!s.started) {
    if (s.elapsed < s.delay) return;
    Startup(index);
    if (!mine()) return;
    full = FullDuration(s);  // a speed-based tween knows its length only now
    s.elapsed = std::min(s.elapsed, full);
  }

  const bool finished = s.loops >= 0 && s.elapsed >= full;
  const double play = std::max(0.0, s.elapsed - s.delay);
  int steps;  // loop ends passed so far
  if (finished) steps = s.loops;
  else if (s.duration > 0) steps = static_cast<int>(std::min(std::floor(play / s.duration), double{INT_MAX - 1}));
  else steps = s.completedLoops + 1;  // endless loops of no length: one loop per frame

  // Loop ends passed on the way (not the last one of a finishing tween, handled below).
  const int passed = finished ? s.loops - 1 : steps;
  if (s.completedLoops < passed && s.kind != Kind::Sequence && !(s.callbacks & Bit(int(Callback::StepComplete))))
    s.completedLoops = passed;  // nobody to tell and nothing nested: skip straight there
  while (s.completedLoops < passed) {
    Apply(index, s.completedLoops, s.duration, true);
    if (!mine()) return;
    ++s.completedLoops;
    Fire(index, Callback::StepComplete);
    if (!mine()) return;
    if (s.kind == Kind::Sequence && s.loopType != LoopType::Yoyo) {
      Drive(index, 0.0f, false);  // the next loop starts from the sequence's start values
      if (!mine()) return;
      s.loopFresh = true;
    }
  }

  if (finished) Apply(index, s.loops - 1, s.duration, true);
  else Apply(index, steps, play - steps * static_cast<double>(s.duration), true);
  if (!mine()) return;
  Fire(index, Callback::Update);
  if (!mine()) return;
  if (finished && !s.complete) {
    s.complete = true;
    s.completedLoops = s.loops;
    Fire(index, Callback::StepComplete);
    if (!mine()) return;
    Fire(index, Callback::Complete);
    if (!mine()) return;
    if (s.autoKill && s.parent == kNone) KillSlot(index, false);
  }
}

// Moves a tween back to `elapsed` without its own callbacks (sequences going backwards
// in a yoyo loop still fire the callbacks they pass when `callbacks` is set).
void TweenManager::GotoBack(std::uint32_t index, double elapsed, bool callbacks) {
  Slot& s = Hot(index);
  ++s.version;
  s.elapsed = std::max(0.0, elapsed);
  s.complete = false;
  if (!s.started) return;
  const double play = std::max(0.0, s.elapsed - s.delay);
  int loop = 0;
  double position = 0;
  if (s.duration > 0) {
    loop = static_cast<int>(std::min(std::floor(play / s.duration), double{INT_MAX - 1}));
    if (s.loops >= 0) loop = std::min(loop, s.loops - 1);
    position = play - loop * static_cast<double>(s.duration);
  }
  s.completedLoops = loop;
  Apply(index, loop, position, callbacks);
}

void TweenManager::Startup(std::uint32_t index) {
  Slot& s = Hot(index);
  s.started = true;
  s.loopFresh = true;
  switch (s.kind) {
    case Kind::Sequence: {
      // Options changed on a placed tween after it was placed still count here.
      for (const Extras::Entry& e : Cold(index).entries)
        if (e.child != kNone && Hot(e.child).generation == e.generation)
          s.duration = std::max(s.duration, static_cast<float>(e.time + FullDuration(Hot(e.child))));
      break;
    }
    case Kind::Path: BuildPath(index); break;
    case Kind::Shake: BuildShake(index); break;
    case Kind::Value:
      if (s.relative) s.end.v[0] += s.start.v[0];
      break;
    default:
      if (!s.fromApplied) {
        s.start = Read(index);
        if (s.relative)
          for (int c = 0; c < s.components; ++c) s.end.v[c] += s.start.v[c];
      }
      break;
  }
  for (int c = 0; c < 4; ++c) s.change.v[c] = s.end.v[c] - s.start.v[c];
  // The turn goes the short way, but the tween still lands on the angle it was given.
  if (s.kind == Kind::Transform && IsRotation(s.property) && s.rotateMode == RotateMode::Shortest)
    s.change.v[0] = ShortestDelta(s.change.v[0]);

  if (s.speedBased) {
    float distance = 0;
    if (s.kind == Kind::Path) {
      distance = Cold(index).lengths.back();
    } else {
      for (int c = 0; c < s.components; ++c) distance += s.change.v[c] * s.change.v[c];
      distance = std::sqrt(distance);
    }
    const float speed = s.duration;
    s.duration = speed > 0 ? distance / speed : 0.0f;
  }
  Fire(index, Callback::Start);
}

// Puts the tween at `position` seconds into loop number `loop`.
void TweenManager::Apply(std::uint32_t index, int loop, double position, bool callbacks) {
  Slot& s = Hot(index);
  double t = s.duration > 0 ? std::clamp(position / s.duration, 0.0, 1.0) : 1.0;
  if (s.loopType == LoopType::Yoyo && (loop & 1)) t = 1.0 - t;
  const float e = EaseValue(s.ease, static_cast<float>(t));
  if (s.kind == Kind::Sequence) {
    Drive(index, e * s.duration, callbacks);
    return;
  }
  Values v;
  if (s.kind == Kind::Path) {
    const Extras& x = Cold(index);
    const float total = x.lengths.back();
    Vec2 p = x.points.back();
    if (e < 1.0f && total > 0.0f) {
      const float d = e * total;
      const auto it = std::lower_bound(x.lengths.begin() + 1, x.lengths.end(), d);
      const std::size_t k = static_cast<std::size_t>(it - x.lengths.begin());
      if (k < x.lengths.size()) {
        const float span = x.lengths[k] - x.lengths[k - 1];
        p = Vec2::Lerp(x.points[k - 1], x.points[k], span > 0 ? (d - x.lengths[k - 1]) / span : 1.0f);
      }
    }
    v.v[0] = p.x;
    v.v[1] = p.y;
  } else if (s.kind == Kind::Shake) {
    const Extras& x = Cold(index);
    const int segments = static_cast<int>(x.points.size()) - 1;
    const float f = e * segments;
    const int k = std::clamp(static_cast<int>(f), 0, segments - 1);
    const Vec2 offset = Vec2::Lerp(x.points[k], x.points[k + 1], f - k);
    v.v[0] = s.start.v[0] + offset.x;
    v.v[1] = s.start.v[1] + offset.y;
  } else if (e == 1.0f && (s.loopType != LoopType::Incremental || loop == 0)) {
    v = s.end;  // exactly, not start + change rounded
  } else {
    const float k = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    for (int c = 0; c < s.components; ++c) v.v[c] = s.start.v[c] + s.change.v[c] * (k + e);
  }
  Write(index, v);
}

// Brings a sequence's timeline to `position`: forwards, everything from the last
// position up to it in time order; backwards, in reverse order. Tweens it holds start
// when the timeline first reaches them, so each starts from where the one before left.
void TweenManager::Drive(std::uint32_t index, float position, bool callbacks) {
  Slot& s = Hot(index);
  const std::uint32_t generation = s.generation;
  const std::uint32_t version = s.version;
  const auto mine = [&] { return s.alive && s.generation == generation && s.version == version; };
  Extras& x = Cold(index);
  const float previous = s.seqPosition;
  const bool fresh = s.loopFresh;
  s.seqPosition = position;
  s.loopFresh = false;
  const std::size_t count = x.entries.size();  // fixed once the sequence has started

  if (position >= previous) {
    for (std::size_t n = 0; n < count; ++n) {
      const Extras::Entry e = x.entries[n];
      if (e.time > position) break;
      if (e.child == kNone) {
        if (callbacks && (fresh || e.time > previous)) {
          FireEntry(index, e.call);
          if (!mine()) return;
        }
        continue;
      }
      Slot& c = Hot(e.child);
      if (!c.alive || c.generation != e.generation) continue;
      if (!TargetAlive(c)) {
        MarkDead(e.child);
        continue;
      }
      const double full = FullDuration(c);
      const double local = std::min(static_cast<double>(position) - e.time, full);
      if (c.complete || (c.started && c.elapsed == local && local < full)) continue;
      Goto(e.child, local);
      if (!mine()) return;
    }
  } else {
    for (std::size_t n = count; n-- > 0;) {
      const Extras::Entry e = x.entries[n];
      if (e.child == kNone) {
        if (callbacks && e.time >= position && e.time < previous) {
          FireEntry(index, e.call);
          if (!mine()) return;
        }
        continue;
      }
      Slot& c = Hot(e.child);
      if (!c.alive || c.generation != e.generation || !c.started) continue;
      if (!TargetAlive(c)) {
        MarkDead(e.child);
        continue;
      }
      const double local = std::clamp(static_cast<double>(position) - e.time, 0.0, FullDuration(c));
      if (local == c.elapsed && !c.complete) continue;
      GotoBack(e.child, local, callbacks);
      if (!mine()) return;
    }
  }
}

// Callbacks run from a local copy so that they may replace themselves or kill their
// tween while they run; the slot is not freed before the frame walk ends.
void TweenManager::Fire(std::uint32_t index, Callback which) {
  Slot& s = Hot(index);
  const std::uint8_t bit = Bit(int(which));
  if (!(s.callbacks & bit)) return;
  std::function<void()>& stored = CallbackOf(Cold(index), int(which));
  std::function<void()> fn = std::move(stored);
  stored = nullptr;
  const std::uint32_t generation = s.generation;
  fn();
  if (s.generation == generation && (s.callbacks & bit) && !stored) stored = std::move(fn);
}

void TweenManager::FireEntry(std::uint32_t sequence, std::uint32_t call) {
  Slot& s = Hot(sequence);
  std::function<void()>& stored = Cold(sequence).calls[call];
  if (!stored) return;
  std::function<void()> fn = std::move(stored);
  stored = nullptr;
  const std::uint32_t generation = s.generation;
  fn();
  if (s.generation == generation && !stored) stored = std::move(fn);
}

// ---------------------------------------------------------------------------------------
// 7. Reading and writing targets, paths and shakes
// ---------------------------------------------------------------------------------------

namespace {
// The transform a transform, path or shake tween writes to: its subject once SetTarget
// has moved the target elsewhere. Destroys are deferred to the end of the frame, so it
// is there whenever the tween's liveness was checked this frame.
template <typename S>
Transform* TransformOf(const S& s) {
  return static_cast<Transform*>(ObjectTable::Lookup(s.subject.IsNull() ? s.target : s.subject));
}
}  // namespace

TweenManager::Values TweenManager::Read(std::uint32_t index) {
  const Slot& s = Hot(index);
  Extras& x = Cold(index);
  Values v;
  switch (s.kind) {
    case Kind::Transform:
    case Kind::Path:
    case Kind::Shake:
      if (const Transform* t = TransformOf(s)) {
        const Vec2 p = ReadTransform(*t, s.property);
        v.v[0] = p.x;
        v.v[1] = p.y;
      }
      break;
    case Kind::Float: v.v[0] = x.getFloat(); break;
    case Kind::Vector: {
      const Vec2 p = x.getVector();
      v.v[0] = p.x;
      v.v[1] = p.y;
      break;
    }
    case Kind::Color: {
      const Color c = x.getColor();
      v = {{c.r, c.g, c.b, c.a}};
      break;
    }
    case Kind::Alpha: v.v[0] = x.getColor().a; break;
    case Kind::Value: v = s.start; break;
    case Kind::Sequence: break;
  }
  return v;
}

void TweenManager::Write(std::uint32_t index, const Values& in) {
  const Slot& s = Hot(index);
  Extras& x = Cold(index);
  Values v = in;
  if (s.snapping && s.kind != Kind::Color && s.kind != Kind::Alpha)
    for (int c = 0; c < s.components; ++c) v.v[c] = std::round(v.v[c]);
  switch (s.kind) {
    case Kind::Transform:
    case Kind::Path:
    case Kind::Shake:
      if (Transform* t = TransformOf(s)) WriteTransform(*t, s.property, {v.v[0], v.v[1]});
      break;
    case Kind::Float:
    case Kind::Value: x.setFloat(v.v[0]); break;
    case Kind::Vector: x.setVector({v.v[0], v.v[1]}); break;
    case Kind::Color: x.setColor({v.v[0], v.v[1], v.v[2], v.v[3]}); break;
    case Kind::Alpha: {
      Color c = x.getColor();
      c.a = v.v[0];
      x.setColor(c);
      break;
    }
    case Kind::Sequence: break;
  }
}

void TweenManager::BuildPath(std::uint32_t index) {
  Slot& s = Hot(index);
  Extras& x = Cold(index);
  const Values here = Read(index);
  const Vec2 start{here.v[0], here.v[1]};
  x.points[0] = start;
  if (s.relative)
    for (std::size_t k = 1; k < x.points.size(); ++k) x.points[k] += start;
  x.lengths.resize(x.points.size());
  x.lengths[0] = 0;
  for (std::size_t k = 1; k < x.points.size(); ++k)
    x.lengths[k] = x.lengths[k - 1] + Vec2::Distance(x.points[k - 1], x.points[k]);
  s.start.v[0] = start.x;
  s.start.v[1] = start.y;
  s.end.v[0] = x.points.back().x;
  s.end.v[1] = x.points.back().y;
}

// Draws the jolts: offsets from the origin at equal time steps, the first and last
// zero. Each direction turns roughly back on the last one, strayed by `randomness`.
void TweenManager::BuildShake(std::uint32_t index) {
  Slot& s = Hot(index);
  Extras& x = Cold(index);
  s.start = Read(index);
  Random& random = engine_.random();
  const int segments = std::max(2, static_cast<int>(std::lround(s.vibrato * static_cast<double>(s.duration))));
  x.points.assign(static_cast<std::size_t>(segments) + 1, Vec2{});
  const Vec2 strength{s.end.v[0], s.end.v[1]};
  if (s.components == 1) {
    float sign = random.Value() < 0.5f ? -1.0f : 1.0f;
    for (int k = 1; k < segments; ++k) {
      const float fade = s.fadeOut ? static_cast<float>(segments - k) / segments : 1.0f;
      const float size = 1.0f - s.randomness / 180.0f * random.Value();
      x.points[k] = {sign * strength.x * fade * size, 0.0f};
      sign = -sign;
    }
  } else {
    float angle = random.Range(0.0f, 360.0f);
    for (int k = 1; k < segments; ++k) {
      if (k > 1) angle = angle - 180.0f + random.Range(-s.randomness, s.randomness);
      const float fade = s.fadeOut ? static_cast<float>(segments - k) / segments : 1.0f;
      const Vec2 direction = Rotate({1.0f, 0.0f}, angle);
      x.points[k] = {direction.x * strength.x * fade, direction.y * strength.y * fade};
    }
  }
  // The end is the origin; `end` held the strength until now.
  s.end = s.start;
}

}  // namespace pf
