/*
 * Plays controller states on an object's transform and alpha. Update feeds Advance, which moves
 * the clock, writes the pose through ApplyPose, fires the events the step passed over, and then
 * enters the next state with any time left. Enter is the one way into a state: it bumps
 * playSerial_, by which a running Advance notices that an event has started something else and
 * stops. States and events are pointers into the library's data, so nothing here frees them.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/anim/animation_system.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pf {
namespace {

// Stands in while no controller is named, so callers can search it and simply find no state.
const AnimatorController kNoController{};

// States that hand over to a next state of no length could cycle; an advance stops
// following them after this many.
constexpr int kMaxHandovers = 64;
// Bounds the event loop when one huge step spans a great many passes of a short looping state.
constexpr long kMaxPassesPerAdvance = 1000;

// Negative, infinite and NaN values become 0, so a state's clock never runs backwards.
double Sanitised(double v) { return std::isfinite(v) && v > 0 ? v : 0.0; }

bool Animates(std::uint32_t mask, AnimatedProperty p) { return (mask >> static_cast<int>(p)) & 1u; }

}  // namespace

// The name is resolved once and the pointer kept. Assigning `controller` directly after that
// changes nothing; SetController has to clear data_ first.
void Animator::EnsureController() {
  if (data_ || controller.empty()) return;
  data_ = &AnimationSystem::Of(engine()).library().Controller(controller);
}

const AnimatorController& Animator::controllerData() {
  EnsureController();
  return data_ ? *data_ : kNoController;
}

// state_ points into the old controller, so it is dropped along with data_. The new serial stops
// an Advance that is still firing events, and clearing writtenValid_ makes the next pose write
// every property the new controller animates.
void Animator::SetController(std::string_view controllerName) {
  controller = std::string(controllerName);
  data_ = nullptr;
  state_ = nullptr;
  time_ = 0;
  ++playSerial_;
  writtenValid_ = false;
  reported_.clear();
  EnsureController();
}

bool Animator::HasState(std::string_view stateName) { return controllerData().FindState(stateName) != nullptr; }

void Animator::OnCreate() {
  system_ = &AnimationSystem::Of(engine());
  EnsureController();
  CaptureRest();
}

// Each enable restarts the default state from 0. If the controller has none, the state held before
// the disable carries on from where it stood.
void Animator::OnEnable() {
  system_->Register(*this);
  const AnimatorController& ctl = controllerData();
  if (const AnimatorState* s = ctl.FindState(ctl.defaultState)) Enter(*s, 0);
}

void Animator::OnDisable() { system_->Unregister(*this); }

// Must run before the first pose is written, because afterwards the transform already holds
// animated values and curves would be applied on top of them. Enter calls it too, which covers a
// Play that comes before OnCreate.
void Animator::CaptureRest() {
  if (restCaptured_) return;
  restCaptured_ = true;
  const Transform& t = transform();
  restPosition_ = t.localPosition();
  restScale_ = t.localScale();
  restRotation_ = t.localRotation();
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const AnimatorController& ctl = controllerData();
  const AnimatorState* s = ctl.FindState(stateName);
  if (!s) {
    if (std::find(reported_.begin(), reported_.end(), stateName) == reported_.end()) {
      reported_.emplace_back(stateName);
      const std::string_view keeping = currentState().empty() ? std::string_view("nothing") : currentState();
      if (controller.empty())
        Log::Error("Anim", Str("'", gameObject().name(), "': the animator has no controller, so it cannot play '",
                               stateName, "'"));
      else
        Log::Error("Anim", Str("'", gameObject().name(), "': animator controller '", ctl.name, "' has no state '",
                               stateName, "'; keeping '", keeping, "'"));
    }
    return;
  }
  // Only the lower end is clamped: 2.5 on a looping state of 2 s starts at 5 s, in its third pass.
  const double t = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
  Enter(*s, t * s->duration);
}

void Animator::Enter(const AnimatorState& state, double time) {
  CaptureRest();
  state_ = &state;
  time_ = time;
  firstAdvance_ = true;
  ++playSerial_;
  ApplyPose();
}

std::string_view Animator::currentState() const { return state_ ? std::string_view(state_->name) : std::string_view(); }

float Animator::normalizedTime() const {
  if (!state_) return 0.0f;
  // A state of no length counts as finished at once, which also avoids dividing by zero.
  if (state_->duration <= 0) return 1.0f;
  const double n = time_ / state_->duration;
  return static_cast<float>(state_->loop ? n : std::min(n, 1.0));
}

void Animator::SetEventHandler(std::string name, std::function<void()> handler) {
  for (auto& [n, h] : handlers_)
    if (n == name) {
      h = std::move(handler);
      return;
    }
  handlers_.emplace_back(std::move(name), std::move(handler));
}

// The slot stays and only its function is emptied, so Fire's index remains valid if a handler
// removes itself. Fire skips empty slots, and SetEventHandler refills them.
void Animator::RemoveEventHandler(std::string_view name) {
  for (auto& [n, h] : handlers_)
    if (n == name) h = nullptr;
}

void Animator::Update(float deltaTime) {
  if (!state_) return;
  Advance(Sanitised(deltaTime) * Sanitised(speed), 0);
}

// Events fire when prev < t <= now (prev <= t on a state's first advance, so events at
// its start fire), in time order; each pass of a looping state fires them again.
void Animator::Advance(double delta, int depth) {
  const AnimatorState& state = *state_;
  const double prev = time_;
  const bool first = firstAdvance_;
  // A first advance goes on even with a step of 0, so events at the start time fire although speed
  // or time scale is 0.
  if (!first && delta <= 0) return;
  const double dur = state.duration;
  const bool handsOver = !state.loop && !state.next.empty();
  // A state that hands over stops its clock at its end; the max keeps a state played from beyond
  // its end from jumping back. Other states run on past their duration.
  const double now = handsOver ? std::min(prev + delta, std::max(prev, dur)) : prev + delta;
  time_ = now;
  firstAdvance_ = false;
  const std::uint32_t serial = playSerial_;
  ApplyPose();

  auto inRange = [&](double t) { return (first ? t >= prev : t > prev) && t <= now; };
  // A fired event may play another state or switch the object off; what it started wins.
  auto interrupted = [&] { return serial != playSerial_ || !isActiveAndEnabled(); };

  if (!state.loop) {
    for (const AnimatorEvent& ev : state.events)
      if (inRange(ev.time)) {
        Fire(ev);
        if (interrupted()) return;
      }
  } else if (dur <= 0) {
    // A looping state of no length has a single instant: its events fire once.
    if (first)
      for (const AnimatorEvent& ev : state.events) {
        Fire(ev);
        if (interrupted()) return;
      }
  } else {
    // Each event is tried at its time within every pass touched. With a duration of 2, a step from
    // 3.5 to 6.1 covers passes 1 to 3; an event at 0.5 gives 2.5, 4.5 and 6.5, and only 4.5 fires.
    const long firstPass = static_cast<long>(std::floor(prev / dur));
    const long lastPass = std::min(static_cast<long>(std::floor(now / dur)), firstPass + kMaxPassesPerAdvance);
    for (long k = firstPass; k <= lastPass; ++k)
      for (const AnimatorEvent& ev : state.events)
        if (inRange(static_cast<double>(k) * dur + ev.time)) {
          Fire(ev);
          if (interrupted()) return;
        }
  }

  // The unused part of the step goes to the next state: with a duration of 1, a step of 0.5 from
  // 0.75 leaves 0.25. FindState cannot fail here, since parsing clears any `next` that names no
  // state. At the depth limit the state rests at its end, and a later step continues the chain.
  if (handsOver && prev + delta >= dur && depth < kMaxHandovers) {
    const AnimatorState* next = data_->FindState(state.next);
    const double leftover = prev + delta - std::max(prev, dur);
    Enter(*next, 0);
    Advance(leftover, depth + 1);
  }
}

void Animator::ApplyPose() {
  if (!data_ || !state_) return;
  const std::uint32_t mask = data_->animatedMask;
  if (mask == 0) return;
  const double dur = state_->duration;
  // Looping time wraps, so 5 s in a 2 s state reads the curves at 1 s; otherwise the end pose is
  // held.
  const float t = dur <= 0 ? 0.0f : static_cast<float>(state_->loop ? std::fmod(time_, dur) : std::min(time_, dur));
  std::array<float, kAnimatedPropertyCount> v{};
  for (int i = 0; i < kAnimatedPropertyCount; ++i) {
    const auto p = static_cast<AnimatedProperty>(i);
    v[static_cast<std::size_t>(i)] =
        state_->HasCurve(p) ? state_->curves[static_cast<std::size_t>(i)].Evaluate(t) : AnimatedPropertyRest(p);
  }
  // Compares with the last values written, not with the transform, so outside moves survive while
  // the curves stand still. The mask spans all states of the controller, which is how a property
  // this state lacks returns to rest.
  const auto changed = [&](AnimatedProperty p) {
    const auto i = static_cast<std::size_t>(p);
    return Animates(mask, p) && (!writtenValid_ || written_[i] != v[i]);
  };
  Transform& tr = transform();
  using P = AnimatedProperty;
  // The factors multiply: a rest scale of 2 with scale 0.5 and scaleX 1.5 gives x 1.5 and y 1. A
  // change in one factor rewrites both axes.
  if (changed(P::Scale) || changed(P::ScaleX) || changed(P::ScaleY)) {
    const float s = Animates(mask, P::Scale) ? v[static_cast<std::size_t>(P::Scale)] : 1.0f;
    const float sx = Animates(mask, P::ScaleX) ? v[static_cast<std::size_t>(P::ScaleX)] : 1.0f;
    const float sy = Animates(mask, P::ScaleY) ? v[static_cast<std::size_t>(P::ScaleY)] : 1.0f;
    tr.SetLocalScale({restScale_.x * s * sx, restScale_.y * s * sy});
  }
  if (changed(P::X) || changed(P::Y)) {
    const float x = Animates(mask, P::X) ? v[static_cast<std::size_t>(P::X)] : 0.0f;
    const float y = Animates(mask, P::Y) ? v[static_cast<std::size_t>(P::Y)] : 0.0f;
    tr.SetLocalPosition(restPosition_ + Vec2{x, y});
  }
  if (changed(P::Rotation)) tr.SetLocalRotation(restRotation_ + v[static_cast<std::size_t>(P::Rotation)]);
  if (Animates(mask, P::Alpha)) alpha_ = v[static_cast<std::size_t>(P::Alpha)];
  written_ = v;
  writtenValid_ = true;
}

bool Animator::Fire(const AnimatorEvent& event) {
  for (std::size_t i = 0; i < handlers_.size(); ++i)
    if (handlers_[i].first == event.call && handlers_[i].second) {
      auto handler = handlers_[i].second;  // a copy: the handler may replace itself
      handler();
      return true;
    }

  CallValue value = event.arg;
  // The text pointer is set on this copy at call time, because parsing moves and sorts events
  // after filling argText.
  if (event.argKind == ArgKind::String) value.s = &event.argText;
  const std::string_view call = event.call;
  // "Door.Open" asks only for Open on type Door, while "Open" matches any type. Handlers were
  // compared with the whole text above.
  const std::size_t dot = call.rfind('.');
  const std::string_view typePart = dot == std::string_view::npos ? std::string_view() : call.substr(0, dot);
  const std::string_view opPart = dot == std::string_view::npos ? call : call.substr(dot + 1);

  bool answered = false;
  // By index: an operation may add components to the object while we walk it.
  const auto& components = gameObject().components();
  for (std::size_t c = 0; c < components.size(); ++c) {
    Component* component = components[c].get();
    if (!component || component->IsPendingDestroy()) continue;
    const TypeDescription* type = FindType(typeid(*component));
    if (!type) continue;
    for (const OperationInfo& op : type->operations()) {
      // The argument kind must match exactly: an Int event does not reach a Float operation. At
      // most one operation per component answers.
      if (op.name != opPart || op.kind != event.argKind) continue;
      if (!typePart.empty() && op.typeName != typePart && type->name() != typePart) continue;
      op.call(*component, value);
      answered = true;
      break;
    }
  }
  if (!answered) {
    // The prefix keeps unanswered calls apart from the unknown state names that Play stores in the
    // same list.
    const std::string key = Str("call:", event.call);
    if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
      reported_.push_back(key);
      Log::Error("Anim", Str("'", gameObject().name(), "': state '", state_ ? state_->name : std::string(),
                             "' of animator controller '", data_ ? data_->name : controller, "' calls '", event.call,
                             "' with ", ArgKindName(event.argKind), " at ", event.time,
                             " s, but no handler or component operation of the object answers it"));
    }
  }
  return answered;
}

PF_REGISTER_COMPONENT(Animator) {
  return Describe<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Operation("Play", &Animator::PlayState);
}

}  // namespace pf
