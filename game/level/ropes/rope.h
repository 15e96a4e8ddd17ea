// Rope: a rope, chain or vine laid out of sprite segments along a line of nodes when the
// level is made. It has no behaviour of its own while the level runs: with physics on,
// the segments are bodies hinged end to end, so the hero, boxes and balls knock into it
// and it swings; with physics off it is scenery.
//
// Level designer:
// - `nodes`: the line the rope follows, in this object's local units (default (-3, 0)
//   to (3, 0)).
// - `SegmentsPrefabs`: sprite names of the segments, laid along their local X; taken in
//   turn (`SegmentsMode` RoundRobin) or by a seeded draw (Random, the same every run).
// - `overlapFactor`: share of each segment that overlaps the next (0..0.9).
// - `OverflowMode`: how the last part of the line is filled: Round (the nearest whole
//   number of segments, all resized a little), Shrink (one more, all squeezed) or
//   Extend (one fewer, all stretched).
// - `useBendLimit` / `bendLimit`: the greatest turn in degrees between two neighbouring
//   segments, so a sharp corner in the nodes is rounded off rather than kinked.
// - `EnablePhysics`: segments become dynamic bodies joined at their ends;
//   `HangFirstSegment` / `HangLastSegment` pin the first or last end to the world at the
//   first or last node moved by `FirstSegmentConnectionAnchor` /
//   `LastSegmentConnectionAnchor` (local units).
//
// This rope is made of bodies because things must collide with it; a rope that only
// holds a load and is drawn (a chain under a box) is a RopeSimulation, which is far
// cheaper and does not jitter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace pinfall {

/// How segment sprites are picked.
enum class SegmentSelectionMode : std::int32_t { RoundRobin = 0, Random = 1 };
/// How the line's length is shared out among whole segments.
enum class LineOverflowMode : std::int32_t { Round = 0, Shrink = 1, Extend = 2 };

/// The segmented rope.
class Rope final : public pf::Behaviour {
 public:
  std::vector<std::string> SegmentsPrefabs;
  SegmentSelectionMode SegmentsMode = SegmentSelectionMode::RoundRobin;
  LineOverflowMode OverflowMode = LineOverflowMode::Round;
  bool useBendLimit = true;
  float bendLimit = 45.0f;
  bool HangFirstSegment = false;
  pf::Vec2 FirstSegmentConnectionAnchor;
  pf::Vec2 LastSegmentConnectionAnchor;
  bool HangLastSegment = false;
  float overlapFactor = 0.0f;
  std::vector<pf::Vec2> nodes{{-3, 0}, {3, 0}};
  bool EnablePhysics = true;

  /// The segment objects laid so far (children of this object), first to last.
  const std::vector<pf::Ref<pf::GameObject>>& segments() const { return segments_; }

  void OnCreate() override;

 private:
  float SegmentLength(const std::string& sprite) const;
  void Build();
  void Hinge();
  std::vector<pf::Ref<pf::GameObject>> segments_;
};

}  // namespace pinfall
