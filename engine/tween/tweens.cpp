/*
 * Turns each call into one request to a TweenManager and keeps no tween state of its own. Calls
 * that move a transform find the manager through that transform's object, world and engine; calls
 * that work through an owner have no transform to follow, so they use the current engine.
 * Single-axis and rotation calls put their one number in x of the Vec2 they pass, whatever axis it
 * is meant for. The kill, complete and query calls at the end accept that there may be no manager
 * at all.
 */
#include "engine/tween/tweens.h"

#include <utility>

#include "engine/core/assert.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pf::Tweens {
namespace {

// Follows the target to its own engine, so the result does not depend on which engine is current.
TweenManager& ManagerOf(const Transform& target) { return TweenManager::Of(target.gameObject().world().engine()); }

TweenManager& CurrentManager() {
  Engine* engine = Engine::Current();
  // A current engine is a precondition: the next line dereferences the pointer to reach the
  // manager.
  PF_ASSERT(engine != nullptr, "tweens need a running Engine; create one before making tweens");
  return TweenManager::Of(*engine);
}

// Rotate and RotateLocal are the callers that pass a mode; the position and scale calls leave the
// default.
Tween On(Transform& target, TransformProperty property, Vec2 to, float duration,
         RotateMode mode = RotateMode::Shortest) {
  return ManagerOf(target).To(target, property, to, duration, mode);
}

}  // namespace

Tween Move(Transform& target, Vec2 to, float duration) { return On(target, TransformProperty::Position, to, duration); }
Tween MoveLocal(Transform& target, Vec2 to, float duration) {
  return On(target, TransformProperty::LocalPosition, to, duration);
}
Tween MoveX(Transform& target, float x, float duration) {
  return On(target, TransformProperty::PositionX, {x, 0}, duration);
}
// The y goes in x of the Vec2 because WriteTransform takes v.x for single-axis properties and the
// property picks the axis. MoveY to 5 passes {5, 0}, and writing that end value keeps the current
// x and sets y to 5; passing {0, 5} would send y to 0.
Tween MoveY(Transform& target, float y, float duration) {
  return On(target, TransformProperty::PositionY, {y, 0}, duration);
}
Tween MoveLocalX(Transform& target, float x, float duration) {
  return On(target, TransformProperty::LocalPositionX, {x, 0}, duration);
}
Tween MoveLocalY(Transform& target, float y, float duration) {
  return On(target, TransformProperty::LocalPositionY, {y, 0}, duration);
}

Tween Rotate(Transform& target, float degrees, float duration, RotateMode mode) {
  return On(target, TransformProperty::Rotation, {degrees, 0}, duration, mode);
}
Tween RotateLocal(Transform& target, float degrees, float duration, RotateMode mode) {
  return On(target, TransformProperty::LocalRotation, {degrees, 0}, duration, mode);
}

Tween Scale(Transform& target, Vec2 to, float duration) {
  return On(target, TransformProperty::LocalScale, to, duration);
}
// Both axes get the same end value, not the same factor: a scale of (1, 2) taken to 3 ends at (3,
// 3), so proportions are not kept.
Tween Scale(Transform& target, float to, float duration) {
  return On(target, TransformProperty::LocalScale, {to, to}, duration);
}
Tween ScaleX(Transform& target, float x, float duration) {
  return On(target, TransformProperty::LocalScaleX, {x, 0}, duration);
}
Tween ScaleY(Transform& target, float y, float duration) {
  return On(target, TransformProperty::LocalScaleY, {y, 0}, duration);
}

// The callables arrive by value and are moved on, which spares a second copy of whatever they
// capture.
Tween ColorTo(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
              float duration) {
  return CurrentManager().To(owner, std::move(getter), std::move(setter), to, duration);
}
Tween Fade(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
           float duration) {
  return CurrentManager().ToAlpha(owner, std::move(getter), std::move(setter), alpha, duration);
}
Tween To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration) {
  return CurrentManager().To(owner, std::move(getter), std::move(setter), to, duration);
}
Tween To(const Object& owner, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration) {
  return CurrentManager().To(owner, std::move(getter), std::move(setter), to, duration);
}
// There is no getter to ask for a starting value, so the caller supplies `from`.
Tween Value(const Object& owner, float from, float to, float duration, std::function<void(float)> onValue) {
  return CurrentManager().Value(owner, from, to, duration, std::move(onValue));
}

Tween Path(Transform& target, std::span<const Vec2> waypoints, float duration) {
  return ManagerOf(target).Path(target, waypoints, duration, false);
}
// The span views the list's backing array, which lives only until the caller's full expression
// ends. The points must therefore be copied during this call; a kept span would dangle.
Tween Path(Transform& target, std::initializer_list<Vec2> waypoints, float duration) {
  return ManagerOf(target).Path(target, std::span<const Vec2>(waypoints.begin(), waypoints.size()), duration, false);
}
// The final `true` selects local positions; Path passes `false` for world positions.
Tween PathLocal(Transform& target, std::span<const Vec2> waypoints, float duration) {
  return ManagerOf(target).Path(target, waypoints, duration, true);
}
Tween PathLocal(Transform& target, std::initializer_list<Vec2> waypoints, float duration) {
  return ManagerOf(target).Path(target, std::span<const Vec2>(waypoints.begin(), waypoints.size()), duration, true);
}

// The inner braces fill the shake settings by position, so their order has to match that type's
// fields.
Tween ShakePosition(Transform& target, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
  return ManagerOf(target).Shake(target, ShakeProperty::Position, duration, {strength, vibrato, randomness, fadeOut});
}
// Spelling out Vec2 selects the overload above; passing the bare float would make this function
// call itself without end.
Tween ShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakePosition(target, duration, Vec2{strength, strength}, vibrato, randomness, fadeOut);
}
// A rotation is a single number, so the strength sits in x and y stays 0.
Tween ShakeRotation(Transform& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ManagerOf(target).Shake(target, ShakeProperty::Rotation, duration,
                                 {{strength, 0.0f}, vibrato, randomness, fadeOut});
}
Tween ShakeScale(Transform& target, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
  return ManagerOf(target).Shake(target, ShakeProperty::Scale, duration, {strength, vibrato, randomness, fadeOut});
}
Tween ShakeScale(Transform& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(target, duration, Vec2{strength, strength}, vibrato, randomness, fadeOut);
}

// The return type needs its `pf::` because inside this namespace the function's own name hides the
// type.
pf::Sequence Sequence(const Object& owner) { return CurrentManager().NewSequence(owner); }

// Without a manager there are no tweens to kill, so the answer is 0 and none is created for the
// question.
int KillTweensOf(const Object& target, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->KillTweensOf(target, complete) : 0;
}
int CompleteTweensOf(const Object& target) {
  TweenManager* m = TweenManager::Current();
  return m ? m->CompleteTweensOf(target) : 0;
}
bool IsTweening(const Object& target) {
  TweenManager* m = TweenManager::Current();
  return m && m->IsTweening(target);
}

}  // namespace pf::Tweens
