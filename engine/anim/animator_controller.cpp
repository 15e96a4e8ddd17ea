/*
 * Turns controller JSON into states with curves and events, and evaluates those curves. Problems
 * are collected as messages while parsing goes on, dropping or repairing just the broken piece.
 * States are read first; `next`, the property mask and the default state follow once all names are
 * known. Animator relies on the result: unique non-empty state names, `next` either empty or
 * resolvable, events sorted and inside the duration, and key times that never decrease.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace pf {

using nlohmann::json;

namespace {

// Indexed by the value of AnimatedProperty, as are the curves array and the bits of animatedMask.
// The order must follow the enum, or a curve would drive the wrong property.
constexpr std::string_view kPropertyNames[kAnimatedPropertyCount] = {"scale", "scaleX",   "scaleY", "x",
                                                                     "y",     "rotation", "alpha"};

// `out` is written only on success, so a rejected value leaves the caller's number as it was.
bool ReadFinite(const json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return false;
  out = static_cast<float>(d);
  return true;
}

int PropertyIndex(std::string_view name) {
  for (int i = 0; i < kAnimatedPropertyCount; ++i)
    if (kPropertyNames[i] == name) return i;
  return -1;
}

// One bad key discards its whole curve, since a curve with a gap would move differently from what
// was written. The other curves of the state are kept.
void ReadCurves(const json& curves, AnimatorState& state, const std::string& where, std::vector<std::string>& errors) {
  if (!curves.is_object()) {
    errors.push_back(Str(where, ": \"curves\" must be an object of property: [[time, value], ...]"));
    return;
  }
  for (const auto& [key, keys] : curves.items()) {
    const int index = PropertyIndex(key);
    if (index < 0) {
      errors.push_back(
          Str(where, ": unknown curve property \"", key, "\" (expected scale, scaleX, scaleY, x, y, rotation, alpha)"));
      continue;
    }
    if (!keys.is_array() || keys.empty()) {
      errors.push_back(Str(where, " curve \"", key, "\": expected a non-empty array of [time, value]"));
      continue;
    }
    AnimationCurve curve;
    bool good = true;
    for (std::size_t i = 0; i < keys.size() && good; ++i) {
      CurveKey k;
      if (!keys[i].is_array() || keys[i].size() != 2 || !ReadFinite(keys[i][0], k.time) ||
          !ReadFinite(keys[i][1], k.value)) {
        errors.push_back(Str(where, " curve \"", key, "\" key ", i, ": expected [time, value] with finite numbers"));
        good = false;
        break;
      }
      // Equal times are allowed and make a jump: with keys [0, 0], [1, 0], [1, 5], [2, 5] the
      // value is 0 at time 1 and 5 right after it.
      if (!curve.keys.empty() && k.time < curve.keys.back().time) {
        errors.push_back(Str(where, " curve \"", key, "\" key ", i, ": times must not decrease"));
        good = false;
        break;
      }
      curve.keys.push_back(k);
    }
    if (good) state.curves[static_cast<std::size_t>(index)] = std::move(curve);
  }
}

// Needs state.duration to be read already, because event times are checked against it. A malformed
// event is left out and the rest are still read.
void ReadEvents(const json& list, AnimatorState& state, const std::string& where, std::vector<std::string>& errors) {
  if (!list.is_array()) {
    errors.push_back(Str(where, ": \"events\" must be an array of {\"time\", \"call\", \"arg\"?}"));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    const std::string at = Str(where, " event ", i);
    AnimatorEvent ev;
    if (!e.is_object() || !e.contains("call") || !e["call"].is_string() || e["call"].get<std::string>().empty()) {
      errors.push_back(Str(at, ": expected an object with a non-empty \"call\" text"));
      continue;
    }
    ev.call = e["call"].get<std::string>();
    if (!e.contains("time") || !ReadFinite(e["time"], ev.time)) {
      errors.push_back(Str(at, " '", ev.call, "': \"time\" must be a finite number of seconds"));
      continue;
    }
    // Moved rather than dropped: in a state of 0.5 s, an event at 0.8 becomes 0.5. Left at 0.8 it
    // would never fire in a state that hands over, whose clock stops at 0.5.
    if (ev.time < 0 || ev.time > state.duration) {
      errors.push_back(Str(at, " '", ev.call, "': time ", ev.time, " lies outside 0..", state.duration,
                           "; moved to the nearest end"));
      ev.time = std::clamp(ev.time, 0.0f, state.duration);
    }
    if (e.contains("arg")) {
      const json& a = e["arg"];
      if (a.is_boolean()) {
        ev.argKind = ArgKind::Bool;
        ev.arg.b = a.get<bool>();
      } else if (a.is_number_integer() && a.get<double>() >= -2147483648.0 && a.get<double>() <= 2147483647.0) {
        ev.argKind = ArgKind::Int;
        ev.arg.i = a.get<int>();
      } else if (a.is_number() && ReadFinite(a, ev.arg.f)) {
        ev.argKind = ArgKind::Float;
      } else if (a.is_string()) {
        ev.argKind = ArgKind::String;
        ev.argText = a.get<std::string>();
      } else {
        errors.push_back(Str(at, " '", ev.call, "': \"arg\" must be a bool, a number or a text"));
        continue;
      }
    }
    state.events.push_back(std::move(ev));
  }
  // Animator::Advance fires events in list order, so the list has to be in time order. A stable
  // sort keeps events of equal time in file order.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
}

}  // namespace

std::string_view AnimatedPropertyName(AnimatedProperty property) { return kPropertyNames[static_cast<int>(property)]; }

// These are the values that leave the rest pose unchanged: 1 for what is multiplied, 0 for what is
// added.
float AnimatedPropertyRest(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Scale:
    case AnimatedProperty::ScaleX:
    case AnimatedProperty::ScaleY:
    case AnimatedProperty::Alpha: return 1.0f;
    default: return 0.0f;
  }
}

// Holds the first value before the first key and the last value after the last one. Keys must be
// in time order. Between [0, 0] and [2, 10], time 0.5 is a quarter of the way and gives 2.5.
float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Few keys per curve: a straight scan beats a binary search here.
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const CurveKey& b = keys[i];
    if (time <= b.time) {
      const CurveKey& a = keys[i - 1];
      const float span = b.time - a.time;
      if (span <= 0) return b.value;
      return a.value + (b.value - a.value) * ((time - a.time) / span);
    }
  }
  // Reached when every comparison above failed, as with a NaN time.
  return keys.back().value;
}

// The pointer leads into `states`, so adding a state may invalidate it. While parsing, the result
// is only tested for null.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
  for (const AnimatorState& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

ControllerParseResult ParseAnimatorController(std::string_view jsonText, std::string_view source,
                                              std::string_view expectedName) {
  ControllerParseResult result;
  AnimatorController& ctl = result.controller;
  // The name it is loaded under wins. A different name inside the file is reported but not used;
  // the file's own name counts only when expectedName is empty.
  ctl.name = std::string(expectedName);
  auto& errors = result.errors;

  // The false argument turns exceptions off, so broken text gives a discarded value that is tested
  // next.
  const json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    errors.push_back(Str(source, ": not a JSON object"));
    return result;
  }
  for (const auto& [key, value] : root.items())
    if (key != "controller" && key != "defaultState" && key != "states")
      errors.push_back(Str(source, ": unknown key \"", key, "\" (expected controller, defaultState, states)"));
  if (root.contains("controller")) {
    if (!root["controller"].is_string()) errors.push_back(Str(source, ": \"controller\" must be a text"));
    else if (!expectedName.empty() && root["controller"].get<std::string>() != expectedName)
      errors.push_back(Str(source, ": declares controller '", root["controller"].get<std::string>(),
                           "' but is loaded as '", expectedName, "'"));
    else if (expectedName.empty()) ctl.name = root["controller"].get<std::string>();
  }
  if (!root.contains("states") || !root["states"].is_array()) {
    errors.push_back(Str(source, ": \"states\" must be an array of states"));
    return result;
  }
  const json& states = root["states"];
  for (std::size_t i = 0; i < states.size(); ++i) {
    const json& s = states[i];
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
      errors.push_back(Str(source, " state ", i, ": expected an object with a non-empty \"name\" text"));
      continue;
    }
    AnimatorState state;
    state.name = s["name"].get<std::string>();
    const std::string where = Str(source, " state '", state.name, "'");
    // Names must be unique because FindState returns the first match. States skipped earlier do
    // not count, so a valid one may still take their name.
    if (ctl.FindState(state.name)) {
      errors.push_back(Str(where, ": listed twice; the first one is kept"));
      continue;
    }
    for (const auto& [key, value] : s.items())
      if (key != "name" && key != "duration" && key != "loop" && key != "next" && key != "curves" && key != "events")
        errors.push_back(
            Str(where, ": unknown key \"", key, "\" (expected name, duration, loop, next, curves, events)"));
    // Read before the events, which are clamped to it.
    if (!s.contains("duration") || !ReadFinite(s["duration"], state.duration) || state.duration < 0) {
      errors.push_back(Str(where, ": \"duration\" must be a finite number of seconds >= 0; using 0"));
      state.duration = 0;
    }
    if (s.contains("loop")) {
      if (s["loop"].is_boolean()) state.loop = s["loop"].get<bool>();
      else errors.push_back(Str(where, ": \"loop\" must be true or false"));
    }
    if (s.contains("next")) {
      if (s["next"].is_string()) state.next = s["next"].get<std::string>();
      else errors.push_back(Str(where, ": \"next\" must be a state name"));
    }
    if (s.contains("curves")) ReadCurves(s["curves"], state, where, errors);
    if (s.contains("events")) ReadEvents(s["events"], state, where, errors);
    ctl.states.push_back(std::move(state));
  }

  // Runs after all states are read, since `next` may name a later one. Clearing what cannot be
  // resolved matters: Animator::Advance dereferences the state it finds without a null check.
  for (AnimatorState& state : ctl.states) {
    if (state.next.empty()) continue;
    if (state.loop) {
      errors.push_back(Str(source, " state '", state.name, "': a looping state never ends, so \"next\" is ignored"));
      state.next.clear();
    } else if (!ctl.FindState(state.next)) {
      errors.push_back(Str(source, " state '", state.name, "': \"next\" names no state ('", state.next, "')"));
      state.next.clear();
    }
  }
  // A bit is set if any state has that curve. One state with scaleX (1) and another with x (3)
  // give 2 + 8 = 10, so each state writes both properties, at rest value where it has no curve.
  for (const AnimatorState& state : ctl.states)
    for (int p = 0; p < kAnimatedPropertyCount; ++p)
      if (state.HasCurve(static_cast<AnimatedProperty>(p))) ctl.animatedMask |= 1u << p;

  // A wrong name is reported and the default stays unset, so enabling the animator enters no state
  // by itself.
  if (root.contains("defaultState")) {
    if (!root["defaultState"].is_string() || !ctl.FindState(root["defaultState"].get<std::string>()))
      errors.push_back(Str(source, ": \"defaultState\" must name one of the states"));
    else ctl.defaultState = root["defaultState"].get<std::string>();
  }
  return result;
}

}  // namespace pf
