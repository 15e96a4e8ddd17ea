// The tween manager's storage: the slot layout (the hot part the frame walk reads every
// frame, the cold part read when a callback, getter, path, shake or sequence needs it)
// and the small helpers its files share. Internal to engine/tween; the manager's
// definitions are split along its sections: tween_manager.cpp (construction, making,
// the pool, the frame walk), tween_playback.cpp (playing, reading and writing targets),
// tween_handles.cpp (handle operations, by target).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace pf {

enum class TweenManager::Kind : std::uint8_t { Transform, Float, Vector, Color, Alpha, Value, Path, Shake, Sequence };

namespace tween_detail {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr double kForever = std::numeric_limits<double>::infinity();

// What a target id names, so that "about to be destroyed" can be asked of it.
enum class TargetKind : std::uint8_t { None, GameObject, Component, Other };

inline TargetKind KindOf(const Object* o) {
  if (!o) return TargetKind::None;
  if (dynamic_cast<const GameObject*>(o)) return TargetKind::GameObject;
  if (dynamic_cast<const Component*>(o)) return TargetKind::Component;
  return TargetKind::Other;
}

// A target that is destroyed, or will be at the end of this frame, is gone for tweens:
// writing to it or calling back into its behaviours could only do harm.
inline bool Alive(ObjectId id, TargetKind kind) {
  Object* o = ObjectTable::Lookup(id);
  if (!o) return false;
  switch (kind) {
    case TargetKind::GameObject: return !static_cast<GameObject*>(o)->IsPendingDestroy();
    case TargetKind::Component: return !static_cast<Component*>(o)->IsPendingDestroy();
    default: return true;
  }
}

inline std::uint32_t NextGeneration() {
  // Unique for the life of the process, so a handle kept from one engine can never
  // name a tween of the next one.
  static std::uint32_t generation = 0;
  if (++generation == 0) ++generation;
  return generation;
}

constexpr std::uint8_t Bit(int i) { return static_cast<std::uint8_t>(1u << i); }

inline float SafeSeconds(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  Log::Warning("Tween", Str("a tween's ", what, " of ", seconds, " is not a usable number of seconds; 0 is used"));
  return 0.0f;
}

inline bool IsRotation(TransformProperty p) {
  return p == TransformProperty::Rotation || p == TransformProperty::LocalRotation;
}

inline bool IsVectorProperty(TransformProperty p) {
  return p == TransformProperty::Position || p == TransformProperty::LocalPosition ||
         p == TransformProperty::LocalScale;
}

// The signed turn from one angle to another the short way, in [-180, 180].
inline float ShortestDelta(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

inline Vec2 ReadTransform(const Transform& t, TransformProperty p) {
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

inline void WriteTransform(Transform& t, TransformProperty p, Vec2 v) {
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

template <typename X>
inline std::function<void()>& CallbackOf(X& x, int which) {
  switch (which) {
    case 0: return x.onStart;
    case 1: return x.onUpdate;
    case 2: return x.onStepComplete;
    case 3: return x.onComplete;
    default: return x.onKill;
  }
}

// An end value that is not a number would reach the transform (and the physics behind
// it); such a tween goes nowhere instead.
template <typename V>
inline bool CheckEnd(const V* v, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(v[i])) {
      Log::Warning("Tween", "a tween's end value is not a number; the tween stays where it starts");
      return false;
    }
  return true;
}

}  // namespace tween_detail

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
  tween_detail::TargetKind targetKind = tween_detail::TargetKind::None;
  tween_detail::TargetKind subjectKind = tween_detail::TargetKind::None;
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
  std::uint32_t parent = tween_detail::kNone;  // the sequence holding it
  std::uint32_t version = 0;                   // bumped by every jump, so a callback that moved the tween is noticed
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
    std::uint32_t child = tween_detail::kNone;  // a tween, or kNone for a callback
    std::uint32_t generation = 0;
    std::uint32_t call = tween_detail::kNone;  // index in `calls`
  };
  std::vector<Entry> entries;  // sequence timeline, by time, then in the order added
  std::vector<std::function<void()>> calls;
};

struct TweenManager::Block {
  Slot hot[kBlockSize];
  Extras cold[kBlockSize];
};

}  // namespace pf
