/*
 * Turns a destination into velocity, one fixed step at a time. SetDestination plans at once but
 * only records the outcome: a rejection waits in pending_, a replaced callback in dropped_.
 * OnFixedUpdate then answers dropped callbacks, reports a pending rejection, checks for arrival
 * and finally steers toward path_[corner_]. Callbacks may call back into the agent, so state is
 * settled before they run.
 */
#include "engine/nav/nav_agent_2d.h"

#include <algorithm>
#include <utility>

#include "engine/data/component_registry.h"
#include "engine/nav/nav_area_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pf {
namespace {

// Room for the corners of a long path and a few replaced callbacks, so steady chasing
// never grows a buffer.
constexpr std::size_t kReservedCorners = 64;

}  // namespace

void NavAgent2D::OnCreate() {
  body_ = gameObject().GetComponent<Rigidbody2D>();
  path_.reserve(kReservedCorners);
  dropped_.reserve(4);
}

void NavAgent2D::OnEnable() {
  // moving_ survives being switched off and so marks a journey to resume. When the new plan fails,
  // the rejection is left for the next fixed step.
  if (moving_ && !Plan()) {
    moving_ = false;
    pending_ = Report::Invalid;
  }
}

NavArea2D* NavAgent2D::Area() {
  if (!area) area = gameObject().world().FindObjectOfType<NavArea2D>();
  return area.Get();
}

bool NavAgent2D::Plan() {
  corner_ = 0;
  NavArea2D* navArea = Area();
  return navArea && navArea->FindPath(transform().position(), destination_, path_);
}

bool NavAgent2D::SetDestination(Vec2 destination) { return SetDestination(destination, nullptr); }

bool NavAgent2D::SetDestination(Vec2 destination, std::function<void(bool)> done) {
  // An unanswered callback is parked, so it still hears a result when destinations change several
  // times between two steps.
  if (done_) dropped_.push_back(std::move(done_));
  done_ = std::move(done);
  destination_ = destination;
  if (Plan()) {
    moving_ = true;
    pending_ = Report::None;
    return true;
  }
  path_.clear();
  moving_ = false;
  pending_ = Report::Invalid;
  if (isActiveAndEnabled()) Steer({0, 0});
  return false;
}

void NavAgent2D::ResetPath() {
  if (done_) dropped_.push_back(std::move(done_));
  done_ = nullptr;
  path_.clear();
  moving_ = false;
  pending_ = Report::None;
  if (isActiveAndEnabled()) Steer({0, 0});
}

void NavAgent2D::OnFixedUpdate() {
  // Indexed, and moved out before the call, because a callback may set another destination and so
  // append to dropped_; that entry is answered in this same pass.
  for (std::size_t i = 0; i < dropped_.size(); ++i) {
    std::function<void(bool)> done = std::move(dropped_[i]);
    if (done) done(false);
  }
  dropped_.clear();
  if (pending_ == Report::Invalid) {
    // Cleared before delivery, so a rejection caused by a listener's own SetDestination survives
    // to the next step.
    pending_ = Report::None;
    Deliver(Report::Invalid);
    return;
  }
  if (!moving_) return;

  const Vec2 position = transform().position();
  const float dt = engine().time().fixedDeltaTime;
  if (Vec2::Distance(position, destination_) <= stoppingDistance) {
    // Cleared first: a listener that sets the next destination turns it back on, and clearing it
    // afterwards would cancel that journey.
    moving_ = false;
    Steer({0, 0});
    Deliver(Report::Reached);
    return;
  }
  // A corner counts as passed once the agent would reach it within this step.
  const float step = speed * dt;
  // The last corner is never skipped, since arrival is judged by the distance to destination_
  // above. At speed 2 and a 0.02 s step the agent covers 0.04, so the default stoppingDistance of
  // 0.05 decides.
  while (corner_ + 1 < path_.size() && Vec2::Distance(position, path_[corner_]) <= std::max(step, stoppingDistance))
    ++corner_;
  const Vec2 target = corner_ < path_.size() ? path_[corner_] : destination_;
  const Vec2 toTarget = target - position;
  const float distance = toTarget.Length();
  if (distance <= 0 || dt <= 0) return;
  // Never overshoot the last corner: the final step lands on it.
  const float pace = std::min(speed, distance / dt);
  // With speed 5, a 0.02 s step and 0.06 left, pace is min(5, 3) = 3, which covers exactly 0.06.
  Steer(toTarget * (pace / distance));
}

void NavAgent2D::Steer(Vec2 velocity) {
  Rigidbody2D* body = body_.Get();
  if (body && body->bodyType() != RigidbodyType2D::Static) {
    body->SetVelocity(velocity);
    return;
  }
  const float dt = engine().time().fixedDeltaTime;
  if (velocity.x != 0 || velocity.y != 0) transform().SetPosition(transform().position() + velocity * dt);
}

void NavAgent2D::Deliver(Report report) {
  if (done_) {
    // Taken out of done_ before the call; otherwise a SetDestination inside it would park the same
    // callback in dropped_ and it would be called twice.
    std::function<void(bool)> done = std::move(done_);
    done_ = nullptr;
    done(report == Report::Reached);
  }
  delivering_ = true;
  // Listeners added meanwhile wait for the next report; removed ones are skipped.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (listeners_[i].kind != report || !listeners_[i].fn) continue;
    // A copy, because the listener may remove itself, which empties fn, or add another, which may
    // reallocate listeners_.
    std::function<void()> listener = listeners_[i].fn;
    listener();
  }
  delivering_ = false;
  std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
}

NavAgent2D::ListenerId NavAgent2D::AddListener(Report kind, std::function<void()> listener) {
  const ListenerId id = nextId_++;
  listeners_.push_back({id, kind, std::move(listener)});
  return id;
}

NavAgent2D::ListenerId NavAgent2D::AddReachedListener(std::function<void()> listener) {
  return AddListener(Report::Reached, std::move(listener));
}

NavAgent2D::ListenerId NavAgent2D::AddInvalidListener(std::function<void()> listener) {
  return AddListener(Report::Invalid, std::move(listener));
}

void NavAgent2D::RemoveListener(ListenerId id) {
  for (Listener& l : listeners_) {
    if (l.id != id) continue;
    // Only emptied here: erasing during Deliver would shift the entries its index loop walks over.
    l.fn = nullptr;
  }
  if (!delivering_) std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
}

}  // namespace pf

PF_REGISTER_COMPONENT(pf::NavAgent2D) {
  using pf::NavAgent2D;
  return pf::Describe<NavAgent2D>("NavAgent2D")
      .Field("speed", &NavAgent2D::speed)
      .Field("stoppingDistance", &NavAgent2D::stoppingDistance)
      .Field("area", &NavAgent2D::area)
      .Operation("ResetPath", &NavAgent2D::ResetPath)
      .Operation("SetEnabled", &pf::Behaviour::SetEnabled);
}
