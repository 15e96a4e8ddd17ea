#include "game/level/creatures/snail_lv86.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/level/creatures/creature_skeleton.h"

namespace pinfall {

void SnailLv86::OnCreate() {
  localScale = transform().localScale();
  skeleton_ = creatures::FindSkeleton(gameObject());
  if (!rigidbody2D) rigidbody2D = gameObject().GetComponent<pf::Rigidbody2D>();
  if (!rigidbody2D)
    pf::Log::Error("SnailLv86", pf::Str(gameObject().name(), ": SnailLv86 needs a Rigidbody2D to crawl"));
}

void SnailLv86::SnailMove(float x) {
  if (!std::isfinite(x)) return;
  tweenMove.Kill();
  Face(x);
  creatures::PlayStartThenLoop(skeleton_, On, Move, nullptr);
  StopRoutine(crawl_);
  crawl_ = StartRoutine(CrawlRoutine({x, transform().position().y}));
}

void SnailLv86::Face(float targetX) {
  const pf::Vec2 facing = targetX > transform().position().x ? localScale : pf::Vec2{-localScale.x, localScale.y};
  // A scale change rebuilds the snail's shapes, so it is written only when it turns.
  if (transform().localScale().x != facing.x || transform().localScale().y != facing.y)
    transform().SetLocalScale(facing);
}

pf::Routine SnailLv86::CrawlRoutine(pf::Vec2 target) {
  while (true) {
    pf::Rigidbody2D* body = rigidbody2D.Get();
    if (!body) co_return;
    const float x = body->position().x;
    if (std::fabs(target.x - x) <= kArriveDistance) break;
    // Head for the target rather than along the facing alone: a snail pushed past its
    // target turns back instead of walking away for ever.
    const float direction = target.x > x ? 1.0f : -1.0f;
    Face(target.x);
    body->SetVelocity({direction * Speed, body->velocity().y});
    co_await pf::NextFrame();
  }
  // Stopping means standing still, not coasting on the last crawl speed.
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) body->SetVelocity({0, body->velocity().y});
  creatures::Play(skeleton_, Off, false);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SnailLv86) {
  using pinfall::SnailLv86;
  return pf::Describe<SnailLv86>("SnailLv86")
      .Field("On", &SnailLv86::On)
      .Field("Off", &SnailLv86::Off)
      .Field("Move", &SnailLv86::Move)
      .Field("rigidbody2D", &SnailLv86::rigidbody2D)
      .Field("Speed", &SnailLv86::Speed)
      .Operation("SnailMove", &SnailLv86::SnailMove);
}
