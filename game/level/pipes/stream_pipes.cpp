/*
 * Shapes an air stream each frame and takes hold of what enters it. Each pipe's OnUpdate casts a
 * ray, writes the result into LstPoint[1], switches the effect by length and lets ApplyPoints pass
 * the shape to the edge collider. Separately, trigger contacts are sorted in StreamPipe: hero
 * colliders are counted into one HeroIn and one HeroOut, and others go to OtherIn and OtherOut.
 * The pipes differ in what they do without a ground hit and in how they hold and release the hero.
 */
#include "game/level/pipes/stream_pipes.h"

#include "engine/data/component_registry.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

namespace {
// A shorter stream is too short to show.
constexpr float kShortStream = 1.0f;
constexpr float kLv48RayLength = 5.0f;
// Added to the hit distance: ground at 3 gives a stream end at -3.2.
constexpr float kLv48Overreach = 0.2f;
}  // namespace

// --- Shared ---

void StreamPipe::OnCreate() {
  stream_ = gameObject().GetComponent<pf::EdgeCollider2D>();
  if (const pf::EdgeCollider2D* stream = stream_.Get()) LstPoint = stream->points();
  // A stream needs its mouth and its end, whatever the scene built.
  while (LstPoint.size() < 2) LstPoint.push_back({});
}

void StreamPipe::ApplyPoints() {
  pf::EdgeCollider2D* stream = stream_.Get();
  // The comparison spares the collider a new shape on frames where the ground has not moved.
  if (stream && stream->points() != LstPoint) stream->SetPoints(LstPoint);
}

float StreamPipe::GroundDistance(pf::Vec2 origin, pf::Vec2 direction, float distance) const {
  const pf::RaycastHit2D hit = pf::Physics2D::Raycast(origin, direction, distance, GroundLayer);
  // Zero is a real hit, at the origin itself, so a miss has to be negative and callers test d >= 0
  // or d < 0.
  return hit ? hit.distance : -1.0f;
}

void StreamPipe::Show(const pf::Ref<pf::GameObject>& fx, bool on) {
  if (pf::GameObject* object = fx.Get(); object && object->activeSelf() != on) object->SetActive(on);
}

void StreamPipe::OnTriggerBegin(pf::Collider2D& other) {
  if (other.gameObject().tag() != GameConfig::Hero) {
    OtherIn(other);
    return;
  }
  HeroController* hero = HeroController::Instance.Get();
  // With three hero colliders the count runs 1, 2, 3 and only the 1 calls HeroIn; on the way out
  // it runs 2, 1, 0 and only the 0 calls HeroOut.
  if (hero && ++heroColliders_ == 1) HeroIn(*hero);
}

void StreamPipe::OnTriggerEnd(pf::Collider2D& other) {
  if (other.gameObject().tag() != GameConfig::Hero) {
    OtherOut(other);
    return;
  }
  // An exit whose entry was not counted, as when there was no hero instance then, must not push
  // the count below zero.
  if (heroColliders_ == 0) return;
  HeroController* hero = HeroController::Instance.Get();
  // The decrement stands first in the condition, so the count stays right even when the hero is
  // gone.
  if (--heroColliders_ == 0 && hero) HeroOut(*hero);
}

// --- Pipe_inLv35 ---

void Pipe_inLv35::OnCreate() {
  StreamPipe::OnCreate();
  // Needs the base call before it, which makes sure that index 1 exists.
  oldPoint = LstPoint[1];
}

void Pipe_inLv35::OnUpdate() {
  // A switched-off stream keeps the shape it had.
  if (!stream_ || !stream_->enabled()) return;
  const float d = GroundDistance(transform().position(), {0, -1}, DistanceHit);
  if (d >= 0) {
    LstPoint[1] = {0, -d};
    // A hit at 0.8 hides the effect and one at 1.5 shows it; the collider is cut in both cases.
    Show(FxPipeActive, d > kShortStream);
  } else {
    LstPoint[1] = oldPoint;
    Show(FxPipeActive, true);
  }
  ApplyPoints();
  if (!lifting_) return;
  HeroController* hero = HeroController::Instance.Get();
  // A dead hero ends the lift without UnLockPipe here; only the arrival below gives control back.
  if (!hero || hero->IsDie()) {
    // With the mouth at y = 10 the hero has arrived from y = 9.25 upward. Clearing lifting_ makes
    // the release happen once and not on every frame he stays at the top.
    lifting_ = false;
  } else if (hero->transform().position().y >= transform().position().y - kArrivalDepth) {
    lifting_ = false;
    hero->UnLockPipe();
  }
}

void Pipe_inLv35::HeroIn(HeroController& hero) {
  // Centres the hero on the pipe sideways and keeps his height, so the pull starts from where he
  // came in.
  hero.transform().SetPosition({transform().position().x, hero.transform().position().y});
  hero.LockPipeActive();
  lifting_ = true;
}

void Pipe_inLv35::HeroOut(HeroController& hero) {
  lifting_ = false;
  // Also reached after an arrival has released the hero, so UnLockPipe can run twice for one
  // LockPipeActive.
  hero.UnLockPipe();
}

// --- absorb_pipeLv166 ---

void absorb_pipeLv166::OnUpdate() {
  const pf::Transform* parent = transform().parent();
  // The ray starts at the parent when there is one, although the points stay local to this pipe.
  const pf::Vec2 origin = parent ? parent->position() : transform().position();
  const float d = GroundDistance(origin, DirectRayCast, _distance);
  if (d >= 0) {
    LstPoint[1] = {0, -d};
    // Long again once what lay close below has gone.
    Show(Fx, NonOffEffect || d > kShortStream);
  } else {
    // No ground in reach means full length: with _distance at 5 the stream ends at -5.
    LstPoint[1] = {0, -_distance};
    Show(Fx, true);
  }
  ApplyPoints();
}

void absorb_pipeLv166::HeroIn(HeroController& hero) {
  hero.LockPipeActive();
  hero.transform().SetParent(&transform());
}

void absorb_pipeLv166::HeroOut(HeroController& hero) {
  // A hero who has been given another parent since, such as a bubble, stays with it.
  if (hero.transform().parent() == &transform()) hero.transform().SetParent(nullptr);
  hero.UnLockMove();
}

void absorb_pipeLv166::OtherIn(pf::Collider2D& other) {
  if (other.gameObject().tag() == GameConfig::BoxWood) other.transform().SetParent(&transform());
}

void absorb_pipeLv166::OtherOut(pf::Collider2D& other) {
  // The same parent test for boxes: one that something else has taken over is not pulled loose.
  if (other.gameObject().tag() == GameConfig::BoxWood && other.transform().parent() == &transform())
    other.transform().SetParent(nullptr);
}

// --- absorb_pipeLv48 ---

void absorb_pipeLv48::OnUpdate() {
  const float d = GroundDistance(transform().position(), DirectRayCast, kLv48RayLength);
  // Unlike the other two pipes, a miss changes nothing: the stream and its effect stay as the last
  // hit left them.
  if (d < 0) return;
  LstPoint[1] = {0, -(d + kLv48Overreach)};
  // Judged by the bare distance: a hit at 0.9 gives a stream of 1.1 and still hides the effect
  // unless NonOffEffect is set.
  Show(Fx, NonOffEffect || d > kShortStream);
  ApplyPoints();
}

void absorb_pipeLv48::HeroIn(HeroController& hero) {
  hero.LockPipeActive();
  hero.transform().SetParent(&transform());
}

void absorb_pipeLv48::HeroOut(HeroController& hero) {
  if (hero.transform().parent() == &transform()) hero.transform().SetParent(nullptr);
  hero.UnLockPipe();
}

}  // namespace pinfall

// LstPoint is in none of the three descriptions, since OnCreate takes it from the edge collider.
PF_REGISTER_COMPONENT(pinfall::Pipe_inLv35) {
  using pinfall::Pipe_inLv35;
  return pf::Describe<Pipe_inLv35>("Pipe_inLv35")
      .Field("FxPipeActive", &Pipe_inLv35::FxPipeActive)
      .Field("GroundLayer", &Pipe_inLv35::GroundLayer)
      .Field("DistanceHit", &Pipe_inLv35::DistanceHit);
}

PF_REGISTER_COMPONENT(pinfall::absorb_pipeLv166) {
  using pinfall::absorb_pipeLv166;
  return pf::Describe<absorb_pipeLv166>("absorb_pipeLv166")
      .Field("Fx", &absorb_pipeLv166::Fx)
      .Field("GroundLayer", &absorb_pipeLv166::GroundLayer)
      .Field("DirectRayCast", &absorb_pipeLv166::DirectRayCast)
      .Field("NonOffEffect", &absorb_pipeLv166::NonOffEffect)
      .Field("_distance", &absorb_pipeLv166::_distance);
}

PF_REGISTER_COMPONENT(pinfall::absorb_pipeLv48) {
  using pinfall::absorb_pipeLv48;
  return pf::Describe<absorb_pipeLv48>("absorb_pipeLv48")
      .Field("Fx", &absorb_pipeLv48::Fx)
      .Field("GroundLayer", &absorb_pipeLv48::GroundLayer)
      .Field("DirectRayCast", &absorb_pipeLv48::DirectRayCast)
      .Field("NonOffEffect", &absorb_pipeLv48::NonOffEffect);
}
