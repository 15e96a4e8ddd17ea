// SwipeManager: the level's swipe detector. It watches the one pointer and, when a
// finger travels far enough (in centimetres, so the feel is the same on every screen),
// reports the swipe's compass direction and a velocity through OnSwipeDetected. A touch
// that begins on an object of LayerMaskHit (a lever, a wheel) is the player working that
// object and never counts as a swipe. The tutorials switch it on and off through
// autoDetectSwipes; the hero itself is steered by the move buttons and keys.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/hero/swipe.h"

namespace pinfall {

/// Swipe detector of a level scene.
class SwipeManager final : public pf::Behaviour {
 public:
  /// Listener of a detected swipe: its direction (None when it matched none) and velocity.
  using SwipeListener = std::function<void(Swipe swipeDirection, pf::Vec2 swipeVelocity)>;

  /// The live detector; null when the level has none.
  static pf::Ref<SwipeManager> instance;

  static constexpr float eightDirAngle = 0.906f;
  static constexpr float fourDirAngle = 0.5f;
  static constexpr float defaultDPI = 72.0f;
  static constexpr float dpcmFactor = 2.54f;

  // --- Editor settings ---
  /// Shortest swipe, in centimetres of finger travel.
  float minSwipeLength = 0.5f;
  /// Report a swipe as soon as it is long enough, while the finger is still down.
  bool triggerSwipeAtMinLength = false;
  /// Match the diagonals too (otherwise only the four straight directions).
  bool useEightDirections = false;
  /// Layers of the objects a touch works instead of swiping.
  pf::LayerMask LayerMaskHit;
  /// Detect at all (the tutorials switch it).
  bool autoDetectSwipes = false;
  /// Screen density in dots per inch; 0 when the platform does not report one (72 is
  /// then assumed).
  float screenDpi = 0.0f;

  // --- Detection state (read by whoever listens) ---
  pf::Vec2 swipeVelocity;
  float dpcm = defaultDPI / dpcmFactor;
  double swipeStartTime = 0;
  double swipeEndTime = 0;
  bool swipeEnded = false;
  Swipe swipeDirection = Swipe::None;
  pf::Vec2 firstPressPos;
  pf::Vec2 secondPressPos;
  /// The current touch began on an object of LayerMaskHit.
  bool ray = false;

  /// Adds a listener of detected swipes.
  void AddSwipeListener(SwipeListener listener);
  /// Removes every listener.
  void RemoveAllSwipeListeners() { OnSwipeDetected.clear(); }

  /// The direction a swipe vector points in, by the rule above (None for a zero vector
  /// or one that is not close enough to any direction).
  static Swipe DirectionOf(pf::Vec2 swipe, bool eightDirections);

  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

  /// Listeners of detected swipes, called in the order added.
  std::vector<SwipeListener> OnSwipeDetected;

 private:
  void DetectSwipe();
  void Evaluate();
};

}  // namespace pinfall
