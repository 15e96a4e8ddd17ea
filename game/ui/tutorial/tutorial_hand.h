// TutorialHand: the pointing hand of the first levels' tutorials. A controller puts it
// somewhere with one of three gestures (a tap, a swipe, a circle) and the hand repeats
// that gesture until its object is hidden. Hiding the object is how a gesture ends: the
// gesture runs as this behaviour's routine, and routines stop with their behaviour.
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class SpriteRenderer;
class TrailRenderer;
}  // namespace pf

namespace pinfall {

/// The tutorials' hand (all fields editor-set).
class TutorialHand final : public pf::Behaviour {
 public:
  /// Half the width and half the height of the circle gesture, world units.
  static constexpr float kCircleWidth = 0.8f;
  static constexpr float kCircleHeight = 0.8f;

  /// Art names of the finger pressed and lifted.
  std::string sprClick;
  std::string sprRelease;
  /// Shows one of the two sprites.
  pf::Ref<pf::SpriteRenderer> render;
  /// The trail behind a swiping hand; its object is shown only while the hand swipes out.
  pf::Ref<pf::TrailRenderer> trailRenderer;

  /// Taps at `Pos` (world): pressed half a second, lifted half a second, again and again.
  void Click(pf::Vec2 Pos);
  /// Swipes from `startPos` to `endPos` (world) in 0.5 s with a trail, lifts, waits and
  /// slides back in 0.25 s, again and again.
  void Move(pf::Vec2 startPos, pf::Vec2 endPos);
  /// Circles around `startPoss` (world) with the finger pressed, `speed` radians a second.
  void MoveCircle(pf::Vec2 startPoss, float speed);

 private:
  pf::Routine ClickRoutine(pf::Vec2 pos);
  pf::Routine MoveRoutine(pf::Vec2 startPos, pf::Vec2 endPos);
  pf::Routine CircleRoutine(pf::Vec2 centre, float speed);
  // One gesture at a time: a new one replaces the running one, or two loops would fight
  // over the sprite and the hand would flicker.
  void Play(pf::Routine gesture);
  void ShowSprite(const std::string& sprite);
  void ClearTrail();
  void ShowTrail(bool shown);

  pf::RoutineHandle gesture_;
};

}  // namespace pinfall
