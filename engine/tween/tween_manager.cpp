// The tween manager: construction, making tweens, the slot pool and the frame walk.
// Playing lives in tween_playback.cpp, handle operations in tween_handles.cpp, the slot
// layout in tween_slots.h.
#include "engine/tween/tween_manager.h"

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
// 2. Construction, lookup of the manager
// ---------------------------------------------------------------------------------------

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

// Destroying blocks_ needs the full Block type. Tweens still alive go without their Kill callback.
TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
  Engine* engine = Engine::Current();
  // Null both without a current engine and with one that has no tween manager; the handles rely on
  // this to do nothing.
  return engine ? engine->GetSystem<TweenManager>() : nullptr;
}

TweenManager& TweenManager::Of(Engine& engine) {
  TweenManager* m = engine.GetSystem<TweenManager>();
  PF_ASSERT(m != nullptr, "TweenManager::Of: this engine has no tween manager; add one when the engine is set up");
  return *m;
}

// ---------------------------------------------------------------------------------------
// 3. Making tweens
// ---------------------------------------------------------------------------------------

// An end that is not a number leaves the tween relative by nothing: it stays where it
// starts rather than carry the bad value into its target.
void TweenManager::SetEnd(Slot& s, const float* end, int count) {
  // Expects a slot fresh from Allocate: when the end is refused, s.end keeps its reset value and
  // only the relative flag is set.
  if (CheckEnd(end, count)) std::copy(end, end + count, s.end.v);
  else s.relative = true;
}

Tween TweenManager::To(Transform& target, TransformProperty property, Vec2 end, float duration, RotateMode mode) {
  const std::uint32_t i = Allocate(Kind::Transform, &target, nullptr);
  Slot& s = Hot(i);
  s.property = property;
  s.rotateMode = mode;
  // For a property of one component only end.x is used, as SetEnd then checks and copies a single
  // number.
  s.components = IsVectorProperty(property) ? 2 : 1;
  s.duration = SafeSeconds(duration, "duration");
  const float e[2] = {end.x, end.y};
  SetEnd(s, e, s.components);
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
  SetEnd(s, &end, 1);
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
  SetEnd(s, e, 2);
  return Tween({i, s.generation});
}

Tween TweenManager::To(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration) {
  PF_ASSERT(getter && setter, "a colour tween needs both a getter and a setter");
  const std::uint32_t i = Allocate(Kind::Color, &owner, nullptr);
  Slot& s = Hot(i);
  Extras& x = Cold(i);
  x.getColor = std::move(getter);
  x.setColor = std::move(setter);
  s.components = 4;
  s.duration = SafeSeconds(duration, "duration");
  const float e[4] = {end.r, end.g, end.b, end.a};
  SetEnd(s, e, 4);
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
  // The getter and setter deal in whole colours, but the tween itself runs on one number, so a
  // single end component is stored.
  s.duration = SafeSeconds(duration, "duration");
  SetEnd(s, &alpha, 1);
  return Tween({i, s.generation});
}

Tween TweenManager::Value(const Object& owner, float from, float to, float duration,
                          std::function<void(float)> onValue) {
  PF_ASSERT(onValue, "a value tween needs the callback that receives the value");
  const std::uint32_t i = Allocate(Kind::Value, &owner, nullptr);
  Slot& s = Hot(i);
  Cold(i).setFloat = std::move(onValue);
  s.duration = SafeSeconds(duration, "duration");
  // from has to be repaired first, since to falls back on it: 2 to NaN becomes 2 to 2, and NaN to
  // NaN becomes 0 to 0. Both ends are fixed here because a value tween has no getter to read a
  // start from.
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
  // The placeholder keeps index 0 for the start, which is why one extra point is reserved. Three
  // waypoints, one of them NaN, leave three points in the list.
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
  // A shake has no end value, so its strength is kept in s.end. Both axes are checked, even for a
  // rotation, which has one component.
  if (CheckEnd(strength, 2)) {
    s.end.v[0] = settings.strength.x;
    s.end.v[1] = settings.strength.y;
  }
  s.vibrato = std::max(1, settings.vibrato);
  // The finite test is needed because std::clamp hands a NaN straight back; 200 becomes 180 and
  // NaN becomes 0.
  s.randomness = std::isfinite(settings.randomness) ? std::clamp(settings.randomness, 0.0f, 180.0f) : 0.0f;
  s.fadeOut = settings.fadeOut;
  return Tween({i, s.generation});
}

Sequence TweenManager::NewSequence(const Object& owner) {
  const std::uint32_t i = Allocate(Kind::Sequence, &owner, nullptr);
  Slot& s = Hot(i);
  // With a linear ease the times given to Add are the times at which things happen. The length is
  // not set here; it grows as Add places entries.
  s.ease = Ease::Linear;
  return Sequence({i, s.generation});
}

// ---------------------------------------------------------------------------------------
// 4. Pool: allocate, find, kill, release
// ---------------------------------------------------------------------------------------

TweenManager::Slot& TweenManager::Hot(std::uint32_t index) const {
  // The high bits pick the block and the low bits the slot inside it, which needs a block size
  // that is a power of two matching the shift. If a block held 64 slots, index 70 would be slot 6
  // of block 1.
  return blocks_[index >> kBlockShift]->hot[index & (kBlockSize - 1)];
}

TweenManager::Extras& TweenManager::Cold(std::uint32_t index) const {
  return blocks_[index >> kBlockShift]->cold[index & (kBlockSize - 1)];
}

void TweenManager::Grow() {
  // The old capacity is the first index of the new block. Blocks are allocated one by one and only
  // their pointers move when blocks_ grows, so a Slot or Extras reference held across a callback
  // that makes tweens stays valid.
  const std::uint32_t base = static_cast<std::uint32_t>(Capacity());
  blocks_.push_back(std::make_unique<Block>());
  const std::size_t capacity = static_cast<std::size_t>(Capacity());
  // Room for every slot is set aside here, so moving slots between these lists during a frame
  // normally allocates nothing.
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
  // Only the hot half is reset; the cold half was already emptied by Release.
  s = Slot{};
  s.generation = NextGeneration();
  s.alive = true;
  s.kind = kind;
  s.target = target ? target->id() : ObjectId{};
  s.targetKind = KindOf(target);
  s.subject = subject ? subject->id() : ObjectId{};
  s.subjectKind = KindOf(subject);
  // During a walk this lands beyond the count Tick took at its start, so the new tween waits for
  // the next frame.
  active_.push_back(i);
  ++aliveCount_;
  return i;
}

bool TweenManager::TargetAlive(const Slot& s) const {
  // A null id means there is nothing to watch and does not count as dead.
  if (!s.target.IsNull() && !Alive(s.target, s.targetKind)) return false;
  if (!s.subject.IsNull() && !Alive(s.subject, s.subjectKind)) return false;
  return true;
}

std::uint32_t TweenManager::Find(TweenId id) {
  // The index is checked against the pool size first because Hot does no bounds check of its own.
  if (id.IsNull() || id.index >= static_cast<std::uint32_t>(Capacity())) return kNone;
  Slot& s = Hot(id.index);
  if (!s.alive || s.generation != id.generation) return kNone;
  // A tween whose target is gone is noticed here, before the next walk gets to it, and dies
  // without its Kill callback.
  if (!TargetAlive(s)) {
    MarkDead(id.index);
    return kNone;
  }
  return id.index;
}

void TweenManager::MarkDead(std::uint32_t index) {
  Slot& s = Hot(index);
  if (!s.alive) return;
  // Dead is not yet free: the slot, its functions and its generation stay until Release, so code
  // still working on this tween can finish.
  s.alive = false;
  --aliveCount_;
  if (s.kind != Kind::Sequence) return;
  for (const Extras::Entry& e : Cold(index).entries)
    if (e.child != kNone && Hot(e.child).generation == e.generation) MarkDead(e.child);
}

void TweenManager::KillSlot(std::uint32_t index, bool complete) {
  Slot& s = Hot(index);
  if (!s.alive) return;
  // A held tween gets neither the jump to its end nor the Kill callback, even with complete set.
  if (s.parent != kNone) {  // leaves its sequence; the sequence plays on without it
    MarkDead(index);
    return;
  }
  const std::uint32_t generation = s.generation;
  if (complete && s.loops >= 0 && !s.complete) {
    Goto(index, FullDuration(s));
    // Callbacks fired by Goto may have ended this tween, or even let the slot go to another one;
    // going on would kill a second time or hit the wrong tween.
    if (!s.alive || s.generation != generation) return;  // its completion killed it
  }
  // Marked dead before the callback, so a Kill on the same handle from inside it finds nothing and
  // the callback cannot fire twice. The function itself is still there because Release comes
  // later.
  MarkDead(index);
  Fire(index, Callback::Kill);
}

void TweenManager::Release(std::uint32_t index) {
  Slot& s = Hot(index);
  Extras& x = Cold(index);
  // Children are not in the top-level list, so they are freed through their sequence. This must
  // come before x.entries is cleared below.
  if (s.kind == Kind::Sequence)
    for (const Extras::Entry& e : x.entries)
      if (e.child != kNone && Hot(e.child).generation == e.generation) Release(e.child);
  // MarkDead has already lowered the count for a tween that is no longer alive.
  if (s.alive) --aliveCount_;
  s.alive = false;
  // Generation 0 matches no handle or entry, and tells the walk to pass over an index that is
  // still listed.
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
  // Measured on the same clock as elapsed, delay included: 0.5 plus 3 loops of 2 seconds is 6.5.
  return static_cast<double>(s.delay) + static_cast<double>(s.duration) * s.loops;
}

// ---------------------------------------------------------------------------------------
// 5. The frame walk and the scene sweep
// ---------------------------------------------------------------------------------------

void TweenManager::Animate(float deltaTime, float unscaledDeltaTime) { Tick(deltaTime, unscaledDeltaTime); }

// Walks the top-level tweens in creation order and packs the list as it goes. Tweens
// made by callbacks during the walk are appended behind it and first move next frame.
void TweenManager::Tick(float deltaTime, float unscaledDeltaTime) {
  // While this is set, Release holds freed slots back. If a callback could reuse one whose old
  // index is still ahead in active_, the new tween would be listed twice and move twice in a
  // frame.
  walking_ = true;
  // Callbacks can append to active_ and make it reallocate, so the walk goes by index up to this
  // count. kept never passes n, so packing in place overwrites only entries already visited.
  const std::size_t count = active_.size();
  std::size_t kept = 0;
  for (std::size_t n = 0; n < count; ++n) {
    const std::uint32_t i = active_[n];
    Slot& s = Hot(i);
    // Freed with its sequence, or placed in one since it was made: its sequence has it.
    if (s.generation == 0 || s.parent != kNone) continue;
    if (s.alive) {
      if (!TargetAlive(s)) {
        // Released a few lines down in this same step, without the Kill callback.
        MarkDead(i);
      } else if (s.playing && !s.complete) {
        const float dt = s.unscaled ? unscaledDeltaTime : deltaTime;
        // A step of zero, such as scaled time standing still, skips Goto altogether, so nothing is
        // written and no callback fires.
        if (dt > 0.0f) Goto(i, s.elapsed + dt);
      }
    }
    if (s.alive) active_[kept++] = i;
    else Release(i);
  }
  // Closes the gap between the kept tweens and those added during the walk, keeping creation
  // order.
  for (std::size_t n = count; n < active_.size(); ++n) active_[kept++] = active_[n];
  active_.resize(kept);
  walking_ = false;
  // The indexes of the freed slots have left active_ by now, so the slots may be handed out again.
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
    // The Kill callback is not fired here either. Tweens killed earlier but not yet walked are
    // released by this pass too, while those with living targets carry on.
    if (s.alive && !TargetAlive(s)) MarkDead(i);
    if (s.alive) active_[kept++] = i;
    else Release(i);
  }
  active_.resize(kept);
}

}  // namespace pf
