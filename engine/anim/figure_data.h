// FigureData: what one animated figure (a character, a prop, a creature...) can do: its
// named animations with their lengths and timed events, and the skins it can wear. It is
// read from assets/art/anim/<figure>.json and shared, read-only, by every skeleton that
// shows the figure; the figure painters draw each animation from its name and time.
//
//   { "figure": "robot",
//     "skins": ["Purple", "Blue"], "defaultSkin": "Purple",
//     "animations": [
//       { "name": "idle", "duration": 1.6 },
//       { "name": "walk", "duration": 0.8, "events": [ { "name": "step", "time": 0.2 } ] } ] }
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pf {

/// A named moment inside an animation (a footstep, the instant a blower puffs).
struct AnimationEvent {
  /// What listeners compare against ("step", "shoot").
  std::string name;
  /// Seconds from the start of the animation, 0..duration.
  float time = 0;
};

/// One named animation of a figure.
struct AnimationData {
  /// The name SetAnimation asks for.
  std::string name;
  /// Length of one pass in seconds (>= 0).
  float duration = 0;
  /// Events sorted by time.
  std::vector<AnimationEvent> events;
};

/// Everything known about one figure. Built by ParseFigureData; immutable afterwards.
struct FigureData {
  /// The figure's name (its file name), which painters are found by.
  std::string name;
  /// Its animations, in file order.
  std::vector<AnimationData> animations;
  /// The skins it can wear.
  std::vector<std::string> skins;
  /// The skin a skeleton wears until told otherwise (may be empty: no skins).
  std::string defaultSkin;

  /// The animation of this name, or null.
  const AnimationData* FindAnimation(std::string_view animationName) const;
  /// True when the figure has a skin of this name.
  bool HasSkin(std::string_view skinName) const;
};

/// The outcome of reading a figure file: the figure (always usable: bad entries are left
/// out) and one message per problem, each naming the source and the entry.
struct [[nodiscard]] FigureParseResult {
  /// What could be read.
  FigureData figure;
  /// One line per problem.
  std::vector<std::string> errors;
  /// True when nothing was wrong.
  bool ok() const { return errors.empty(); }
};

/// Reads a figure from JSON text. `source` names the text in messages (a file path).
/// `expectedName` is the figure name the file should declare; a mismatch is reported
/// and the expected name kept, since that is the name skeletons ask for.
FigureParseResult ParseFigureData(std::string_view jsonText, std::string_view source, std::string_view expectedName);

}  // namespace pf
