// TweenManager: the engine system that owns and runs every tween. It ticks them in the
// frame loop's animation step (after routines and timers, before OnLateUpdate): scaled
// tweens by the frame's game time, unscaled ones by its real time. Game code normally
// goes through the Tweens front (tweens.h) and keeps Tween handles; the manager is for
// the game's bootstrap (which adds it to the engine) and for tests.
//
// Rules every tween follows:
//   - It belongs to a target object (the transform it moves, or the owner given for a
//     value tween). When the target is destroyed (or about to be, at the end of this
//     frame) the tween dies quietly: no callbacks, nothing written. A scene load
//     therefore ends the old scene's tweens; tweens of persistent objects go on. An
//     inactive target keeps its tweens running.
//   - Its start value is read when it starts, after its delay, not when it is made, so
//     a tween made right after a Kill starts from where the object stands.
//   - Tweens live in a pool inside the manager whose slots are reused, so a steady
//     frame allocates nothing; callbacks are stored once, when they are set.
//   - Callbacks may create, kill and complete tweens, their own included.
// Tweens are advanced in the order they were made.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/scene/object.h"
#include "engine/time/engine_system.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace pf {

class Engine;
class Transform;

/// Which value of a transform a tween drives. Rotations are degrees, counter-clockwise.
enum class TransformProperty : std::uint8_t {
  Position,
  LocalPosition,
  PositionX,
  PositionY,
  LocalPositionX,
  LocalPositionY,
  Rotation,
  LocalRotation,
  LocalScale,
  LocalScaleX,
  LocalScaleY,
};

/// Which local value of a transform a shake disturbs.
enum class ShakeProperty : std::uint8_t { Position, Rotation, Scale };

/// How a shake moves. The target jolts `vibrato` times per second, each time to a new
/// offset of up to `strength` from where it stood, and ends back there exactly.
struct ShakeSettings {
  /// Largest offset: world units for position and scale (per axis), degrees for
  /// rotation (x is used).
  Vec2 strength{1.0f, 1.0f};
  /// Jolts per second (at least 1; a shake has at least two).
  int vibrato = 10;
  /// Degrees (0..180) by which each jolt's direction may stray from the opposite of the
  /// last one; for rotation, how much each jolt's size may fall short of the strength.
  float randomness = 90.0f;
  /// Jolts shrink towards the end instead of staying at full strength.
  bool fadeOut = true;
};

/// Owns the tween pool and advances it every frame. Main thread only.
class TweenManager final : public EngineSystem {
 public:
  /// A manager for `engine`, which must outlive it (the engine owns its systems).
  explicit TweenManager(Engine& engine);
  /// Frees every tween without callbacks.
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The manager of Engine::Current(), or null when there is no engine or no manager.
  static TweenManager* Current();
  /// The engine's manager. Asserts when the engine has none (the game's runtime set-up
  /// adds one; a test adds its own with AddSystem).
  static TweenManager& Of(Engine& engine);

  // --- Making tweens (the Tweens front calls these) ---
  /// Tween of one transform value towards `end` (scalar properties use end.x).
  /// `mode` matters for the rotation properties only.
  Tween To(Transform& target, TransformProperty property, Vec2 end, float duration,
           RotateMode mode = RotateMode::Shortest);
  /// Tween of a float reached through a getter and a setter, owned by `owner`.
  Tween To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
           float duration);
  /// Tween of a 2D vector reached through a getter and a setter, owned by `owner`.
  Tween To(const Object& owner, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
           float duration);
  /// Tween of a colour reached through a getter and a setter, owned by `owner`.
  Tween To(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
           float duration);
  /// Tween of a colour's alpha only; the other channels are read afresh every frame.
  Tween ToAlpha(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                float duration);
  /// A number running from `from` to `to`, handed to `onValue` every frame.
  Tween Value(const Object& owner, float from, float to, float duration, std::function<void(float)> onValue);
  /// Moves the target from where it stands through `waypoints` (world or local
  /// positions) along straight lines at constant speed.
  Tween Path(Transform& target, std::span<const Vec2> waypoints, float duration, bool local);
  /// Shakes a local value of the target around where it stands, ending exactly there.
  /// The jolts are drawn from the engine's seeded random source when the shake starts.
  Tween Shake(Transform& target, ShakeProperty property, float duration, const ShakeSettings& settings);
  /// An empty sequence owned by `owner`.
  Sequence NewSequence(const Object& owner);

  // --- By target ---
  /// Kills every tween whose target is `target` (exactly that object: a transform's
  /// tweens are not a game object's), those inside sequences included. With `complete`,
  /// each first jumps to its end. Returns how many were killed.
  int KillTweensOf(const Object& target, bool complete = false);
  /// Completes every tween of `target`; returns how many.
  int CompleteTweensOf(const Object& target);
  /// True when some tween of `target` is playing.
  bool IsTweening(const Object& target);
  /// Kills every tween (OnKill fires; with `complete`, OnComplete first).
  void KillAll(bool complete = false);
  /// Number of tweens alive, those inside sequences included.
  int ActiveCount() const { return aliveCount_; }
  /// Slots in the pool (grows in blocks, never shrinks).
  int Capacity() const { return static_cast<int>(blocks_.size()) * kBlockSize; }

  // --- Engine phases ---
  /// Advances every tween: scaled ones by `deltaTime`, unscaled ones by `unscaledDeltaTime`.
  void Animate(float deltaTime, float unscaledDeltaTime) override;
  /// Frees the tweens whose targets went with the old scene.
  void SceneUnloaded() override;

 private:
  template <typename>
  friend class TweenOps;
  friend class Sequence;

  static constexpr int kBlockShift = 8;
  static constexpr int kBlockSize = 1 << kBlockShift;

  // What the handles ask for; the handles forward here (they are the public face).
  enum class Kind : std::uint8_t;
  enum class Query : std::uint8_t { Active, Playing, Complete, Elapsed, Duration, CompletedLoops };
  enum class Command : std::uint8_t { Kill, Complete, Pause, Play, Restart, Rewind };
  enum class Option : std::uint8_t { Delay, Snapping, Relative, SpeedBased, Unscaled, AutoKill };
  enum class Callback : std::uint8_t { Start, Update, StepComplete, Complete, Kill };
  enum class Place : std::uint8_t {
    Append,
    Join,
    Insert,
    Prepend,
    AppendInterval,
    PrependInterval,
    AppendCallback,
    InsertCallback
  };
  struct Values;
  struct Slot;
  struct Extras;
  struct Block;

  // Handle operations (TweenOps and Sequence forward here).
  float Ask(TweenId id, Query query, bool flag);
  void Run(TweenId id, Command command, bool flag);
  void SetOption(TweenId id, Option option, float value, bool flag);
  void SetEase(TweenId id, Ease ease);
  void SetLoops(TweenId id, int loops, LoopType type);
  void SetTarget(TweenId id, const Object& target);
  void SetFrom(TweenId id, const float* from, int count);
  void SetCallback(TweenId id, Callback which, std::function<void()> fn);
  void Add(TweenId sequence, Place place, float seconds, TweenId child, std::function<void()> fn);

  // Pool.
  Slot& Hot(std::uint32_t index) const;
  Extras& Cold(std::uint32_t index) const;
  std::uint32_t Allocate(Kind kind, const Object* target, const Object* subject);
  static void SetEnd(Slot& s, const float* end, int count);
  void Grow();
  void Release(std::uint32_t index);
  std::uint32_t Find(TweenId id);
  bool TargetAlive(const Slot& s) const;
  void MarkDead(std::uint32_t index);
  void Tick(float deltaTime, float unscaledDeltaTime);
  void Sweep();

  // Playing.
  void KillSlot(std::uint32_t index, bool complete);
  void Goto(std::uint32_t index, double elapsed);
  void GotoBack(std::uint32_t index, double elapsed, bool callbacks);
  void Startup(std::uint32_t index);
  void Apply(std::uint32_t index, int loop, double position, bool callbacks);
  void Drive(std::uint32_t index, float position, bool callbacks);
  void Write(std::uint32_t index, const Values& v);
  Values Read(std::uint32_t index);
  void Fire(std::uint32_t index, Callback which);
  void FireEntry(std::uint32_t sequence, std::uint32_t callback);
  void BuildShake(std::uint32_t index);
  void BuildPath(std::uint32_t index);
  double FullDuration(const Slot& s) const;
  void Collect(ObjectId target, std::uint32_t index);
  template <typename Fn>
  int ForTweensOf(const Object& target, Fn&& fn);

  Engine& engine_;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<std::uint32_t> freeSlots_;
  // Every living top-level tween and sequence, in creation order. Tweens inside a
  // sequence are reached through it.
  std::vector<std::uint32_t> active_;
  std::vector<TweenId> scratch_;  // matches of KillTweensOf, reused (nested calls stack up)
  // Slots freed while the frame's walk runs wait here, so that no slot is handed out
  // again while the walk may still meet its old index.
  std::vector<std::uint32_t> deferredFree_;
  bool walking_ = false;
  int aliveCount_ = 0;
};

}  // namespace pf
