// AnimatorController: the states an Animator can play, read from
// assets/art/anim/<name>.controller.json. Each state has a length, a loop flag, optional
// property curves (keyframes joined by straight lines) and events that call an operation
// on the animated object at a time. A non-looping state may name the state that follows
// it. Popups, bars and the loading panel use these for their show and hide motions.
//
//   { "controller": "popup", "defaultState": "Show",
//     "states": [
//       { "name": "Show", "duration": 0.3,
//         "curves": { "scale": [[0, 0.6], [0.2, 1.08], [0.3, 1]], "alpha": [[0, 0], [0.15, 1]] } },
//       { "name": "Hide", "duration": 0.25, "curves": { "scale": [[0, 1], [0.25, 0]] },
//         "events": [ { "time": 0.25, "call": "AnimationCall_Hide" } ] } ] }
//
// Curve properties: "scale" (both axes), "scaleX", "scaleY" (multiply the rest scale),
// "x", "y" (offsets from the rest local position), "rotation" (degrees added to the rest
// rotation) and "alpha" (0..1, read by whoever draws the object). An event's "arg" may
// be a bool, an integer, a number or a text; it picks the operation overload.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/callback_list.h"

namespace pf {

/// What a curve drives.
enum class AnimatedProperty : std::uint8_t { Scale, ScaleX, ScaleY, X, Y, Rotation, Alpha };
/// Number of AnimatedProperty values.
inline constexpr int kAnimatedPropertyCount = 7;

/// The file name of a property ("scale", "x"...).
std::string_view AnimatedPropertyName(AnimatedProperty property);
/// The value a property has when no curve drives it (1 for scales and alpha, else 0).
float AnimatedPropertyRest(AnimatedProperty property);

/// One keyframe: a value at a time (seconds into the state).
struct CurveKey {
  /// Seconds into the state.
  float time = 0;
  /// The property's value at that time.
  float value = 0;
};

/// Keyframes in time order, joined linearly; held flat before the first and after the last.
struct AnimationCurve {
  /// Keys with non-decreasing times (a repeated time makes a jump).
  std::vector<CurveKey> keys;
  /// The value at `time` seconds; 0 for a curve without keys.
  float Evaluate(float time) const;
};

/// An event of a state: at `time`, call the operation named `call` on the object.
struct AnimatorEvent {
  /// Seconds into the state, 0..duration.
  float time = 0;
  /// An operation name ("AnimationCall_Hide") or a qualified one ("GamePopup.AnimationCall_Hide").
  std::string call;
  /// The kind of the argument, which picks the operation overload (None: no argument).
  ArgKind argKind = ArgKind::None;
  /// A bool, int or float argument; its `s` is unused.
  CallValue arg;
  /// A text argument.
  std::string argText;
};

/// One state of a controller.
struct AnimatorState {
  /// The name Play asks for.
  std::string name;
  /// Length of one pass in seconds (>= 0).
  float duration = 0;
  /// Starts over at its end instead of holding it.
  bool loop = false;
  /// State entered when this one ends (non-looping states only); empty = hold the end.
  std::string next;
  /// Curves by property; a curve with no keys is absent.
  std::array<AnimationCurve, kAnimatedPropertyCount> curves;
  /// Events sorted by time.
  std::vector<AnimatorEvent> events;

  /// True when the state has a curve for `p`.
  bool HasCurve(AnimatedProperty p) const { return !curves[static_cast<int>(p)].keys.empty(); }
};

/// A set of states. Immutable once parsed; shared by every Animator that uses it.
struct AnimatorController {
  /// The name it was loaded under.
  std::string name;
  /// State entered whenever an animator using it is enabled (empty: none).
  std::string defaultState;
  /// Its states, in file order.
  std::vector<AnimatorState> states;
  /// Bit i set: some state animates property i (those are written on every state, so a
  /// state without the curve puts the property back at rest).
  std::uint32_t animatedMask = 0;

  /// The state of this name, or null.
  const AnimatorState* FindState(std::string_view stateName) const;
};

/// The outcome of reading a controller file: the controller (bad entries left out) and
/// one message per problem, naming the source, the state and the key.
struct [[nodiscard]] ControllerParseResult {
  /// What could be read.
  AnimatorController controller;
  /// One line per problem.
  std::vector<std::string> errors;
  /// True when nothing was wrong.
  bool ok() const { return errors.empty(); }
};

/// Reads a controller from JSON text; `source` names it in messages.
ControllerParseResult ParseAnimatorController(std::string_view jsonText, std::string_view source,
                                              std::string_view expectedName);

}  // namespace pf
