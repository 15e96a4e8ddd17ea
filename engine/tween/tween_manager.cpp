#include "engine/tween/tween_manager.h"

// Sections:
//   1. Slot layout and small helpers
//   2. Construction, lookup of the manager
//   3. Making tweens
//   4. Pool: allocate, find, kill, release
//   5. The frame walk and the scene sweep
//   6. Playing: goto, startup, apply, sequences
//   7. Reading and writing targets, paths and shakes
//   8. Handle operations
//   9. By target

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

namespace pf {

// ---------------------------------------------------------------------------------------
// 1. Slot layout and small helpers
// ---------------------------------------------------------------------------------------

enum class TweenManager::Kind : std::uint8_t { Transform, Float, Vector, Color, Alpha, Value, Path, Shake, Sequence };

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr double kForever = std::numeric_limits<double>::infinity();

// What a target id names, so that "about to be destroyed" can be asked of it.
enum class TargetKind : std::uint8_t { None, GameObject, Component, Other };

TargetKind KindOf(const Object* o) {
  if (!o) return TargetKind::None;
  if (dynamic_cast<const GameObject*>(o)) return TargetKind::GameObject;
  if (dynamic_cast<const Component*>(o)) return TargetKind::Component;
  return TargetKind::Other;
}

// A target that is destroyed, or will be at the end of this frame, is gone for tweens:
// writing to it or calling back into its behaviours could only do harm.
bool Alive(ObjectId id, TargetKind kind) {
  Object* o = ObjectTable::Lookup(id);
  if (!o) return false;
  switch (kind) {
    case TargetKind::GameObject: return !static_cast<GameObject*>(o)->IsPendingDestroy();
    case TargetKind::Component: return !static_cast<Component*>(o)->IsPendingDestroy();
    default: return true;
  }
}

std::uint32_t NextGeneration() {
  // Unique for the life of the process, so a handle kept from one engine can never
  // name a tween of the next one.
  static std::uint32_t generation = 0;
  if (++generation == 0) ++generation;
  return generation;
}

constexpr std::uint8_t Bit(int i) { return static_cast<std::uint8_t>(1u << i); }

float SafeSeconds(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  Log::Warning("Tween", Str("a tween's ", what, " of ", seconds, " is not a usable number of seconds; 0 is used"));
  return 0.0f;
}

bool IsRotation(TransformProperty p) { return p == TransformProperty::Rotation || p == TransformProperty::LocalRotation; }

bool IsVectorProperty(TransformProperty p) {
  return p == TransformProperty::Position || p == TransformProperty::LocalPosition || p == TransformProperty::LocalScale;
}

// The signed turn from one angle to another the short way, in [-180, 180].
float ShortestDelta(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

Vec2 ReadTransform(const Transform& t, TransformProperty p) {
  switch (p) {
    case TransformProperty::Position: return t.position();
    case TransformProperty::LocalPosition: return t.localPosition();
    case TransformProperty::PositionX: return {t.position().x, 0};
    case TransformProperty::PositionY: return {t.position().y, 0};
    case TransformProperty::LocalPositionX: return {t.localPosition().x, 0};
    case TransformProperty::LocalPositionY: return {t.localPosition().y, 0};
    case TransformProperty::Rotation: return {t.rotation(), 0};
    case TransformProperty::LocalRotation: return {t.localRotation(), 0};
    case TransformProperty::LocalScale: return t.localScale();
    case TransformProperty::LocalScaleX: return {t.localScale().x, 0};
    case TransformProperty::LocalScaleY: return {t.localScale().y, 0};
  }
  return {};
}

void WriteTransform(Transform& t, TransformProperty p, Vec2 v) {
  switch (p) {
    case TransformProperty::Position: t.SetPosition(v); break;
    case TransformProperty::LocalPosition: t.SetLocalPosition(v); break;
    case TransformProperty::PositionX: t.SetPosition({v.x, t.position().y}); break;
    case TransformProperty::PositionY: t.SetPosition({t.position().x, v.x}); break;
    case TransformProperty::LocalPositionX: t.SetLocalPosition({v.x, t.localPosition().y}); break;
    case TransformProperty::LocalPositionY: t.SetLocalPosition({t.localPosition().x, v.x}); break;
    case TransformProperty::Rotation: t.SetRotation(v.x); break;
    case TransformProperty::LocalRotation: t.SetLocalRotation(v.x); break;
    case TransformProperty::LocalScale: t.SetLocalScale(v); break;
    case TransformProperty::LocalScaleX: t.SetLocalScale({v.x, t.localScale().y}); break;
    case TransformProperty::LocalScaleY: t.SetLocalScale({t.localScale().x, v.x}); break;
  }
}

}  // namespace

struct TweenManager::Values {
  float v[4] = {0, 0, 0, 0};
};

// The part of a tween the frame walk reads every frame.
struct TweenManager::Slot {
  std::uint32_t generation = 0;  // 0 while the slot is free
  bool alive = false;            // made and not yet killed (killed slots wait to be freed)
  Kind kind = Kind::Transform;
  TransformProperty property = TransformProperty::Position;  // also paths and shakes
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Shortest;
  TargetKind targetKind = TargetKind::None;
  TargetKind subjectKind = TargetKind::None;
  bool playing = true;
  bool started = false;  // start values captured
  bool complete = false;
  bool autoKill = true;
  bool unscaled = false;
  bool snapping = false;
  bool relative = false;
  bool speedBased = false;  // `duration` holds a speed until the start
  bool fromApplied = false;
  bool loopFresh = false;  // sequences: callbacks at the loop's very start are due
  bool fadeOut = false;
  std::uint8_t callbacks = 0;  // Bit(Callback) for each one that is set
  int components = 1;          // how many of the values are used
  int loops = 1;               // -1 = forever
  int completedLoops = 0;
  int vibrato = 10;
  float randomness = 90;
  std::uint32_t parent = kNone;  // the sequence holding it
  std::uint32_t version = 0;     // bumped by every jump, so a callback that moved the tween is noticed
  float delay = 0;
  float duration = 0;
  double elapsed = 0;  // seconds since it began, delay included
  // What KillTweensOf matches and whose death kills the tween, and (when different) the
  // transform or owner it was made for.
  ObjectId target;
  ObjectId subject;
  Values start, end, change;
  float seqPosition = 0;  // sequences: the timeline position last driven to
  float lastInsert = 0;   // sequences: where Join places the next tween
};

// The part read only when a callback fires, a getter or setter runs, or a path, shake
// or sequence is played.
struct TweenManager::Extras {
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Vec2()> getVector;
  std::function<void(Vec2)> setVector;
  std::function<Color()> getColor;
  std::function<void(Color)> setColor;
  std::vector<Vec2> points;    // path: start then waypoints; shake: offsets from the origin
  std::vector<float> lengths;  // path: distance along it to each point
  struct Entry {
    float time = 0;
    std::uint32_t child = kNone;  // a tween, or kNone for a callback
    std::uint32_t generation = 0;
    std::uint32_t call = kNone;  // index in `calls`
  };
  std::vector<Entry> entries;  // sequence timeline, by time, then in the order added
  std::vector<std::function<void()>> calls;
};

struct TweenManager::Block {
  Slot hot[kBlockSize];
  Extras cold[kBlockSize];
};

namespace {
template <typename X>
std::function<void()>& CallbackOf(X& x, int which) {
  switch (which) {
    case 0: return x.onStart;
    case 1: return x.onUpdate;
    case 2: return x.onStepComplete;
    case 3: return x.onComplete;
    default: return x.onKill;
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------
// 2. Construction, lookup of the manager
// ---------------------------------------------------------------------------------------

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<TweenManager>() : nullptr;
}

TweenManager& TweenManager::Of(Engine& engine) {
  if (TweenManager* m = engine.GetSystem<TweenManager>()) return *m;
  return engine.AddSystem(std::make_unique<TweenManager>(engine));
}

// ---------------------------------------------------------------------------------------
// 3. Making tweens
// ---------------------------------------------------------------------------------------

namespace {
// An end value that is not a number would reach the transform (and the physics behind
// it); such a tween goes nowhere instead.
template <typename V>
bool CheckEnd(const V* v, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(v[i])) {
      Log::Warning("Tween", "a tween's end value is not a number; the tween stays where it starts");
      return false;
    }
  return true;
}
}  // namespace

Tween TweenManager::To(Transform& target, TransformProperty property, Vec2 end, float duration, RotateMode mode) {
  const std::uint32_t i = Allocate(Kind::Transform, &target, nullptr);
  Slot& s = Hot(i);
  s.property = property;
  s.rotateMode = mode;
  s.components = IsVectorProperty(property) ? 2 : 1;
  s.duration = SafeSeconds(duration, "duration");
  const float e[2] = {end.x, end.y};
  if (CheckEnd(e, s.components)) {
    s.end.v[0] = end.x;
    s.end.v[1] = end.y;
  } else {
    s.relative = true;
  }
  return Tween({i, s.generation});
}

Tween TweenManager::To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
  PF_ASSERT(getter && setter, "a float tween needs both a getter and a setter");
  const std::uint32_t i = Allocate(Kind::Float, &owner, nullptr);
  Slot& s = Hot(i);
  Extras& x = Cold(i);
  x.getFloat = std::move(getter);
  x.setFloat = std::move(setter);
  s.duration = SafeSeconds(duration, "duration");
  if (CheckEnd(&end, 1)) s.end.v[0] = end;
  else s.relative = true;
  return Tween({i, s.generation});
}

Tween TweenManager::To(const Object& owner, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                       float duration) {
  PF_ASSERT(getter && setter, "a vector tween needs both a getter and a setter");
  const std::uint32_t i = Allocate(Kind::Vector, &owner, nullptr);
  Slot& s = Hot(i);
  Extras& x = Cold(i);
  x.getVector = std::move(getter);
  x.setVector = std::move(setter);
  s.components = 2;
  s.duration = SafeSeconds(duration, "duration");
  const float e[2] = {end.x, end.y};
  if (CheckEnd(e, 2)) {
    s.end.v[0] = end.x;
    s.end.v[1] = end.y;
  } else {
    s.relative = true;
  }
  return Tween({i, s.generation});
}

Tween TweenManager::To(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter,
                       Color end, float duration) {
  PF_ASSERT(getter && setter, "a colour tween needs both a getter and a setter");
  const std::uint32_t i = Allocate(Kind::Color, &owner, nullptr);
  Slot& s = Hot(i);
  Extras& x = Cold(i);
  x.getColor = std::move(getter);
  x.setColor = std::move(setter);
  s.components = 4;
  s.duration = SafeSeconds(duration, "duration");
  const float e[4] = {end.r, end.g, end.b, end.a};
  if (CheckEnd(e, 4)) std::copy(e, e + 4, s.end.v);
  else s.relative = true;
  return Tween({i, s.generation});
}

Tween TweenManager::ToAlpha(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter,
                            float alpha, float duration) {
  PF_ASSERT(getter && setter, "an alpha tween needs both a getter and a setter");
  const std::uint32_t i = Allocate(Kind::Alpha, &owner, nullptr);
  Slot& s = Hot(i);
  Extras& x = Cold(i);
  x.getColor = std::move(getter);
  x.setColor = std::move(setter);
  s.duration = SafeSeconds(duration, "duration");
  if (CheckEnd(&alpha, 1)) s.end.v[0] = alpha;
  else s.relative = true;
  return Tween({i, s.generation});
}

Tween TweenManager::Value(const Object& owner, float from, float to, float duration,
                          std::function<void(float)> onValue) {
  PF_ASSERT(onValue, "a value tween needs the callback that receives the value");
  const std::uint32_t i = Allocate(Kind::Value, &owner, nullptr);
  Slot& s = Hot(i);
  Cold(i).setFloat = std::move(onValue);
  s.duration = SafeSeconds(duration, "duration");
  if (!CheckEnd(&from, 1)) from = 0;
  if (!CheckEnd(&to, 1)) to = from;
  s.start.v[0] = from;
  s.end.v[0] = to;
  return Tween({i, s.generation});
}

Tween TweenManager::Path(Transform& target, std::span<const Vec2> waypoints, float duration, bool local) {
  const std::uint32_t i = Allocate(Kind::Path, &target, nullptr);
  Slot& s = Hot(i);
  Extras& x = Cold(i);
  s.property = local ? TransformProperty::LocalPosition : TransformProperty::Position;
  s.components = 2;
  s.duration = SafeSeconds(duration, "duration");
  x.points.reserve(waypoints.size() + 1);
  x.points.push_back({});  // where the target stands, read when the path starts
  for (const Vec2& p : waypoints) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) x.points.push_back(p);
    else Log::Warning("Tween", "a path waypoint is not a number; it is left out");
  }
  return Tween({i, s.generation});
}

Tween TweenManager::Shake(Transform& target, ShakeProperty property, float duration, const ShakeSettings& settings) {
  const std::uint32_t i = Allocate(Kind::Shake, &target, nullptr);
  Slot& s = Hot(i);
  switch (property) {
    case ShakeProperty::Position: s.property = TransformProperty::LocalPosition; break;
    case ShakeProperty::Rotation: s.property = TransformProperty::LocalRotation; break;
    case ShakeProperty::Scale: s.property = TransformProperty::LocalScale; break;
  }
  s.components = property == ShakeProperty::Rotation ? 1 : 2;
  s.duration = SafeSeconds(duration, "duration");
  const float strength[2] = {settings.strength.x, settings.strength.y};
  if (CheckEnd(strength, 2)) {
    s.end.v[0] = settings.strength.x;
    s.end.v[1] = settings.strength.y;
  }
  s.vibrato = std::max(1, settings.vibrato);
  s.randomness = std::isfinite(settings.randomness) ? std::clamp(settings.randomness, 0.0f, 180.0f) : 0.0f;
  s.fadeOut = settings.fadeOut;
  return Tween({i, s.generation});
}

Sequence TweenManager::NewSequence(const Object& owner) {
  const std::uint32_t i = Allocate(Kind::Sequence, &owner, nullptr);
  Slot& s = Hot(i);
  s.ease = Ease::Linear;
  return Sequence({i, s.generation});
}

// ---------------------------------------------------------------------------------------
// 4. Pool: allocate, find, kill, release
// ---------------------------------------------------------------------------------------

TweenManager::Slot& TweenManager::Hot(std::uint32_t index) const {
  return blocks_[index >> kBlockShift]->hot[index & (kBlockSize - 1)];
}

TweenManager::Extras& TweenManager::Cold(std::uint32_t index) const {
  return blocks_[index >> kBlockShift]->cold[index & (kBlockSize - 1)];
}

void TweenManager::Grow() {
  const std::uint32_t base = static_cast<std::uint32_t>(Capacity());
  blocks_.push_back(std::make_unique<Block>());
  const std::size_t capacity = static_cast<std::size_t>(Capacity());
  freeSlots_.reserve(capacity);
  deferredFree_.reserve(capacity);
  active_.reserve(capacity);
  scratch_.reserve(capacity);
  // Lowest index handed out first, so a fresh pool fills in order.
  for (std::uint32_t i = base + kBlockSize; i-- > base;) freeSlots_.push_back(i);
}

std::uint32_t TweenManager::Allocate(Kind kind, const Object* target, const Object* subject) {
  if (freeSlots_.empty()) Grow();
  const std::uint32_t i = freeSlots_.back();
  freeSlots_.pop_back();
  Slot& s = Hot(i);
  s = Slot{};
  s.generation = NextGeneration();
  s.alive = true;
  s.kind = kind;
  s.target = target ? target->id() : ObjectId{};
  s.targetKind = KindOf(target);
  s.subject = subject ? subject->id() : ObjectId{};
  s.subjectKind = KindOf(subject);
  active_.push_back(i);
  ++aliveCount_;
  return i;
}

bool TweenManager::TargetAlive(const Slot& s) const {
  if (!s.target.IsNull() && !Alive(s.target, s.targetKind)) return false;
  if (!s.subject.IsNull() && !Alive(s.subject, s.subjectKind)) return false;
  return true;
}

std::uint32_t TweenManager::Find(TweenId id) {
  if (id.IsNull() || id.index >= static_cast<std::uint32_t>(Capacity())) return kNone;
  Slot& s = Hot(id.index);
  if (!s.alive || s.generation != id.generation) return kNone;
  if (!TargetAlive(s)) {
    MarkDead(id.index);
    return kNone;
  }
  return id.index;
}

void TweenManager::MarkDead(std::uint32_t index) {
  Slot& s = Hot(index);
  if (!s.alive) return;
  s.alive = false;
  --aliveCount_;
  if (s.kind != Kind::Sequence) return;
  for (const Extras::Entry& e : Cold(index).entries)
    if (e.child != kNone && Hot(e.child).generation == e.generation) MarkDead(e.child);
}

void TweenManager::KillSlot(std::uint32_t index, bool complete) {
  Slot& s = Hot(index);
  if (!s.alive) return;
  if (s.parent != kNone) {  // leaves its sequence; the sequence plays on without it
    MarkDead(index);
    return;
  }
  const std::uint32_t generation = s.generation;
  if (complete && s.loops >= 0 && !s.complete) {
    Goto(index, FullDuration(s));
    if (!s.alive || s.generation != generation) return;  // its completion killed it
  }
  MarkDead(index);
  Fire(index, Callback::Kill);
}

void TweenManager::Release(std::uint32_t index) {
  Slot& s = Hot(index);
  Extras& x = Cold(index);
  if (s.kind == Kind::Sequence)
    for (const Extras::Entry& e : x.entries)
      if (e.child != kNone && Hot(e.child).generation == e.generation) Release(e.child);
  if (s.alive) --aliveCount_;
  s.alive = false;
  s.generation = 0;
  x.onStart = nullptr;
  x.onUpdate = nullptr;
  x.onStepComplete = nullptr;
  x.onComplete = nullptr;
  x.onKill = nullptr;
  x.getFloat = nullptr;
  x.setFloat = nullptr;
  x.getVector = nullptr;
  x.setVector = nullptr;
  x.getColor = nullptr;
  x.setColor = nullptr;
  x.points.clear();
  x.lengths.clear();
  x.entries.clear();
  x.calls.clear();
  (walking_ ? deferredFree_ : freeSlots_).push_back(index);
}

double TweenManager::FullDuration(const Slot& s) const {
  if (s.loops < 0) return kForever;
  return static_cast<double>(s.delay) + static_cast<double>(s.duration) * s.loops;
}

// ---------------------------------------------------------------------------------------
// 5. The frame walk and the scene sweep
// ---------------------------------------------------------------------------------------

void TweenManager::Animate(float deltaTime, float unscaledDeltaTime) { Tick(deltaTime, unscaledDeltaTime); }

// Walks the top-level tweens in creation order and packs the list as it goes. Tweens
// made by callbacks during the walk are appended behind it and first move next frame.
void TweenManager::Tick(float deltaTime, float unscaledDeltaTime) {
  walking_ = true;
  const std::size_t count = active_.size();
  std::size_t kept = 0;
  for (std::size_t n = 0; n < count; ++n) {
    const std::uint32_t i = active_[n];
    Slot& s = Hot(i);
    // Freed with its sequence, or placed in one since it was made: its sequence has it.
    if (s.generation == 0 || s.parent != kNone) continue;
    if (s.alive) {
      if (!TargetAlive(s)) {
        MarkDead(i);
      } else if (s.playing && !s.complete) {
        const float dt = s.unscaled ? unscaledDeltaTime : deltaTime;
        if (dt > 0.0f) Goto(i, s.elapsed + dt);
      }
    }
    if (s.alive) active_[kept++] = i;
    else Release(i);
  }
  for (std::size_t n = count; n < active_.size(); ++n) active_[kept++] = active_[n];
  active_.resize(kept);
  walking_ = false;
  freeSlots_.insert(freeSlots_.end(), deferredFree_.begin(), deferredFree_.end());
  deferredFree_.clear();
}

void TweenManager::SceneUnloaded() { Sweep(); }

// Frees at once every tween whose target went with the old scene, so their captures are
// released before the new scene is built.
void TweenManager::Sweep() {
  std::size_t kept = 0;
  for (std::size_t n = 0; n < active_.size(); ++n) {
    const std::uint32_t i = active_[n];
    Slot& s = Hot(i);
    if (s.generation == 0 || s.parent != kNone) continue;
    if (s.alive && !TargetAlive(s)) MarkDead(i);
    if (s.alive) active_[kept++] = i;
    else Release(i);
  }
  active_.resize(kept);
}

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

// ---------------------------------------------------------------------------------------
// 8. Handle operations
// ---------------------------------------------------------------------------------------

float TweenManager::Ask(TweenId id, Query query, bool flag) {
  const std::uint32_t i = Find(id);
  if (i == kNone) return 0.0f;
  const Slot& s = Hot(i);
  const bool lengthKnown = s.started || !s.speedBased;
  switch (query) {
    case Query::Active: return 1.0f;
    case Query::Playing: return s.playing && !s.complete ? 1.0f : 0.0f;
    case Query::Complete: return s.complete ? 1.0f : 0.0f;
    case Query::Elapsed: {
      const double play = std::max(0.0, s.elapsed - s.delay);
      if (flag || s.duration <= 0) return static_cast<float>(play);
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
  if (command == Command::Kill) {
    KillSlot(i, flag);
    return;
  }
  if (s.parent != kNone) return;  // its sequence drives it
  switch (command) {
    case Command::Complete:
      if (s.loops >= 0 && !s.complete) Goto(i, FullDuration(s));
      break;
    case Command::Pause: s.playing = false; break;
    case Command::Play: s.playing = true; break;
    case Command::Restart:
    case Command::Rewind:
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
  const Values current = Read(i);
  Values v = s.end;
  if (count == 1) {
    for (int c = 0; c < s.components; ++c) v.v[c] = from[0];
  } else if (count == 4 && s.kind == Kind::Alpha) {
    v.v[0] = from[3];
  } else if (count > 0) {
    for (int c = 0; c < s.components; ++c) v.v[c] = from[c];
  }
  if (!CheckEnd(v.v, s.components)) return;
  if (s.relative)
    for (int c = 0; c < s.components; ++c) v.v[c] += current.v[c];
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
    const auto at = std::upper_bound(x.entries.begin(), x.entries.end(), entry.time,
                                     [](float t, const Extras::Entry& e) { return t < e.time; });
    x.entries.insert(at, entry);
  };
  const auto shift = [&](float by) {
    for (Extras::Entry& e : x.entries) e.time += by;
    s.duration += by;
  };

  switch (place) {
    case Place::AppendInterval:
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
  if (t.loops < 0) {
    Log::Warning("Tween", "a tween inside a sequence cannot loop forever; it plays once there");
    t.loops = 1;
  }
  const float full = static_cast<float>(FullDuration(t));
  float time = 0;
  switch (place) {
    case Place::Append: time = s.duration; break;
    case Place::Join: time = s.lastInsert; break;
    case Place::Insert: time = seconds; break;
    case Place::Prepend: shift(full); break;
    default: break;
  }
  t.parent = q;
  t.playing = true;
  insert({time, c, t.generation, kNone});
  s.duration = std::max(s.duration, time + full);
  s.lastInsert = time;
}

// ---------------------------------------------------------------------------------------
// 9. By target
// ---------------------------------------------------------------------------------------

void TweenManager::Collect(ObjectId target, std::uint32_t index) {
  const Slot& s = Hot(index);
  if (!s.alive) return;
  if (s.target == target || (!s.subject.IsNull() && s.subject == target)) scratch_.push_back({index, s.generation});
  if (s.kind != Kind::Sequence) return;
  for (const Extras::Entry& e : Cold(index).entries)
    if (e.child != kNone && Hot(e.child).generation == e.generation) Collect(target, e.child);
}

// Gathers the matches first (nested calls from callbacks stack theirs above ours), then
// acts on each one that is still alive when its turn comes.
template <typename Fn>
int TweenManager::ForTweensOf(const Object& target, Fn&& fn) {
  const std::size_t base = scratch_.size();
  for (std::size_t n = 0; n < active_.size(); ++n) {
    const std::uint32_t i = active_[n];
    if (Hot(i).generation != 0 && Hot(i).parent == kNone) Collect(target.id(), i);
  }
  const std::size_t end = scratch_.size();
  int count = 0;
  for (std::size_t n = base; n < end; ++n) {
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
  return ForTweensOf(target, [&](std::uint32_t i) { Run({i, Hot(i).generation}, Command::Complete, false); });
}

bool TweenManager::IsTweening(const Object& target) {
  bool playing = false;
  ForTweensOf(target, [&](std::uint32_t i) {
    const Slot& s = Hot(i);
    if (s.playing && !s.complete) playing = true;
  });
  return playing;
}

void TweenManager::KillAll(bool complete) {
  const std::size_t base = scratch_.size();
  for (std::size_t n = 0; n < active_.size(); ++n) {
    const std::uint32_t i = active_[n];
    if (Hot(i).alive && Hot(i).parent == kNone) scratch_.push_back({i, Hot(i).generation});
  }
  const std::size_t end = scratch_.size();
  for (std::size_t n = base; n < end; ++n)
    if (const std::uint32_t i = Find(scratch_[n]); i != kNone) KillSlot(i, complete);
  scratch_.resize(base);
}

}  // namespace pf
