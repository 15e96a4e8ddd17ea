#include "game/ui/tutorial/tutorial_hand.h"

#include <algorithm>
#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pinfall {

namespace {
// Seconds the finger stays down and up in a tap.
constexpr float kTapHalf = 0.5f;
// A swipe goes out at twice and comes back at four times the frame rate of t: 0.5 s and
// 0.25 s, with a 0.5 s rest between.
constexpr float kSwipeOutRate = 2.0f;
constexpr float kSwipeBackRate = 4.0f;
constexpr float kSwipeRest = 0.5f;
// The hand rests lifted on the wheel before it starts to turn.
constexpr float kCircleLead = 0.3f;
}  // namespace

void TutorialHand::Click(pf::Vec2 Pos) { Play(ClickRoutine(Pos)); }

void TutorialHand::Move(pf::Vec2 startPos, pf::Vec2 endPos) { Play(MoveRoutine(startPos, endPos)); }

void TutorialHand::MoveCircle(pf::Vec2 startPoss, float speed) { Play(CircleRoutine(startPoss, speed)); }

void TutorialHand::Play(pf::Routine gesture) {
  StopRoutine(gesture_);
  gesture_ = StartRoutine(std::move(gesture));
}

pf::Routine TutorialHand::ClickRoutine(pf::Vec2 pos) {
  transform().SetPosition(pos);
  ClearTrail();
  for (;;) {
    ShowSprite(sprClick);
    co_await pf::Wait(kTapHalf);
    ShowSprite(sprRelease);
    co_await pf::Wait(kTapHalf);
  }
}

pf::Routine TutorialHand::MoveRoutine(pf::Vec2 startPos, pf::Vec2 endPos) {
  pf::Transform& hand = transform();
  hand.SetPosition(startPos);
  for (;;) {
    float t = 0;
    ShowSprite(sprClick);
    hand.SetPosition(startPos);
    ClearTrail();
    ShowTrail(true);
    while (t < 1) {
      hand.SetPosition(pf::Vec2::Lerp(startPos, endPos, std::clamp(t, 0.0f, 1.0f)));
      t += kSwipeOutRate * engine().time().deltaTime();
      co_await pf::NextFrame();
    }
    ShowTrail(false);
    co_await pf::Wait(kSwipeRest);
    ShowSprite(sprRelease);
    t = 0;
    while (t < 1) {
      hand.SetPosition(pf::Vec2::Lerp(endPos, startPos, std::clamp(t, 0.0f, 1.0f)));
      t += kSwipeBackRate * engine().time().deltaTime();
      co_await pf::NextFrame();
    }
  }
}

pf::Routine TutorialHand::CircleRoutine(pf::Vec2 centre, float speed) {
  pf::Transform& hand = transform();
  hand.SetPosition(centre);
  ClearTrail();
  ShowSprite(sprRelease);
  co_await pf::Wait(kCircleLead);
  ShowSprite(sprClick);
  float angle = 0;
  for (;;) {
    angle += engine().time().deltaTime() * speed;
    hand.SetPosition(centre + pf::Vec2{kCircleWidth * std::cos(angle), kCircleHeight * std::sin(angle)});
    // One frame is the last frame's time: the hand moves on every frame.
    co_await pf::NextFrame();
  }
}

void TutorialHand::ShowSprite(const std::string& sprite) {
  if (pf::SpriteRenderer* sprites = render.Get()) sprites->SetSprite(sprite);
}

void TutorialHand::ClearTrail() {
  if (pf::TrailRenderer* trail = trailRenderer.Get()) trail->Clear();
}

void TutorialHand::ShowTrail(bool shown) {
  if (pf::TrailRenderer* trail = trailRenderer.Get()) trail->gameObject().SetActive(shown);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TutorialHand) {
  using pinfall::TutorialHand;
  return pf::Describe<TutorialHand>("TutorialHand")
      .Field("sprClick", &TutorialHand::sprClick)
      .Field("sprRelease", &TutorialHand::sprRelease)
      .Field("render", &TutorialHand::render)
      .Field("trailRenderer", &TutorialHand::trailRenderer);
}
