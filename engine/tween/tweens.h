// Tweens: the short front game code uses to make tweens, in the words the game's own
// behaviours speak ("tween the bar's local X to PossIn over MoveTime"):
//
//   barTween_.Kill();
//   barTween_ = Tweens::MoveLocalX(bar, possIn, moveTime).SetEase(Ease::Linear);
//
// Transform tweens belong to the transform they move; value, vector and colour tweens
// to the owner passed first (usually the behaviour whose fields they change, so they
// die with it). Each reaches the TweenManager of the engine (adding one if the engine
// has none yet). Durations are seconds; the ease defaults to Ease::OutQuad.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace pf {

class Object;
class Transform;

namespace Tweens {

// --- Position ---
/// Moves the world position to `to`.
Tween Move(Transform& target, Vec2 to, float duration);
/// Moves the local position (relative to the parent) to `to`.
Tween MoveLocal(Transform& target, Vec2 to, float duration);
/// Moves the world x only; y is left free for other tweens and code.
Tween MoveX(Transform& target, float x, float duration);
/// Moves the world y only.
Tween MoveY(Transform& target, float y, float duration);
/// Moves the local x only.
Tween MoveLocalX(Transform& target, float x, float duration);
/// Moves the local y only.
Tween MoveLocalY(Transform& target, float y, float duration);

// --- Rotation (degrees, counter-clockwise) ---
/// Turns the world rotation to `degrees`, the shortest way or as given.
Tween Rotate(Transform& target, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
/// Turns the local rotation to `degrees`.
Tween RotateLocal(Transform& target, float degrees, float duration, RotateMode mode = RotateMode::Shortest);

// --- Scale (local) ---
/// Scales to `to`, each axis to its own value.
Tween Scale(Transform& target, Vec2 to, float duration);
/// Scales both axes to `to`.
Tween Scale(Transform& target, float to, float duration);
/// Scales the x axis only (its sign is the facing).
Tween ScaleX(Transform& target, float x, float duration);
/// Scales the y axis only.
Tween ScaleY(Transform& target, float y, float duration);

// --- Values through a getter and a setter ---
/// Tweens a colour, for sprites, images and texts the tween library does not know.
Tween ColorTo(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
              float duration);
/// Tweens only a colour's alpha; the other channels are read afresh every frame.
Tween Fade(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
           float duration);
/// Tweens a float field.
Tween To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration);
/// Tweens a 2D vector field (an anchored position, a texture offset).
Tween To(const Object& owner, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration);
/// Runs a number from `from` to `to` and hands it to `onValue` every frame.
Tween Value(const Object& owner, float from, float to, float duration, std::function<void(float)> onValue);

// --- Paths (straight lines between waypoints, constant speed) ---
/// From where the target stands through world-position `waypoints`.
Tween Path(Transform& target, std::span<const Vec2> waypoints, float duration);
/// Path({{3, 0}, {3, 4}}, 1): the same with the waypoints written in place.
Tween Path(Transform& target, std::initializer_list<Vec2> waypoints, float duration);
/// Through local-position waypoints.
Tween PathLocal(Transform& target, std::span<const Vec2> waypoints, float duration);
/// Through local-position waypoints written in place.
Tween PathLocal(Transform& target, std::initializer_list<Vec2> waypoints, float duration);

// --- Shakes (around where the target stands, ending exactly there) ---
/// Shakes the local position by up to `strength` on each axis.
Tween ShakePosition(Transform& target, float duration, Vec2 strength = {1.0f, 1.0f}, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
/// The same with one strength for both axes.
Tween ShakePosition(Transform& target, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);
/// Shakes the local rotation by up to `strength` degrees.
Tween ShakeRotation(Transform& target, float duration, float strength = 90.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
/// Shakes the local scale by up to `strength` on each axis.
Tween ShakeScale(Transform& target, float duration, Vec2 strength = {1.0f, 1.0f}, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
/// The same with one strength for both axes.
Tween ShakeScale(Transform& target, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true);

// --- Sequences and targets ---
/// An empty sequence that belongs to `owner`.
pf::Sequence Sequence(const Object& owner);
/// Kills every tween of `target` where it stands (with `complete`, at its end first): the
/// habit of "a new command kills the running tween". Returns how many were killed.
int KillTweensOf(const Object& target, bool complete = false);
/// Sends every tween of `target` to its end; returns how many.
int CompleteTweensOf(const Object& target);
/// True when a tween of `target` is playing.
bool IsTweening(const Object& target);

}  // namespace Tweens
}  // namespace pf
