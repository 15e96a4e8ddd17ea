/*
 * Turns the pointer's press, drag and release into a compass direction and hands it to the
 * registered listeners. While autoDetectSwipes is on, DetectSwipe follows the pointer's phase each
 * frame and stores the two end points; Evaluate measures the distance between them, asks
 * DirectionOf for the direction and calls the listeners. swipeEnded ties the frames of one touch
 * together: the press clears it and the first swipe long enough sets it, so a touch reports at
 * most once.
 */
#include "game/hero/swipe_manager.h"

#include "engine/data/component_registry.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/time/engine.h"

namespace pinfall {

pf::Ref<SwipeManager> SwipeManager::instance;

PF_REGISTER_COMPONENT(pinfall::SwipeManager) {
  return pf::Describe<pinfall::SwipeManager>("SwipeManager")
      .Field("minSwipeLength", &pinfall::SwipeManager::minSwipeLength)
      .Field("triggerSwipeAtMinLength", &pinfall::SwipeManager::triggerSwipeAtMinLength)
      .Field("useEightDirections", &pinfall::SwipeManager::useEightDirections)
      .Field("LayerMaskHit", &pinfall::SwipeManager::LayerMaskHit)
      .Field("autoDetectSwipes", &pinfall::SwipeManager::autoDetectSwipes)
      .Field("screenDpi", &pinfall::SwipeManager::screenDpi);
}

void SwipeManager::AddSwipeListener(SwipeListener listener) {
  // An empty std::function throws when called, so it is not stored.
  if (listener) OnSwipeDetected.push_back(std::move(listener));
}

Swipe SwipeManager::DirectionOf(pf::Vec2 swipe, bool eightDirections) {
  const pf::Vec2 direction = swipe.Length() < 0.00001f ? pf::Vec2{} : swipe.Normalized();
  const float threshold = eightDirections ? eightDirAngle : fourDirAngle;
  // With four directions the diagonals are never reached: a unit vector has a component of at
  // least 0.707, above 0.5. With eight, (3, 4) becomes (0.6, 0.8); Up gives 0.8, short of 0.906,
  // while UpRight gives 1.4 and matches.
  for (const auto& [name, vector] : kCardinalDirections)
    if (pf::Vec2::Dot(vector, direction) > threshold) return name;
  return Swipe::None;
}

void SwipeManager::OnCreate() {
  instance = this;
  // Pixels per centimetre: 72 / 2.54 is about 28.3, so the default minimum of 0.5 cm takes about
  // 14 pixels.
  dpcm = (screenDpi > 0 ? screenDpi : defaultDPI) / dpcmFactor;
}

void SwipeManager::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void SwipeManager::OnUpdate() {
  if (autoDetectSwipes) DetectSwipe();
}

void SwipeManager::DetectSwipe() {
  const pf::Input* input = pf::Input::Find(engine());
  if (!input) return;
  switch (input->pointerPhase()) {
    case pf::PointerPhase::None: swipeDirection = Swipe::None; return;
    case pf::PointerPhase::Began: {
      firstPressPos = input->pointerPosition();
      secondPressPos = firstPressPos;
      swipeStartTime = engine().time().time;
      swipeEnded = false;
      ray = false;
      if (pf::PhysicsWorld* physics = pf::PhysicsWorld::Find(engine()))
        ray = static_cast<bool>(physics->Raycast(input->pointerWorldPosition(), pf::Vec2{}, 0.0f, LayerMaskHit));
      // A tap that goes down and up in one frame is still a finished gesture.
      if (input->GetPointerUp() && !ray) Evaluate();
      return;
    }
    case pf::PointerPhase::Ended:
      secondPressPos = input->pointerPosition();
      if (!ray) Evaluate();
      return;
    case pf::PointerPhase::Moved:
    case pf::PointerPhase::Stationary:
      secondPressPos = input->pointerPosition();
      if (triggerSwipeAtMinLength) Evaluate();
      return;
  }
}

void SwipeManager::Evaluate() {
  if (swipeEnded) return;
  const pf::Vec2 swipe = secondPressPos - firstPressPos;
  const float lengthCm = swipe.Length() / dpcm;
  if (lengthCm < minSwipeLength) {
    if (!triggerSwipeAtMinLength) swipeDirection = Swipe::None;
    return;
  }
  swipeEndTime = engine().time().time;
  swipeVelocity = swipe * static_cast<float>(swipeEndTime - swipeStartTime);
  swipeDirection = DirectionOf(swipe, useEightDirections);
  swipeEnded = true;
  // A listener may add another; the new one hears the next swipe.
  const std::size_t count = OnSwipeDetected.size();
  for (std::size_t i = 0; i < count && i < OnSwipeDetected.size(); ++i) {
    // Called through a copy, because a listener that adds or clears listeners may move or destroy
    // the stored one while it runs.
    const SwipeListener listener = OnSwipeDetected[i];
    listener(swipeDirection, swipeVelocity);
  }
}

}  // namespace pinfall
