// SpriteLibrary: the game's vector art, read from assets/art/**/*.json. A sprite is a
// named set of shapes drawn in an authoring box (any units, y up, origin bottom-left)
// that maps to `size` world units, placed by its pivot (a fraction of the box). A border
// (left, bottom, right, top, in box units) marks what a sliced sprite keeps unstretched.
//
// File form (every key but "shapes" optional):
//   { "sprites": {
//       "star": { "box": [64, 64], "size": [0.5, 0.5], "pivot": [0.5, 0.5],
//                 "border": [8, 8, 8, 8],
//                 "shapes": [
//                   { "type": "circle", "center": [32, 32], "radius": 30,
//                     "fill": "#F6C945", "stroke": "#C98A1B", "strokeWidth": 4 },
//                   { "type": "rect" | "roundrect", "min": [..], "max": [..], "radius": 6 },
//                   { "type": "ellipse", "center": [..], "radii": [..] },
//                   { "type": "capsule", "from": [..], "to": [..], "radius": 4 },
//                   { "type": "polygon", "points": [[x, y], ...] },
//                   { "type": "line", "points": [...], "width": 3, "color": "#..", "closed": false,
//                     "cap": "round" | "butt" } ] } } }
// A fill is a colour ("#RRGGBB", "#RRGGBBAA" or [r, g, b, a]) or a paint object:
//   { "linear": [top, bottom], "from": [x, y], "to": [x, y] }  (from/to default to the
//   shape's top and bottom) or { "stripes": [a, b], "period": 10, "duty": 0.5, "axis": "x" | "y" }.
//   "fill": null draws only the outline. "opacity" scales a shape's alpha.
//
// Files without a "sprites" object are not art and are skipped (figure animation data
// lives beside the art). Broken entries are logged with file, sprite and shape and left
// out; the rest of the file still loads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/render/draw_list.h"

namespace pf {

/// One shape of a sprite, in box units.
struct SpriteShape {
  enum class Kind : std::uint8_t { Rect, RoundedRect, Ellipse, Capsule, Polygon, Line };
  Kind kind = Kind::Rect;  ///< which shape
  /// Rect: min, max. Ellipse: centre, radii. Capsule: the two ends.
  Vec2 a, b;
  /// Corner radius, capsule radius or line width.
  float radius = 0;
  /// Polygon and line points: a range in Sprite::points.
  std::uint32_t first = 0, count = 0;
  bool closed = false;           ///< lines: joined into a loop
  LineCap cap = LineCap::Round;  ///< lines: end shape
  bool filled = true;            ///< false: only the outline is drawn
  Paint fill;                    ///< fill (lines: their colour)
  Stroke stroke;                 ///< outline
};

/// A named piece of vector art.
struct Sprite {
  std::string name;  ///< the name scenes use
  /// Authoring box (the units the shapes use).
  Vec2 box{1, 1};
  /// World size of the box when drawn at scale 1.
  Vec2 size{1, 1};
  /// Pivot as a fraction of the box (0.5, 0.5 = centre).
  Vec2 pivot{0.5f, 0.5f};
  /// Unstretched border of sliced drawing: left, bottom, right, top (box units).
  float border[4] = {0, 0, 0, 0};
  std::vector<SpriteShape> shapes;  ///< drawn in order
  std::vector<Vec2> points;         ///< polygon and line points of the shapes

  /// World units per box unit on each axis.
  Vec2 unitScale() const { return {size.x / box.x, size.y / box.y}; }
};

/// Every sprite of the run, by name. Loaded once; read-only afterwards.
class SpriteLibrary {
 public:
  /// Reads every *.json under `folder` (recursively, in name order). Returns the number
  /// of sprites added. A missing folder is logged and loads nothing.
  int LoadFolder(const std::filesystem::path& folder);
  /// Reads one art document; `source` names it in messages. Returns sprites added.
  int LoadJson(std::string_view text, std::string_view source);

  /// The sprite of this name, or an invalid id (silently; see Resolve).
  SpriteId Find(std::string_view name) const;
  /// Like Find, but logs an unknown name once ("unknown sprite '<name>'"), so a typo in a
  /// scene shows up without flooding the log every frame.
  SpriteId Resolve(std::string_view name) const;
  /// The sprite behind an id, or null for an invalid id.
  const Sprite* Get(SpriteId id) const;
  /// Number of sprites.
  std::size_t size() const { return sprites_.size(); }
  /// Distinguishes libraries, so a cached SpriteId is never used with another one.
  std::uint64_t serial() const { return serial_; }

 private:
  std::vector<Sprite> sprites_;
  std::unordered_map<std::string, int> byName_;
  mutable std::unordered_set<std::string> reported_;
  std::uint64_t serial_ = NextSerial();
  static std::uint64_t NextSerial();
};

}  // namespace pf
