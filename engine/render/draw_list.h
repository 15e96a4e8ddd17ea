// DrawList: everything one frame draws, as plain commands in a neutral form. Renderer
// components, figure painters and the interface canvas add commands; the render system
// sorts them (space, sorting layer, order, depth, then insertion order) and rasterizes
// them, the same way into a window or into an offscreen picture.
//
// Geometry is given in a command's own local coordinates and a transform from them into
// its space: world units (y up, seen through the main camera) or screen pixels (origin
// top-left, y down, drawn on top of the whole world). Shapes are filled with exact
// anti-aliased coverage; polygons may be concave and paths may hold several contours, so
// nothing has to be triangulated by the caller.
//
// The list is reused from frame to frame: Clear() keeps every buffer's capacity, so a
// steady frame allocates nothing. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/screen_rect.h"
#include "engine/scene/transform.h"

namespace pf {

/// Where a command's coordinates end up.
enum class DrawSpace : std::uint8_t {
  World,   ///< world units, y up, through the main camera
  Screen,  ///< window pixels, origin top-left, y down; always above every world command
};

/// How a command reacts to the frame's sprite masks (the union of every mask added).
enum class MaskInteraction : std::uint8_t {
  None,                ///< masks do not matter
  VisibleInsideMask,   ///< drawn only where a mask covers
  VisibleOutsideMask,  ///< drawn only where no mask covers
};

/// Handle of a sprite in the SpriteLibrary; -1 (the default) is "no sprite" and draws the
/// magenta placeholder.
struct SpriteId {
  int index = -1;  ///< position in the library; -1 = none
  /// True when the id names a sprite.
  constexpr bool IsValid() const { return index >= 0; }
  constexpr bool operator==(const SpriteId&) const = default;
};

/// Handle of a picture in the render system's picture store (pixels made at run time or
/// loaded from a PNG); -1 is none.
struct PictureId {
  int index = -1;  ///< position in the store; -1 = none
  /// True when the id names a picture.
  constexpr bool IsValid() const { return index >= 0; }
  constexpr bool operator==(const PictureId&) const = default;
};

/// Where a command sits in the drawing order, and how masks treat it.
struct DrawKey {
  /// World (through the camera) or screen pixels.
  DrawSpace space = DrawSpace::World;
  /// Index of the sorting layer (see SortingLayers); lower layers draw first.
  int sortingLayer = 0;
  /// Order inside the layer; higher draws on top.
  int order = 0;
  /// Depth (the transform's z): among equal layer and order, larger depth draws first
  /// (it is farther away). Insertion order breaks the remaining ties.
  float depth = 0;
  /// How the frame's masks limit the command.
  MaskInteraction mask = MaskInteraction::None;
};

/// How a shape is filled. Gradient and stripe geometry is in the command's local
/// coordinates, so it moves, turns and scales with the shape.
struct Paint {
  enum class Kind : std::uint8_t {
    Solid,    ///< `color` everywhere
    Linear,   ///< `color` at `from`, `color2` at `to`, clamped beyond them
    Stripes,  ///< bands of `color` (a `duty` share of each `period`) and `color2`, repeating
              ///< along the unit axis `to` (local x by default) and shifted along it by
              ///< `offset` in whole periods, like a texture offset (how conveyors, chains
              ///< and ropes scroll their pattern)
  };
  Kind kind = Kind::Solid;
  Color color = Color::White();   ///< the colour, the gradient's first stop, the painted bands
  Color color2 = Color::White();  ///< the gradient's second stop, the bands between
  Vec2 from{0, 0};                ///< linear: where `color` is (local units)
  Vec2 to{0, 1};                  ///< linear: where `color2` is; stripes: the bands' axis
  /// Stripes: length of one band pair, in local units.
  float period = 1.0f;
  /// Share of each period painted `color`, 0..1.
  float duty = 0.5f;
  /// Stripes: shift along the axis in periods (added to the sprite's material offset).
  Vec2 offset{0, 0};

  /// One colour.
  static constexpr Paint Solid(Color c) { return Paint{Kind::Solid, c, c}; }
  /// A linear gradient between two local points.
  static constexpr Paint Linear(Color atFrom, Vec2 fromPoint, Color atTo, Vec2 toPoint) {
    return Paint{Kind::Linear, atFrom, atTo, fromPoint, toPoint};
  }
  /// Bands along local x, `bandPeriod` long, `share` of each painted `a`.
  static constexpr Paint Stripes(Color a, Color b, float bandPeriod, float share = 0.5f) {
    Paint p{Kind::Stripes, a, b};
    p.to = {1, 0};
    p.period = bandPeriod;
    p.duty = share;
    return p;
  }
};

/// An outline drawn over a filled shape, centred on its edge. Width 0 = no outline.
struct Stroke {
  /// Colour of the outline.
  Color color = Color::Black();
  /// In the command's local units (world units or pixels, before its transform's scale).
  float width = 0;
};

/// How a filled path decides what is inside where its contours overlap.
enum class FillRule : std::uint8_t {
  NonZero,  ///< overlapping contours merge (blobs, unions of circles)
  EvenOdd,  ///< an inner contour cuts a hole whatever its direction (a dimmer with a hole)
};

/// End of an open polyline.
enum class LineCap : std::uint8_t { Butt, Round };

/// How a sprite fills its draw size (see SpriteLibrary for the sprite's own box).
enum class SpriteDrawMode : std::uint8_t {
  Simple,  ///< the sprite's natural size times the transform's scale; `size` is ignored
  Sliced,  ///< stretched to `size`, keeping its border (corners and edges) unstretched
  Tiled,   ///< repeated at natural size over `size`, cut at the far edges
};

/// Per-use settings of a sprite command.
struct SpriteDraw {
  /// Multiplies every colour of the sprite (alpha included).
  Color tint = Color::White();
  bool flipX = false;  ///< mirrored across the pivot's vertical line
  bool flipY = false;  ///< mirrored across the pivot's horizontal line
  /// Simple, sliced or tiled.
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Size in local units for Sliced and Tiled (the pivot stays the sprite's pivot).
  Vec2 size{1, 1};
  /// Local units per sprite unit for the borders of a Sliced sprite: 1 in the world; the
  /// canvas, whose units are reference pixels, gives the borders their on-screen size.
  float borderScale = 1;
  /// Shifts the sprite's stripe patterns (its second material) along their axes, in whole
  /// pattern periods, the way a texture offset does (1 = one full repeat).
  Vec2 materialOffset{0, 0};
};

/// Horizontal placement of a text run relative to its origin.
enum class TextAlign : std::uint8_t { Left, Center, Right };
/// Vertical placement of a text run relative to its origin.
enum class TextBaseline : std::uint8_t { Top, Middle, Bottom };

/// How a text run looks. Text is always drawn upright in its space (the transform's
/// translation and scale apply, with its rotation).
struct TextStyle {
  /// Font size (the em height) in local units: pixels on the screen, world units in the
  /// world. A line is about 1.17 times as tall.
  float size = 32;
  Color color = Color::White();                  ///< glyph colour (alpha fades the text)
  TextAlign align = TextAlign::Center;           ///< left, centre or right of the origin
  TextBaseline baseline = TextBaseline::Middle;  ///< top, middle or bottom at the origin
  bool bold = false;                             ///< the bold face
  /// Wraps lines longer than this (local units); 0 = one line, no wrapping.
  float wrapWidth = 0;
};

/// One level of a field drawing: `color` is blended where the field is at least `level`
/// and, when `cut` is above `level`, below `cut` (an edge band that leaves the inside to
/// the next band, so an edge pixel is blended once).
struct FieldBand {
  float level = 0.5f;            ///< where the band starts
  float cut = 0;                 ///< where it stops; at or below `level`: it never stops
  Color color = Color::White();  ///< alpha is honoured
};

/// What a command draws. The render system's business; callers use the Add functions.
enum class DrawOp : std::uint8_t { Rect, RoundedRect, Ellipse, Path, Polyline, Sprite, Text, Picture, Field };

/// One recorded command. Points and text live in the list's shared buffers.
struct DrawCommand {
  DrawOp op = DrawOp::Rect;               ///< what is drawn
  DrawKey key;                            ///< where it sorts
  FillRule fillRule = FillRule::NonZero;  ///< paths: overlap rule
  LineCap cap = LineCap::Butt;            ///< polylines: end shape
  bool closed = false;                    ///< polylines: joined into a loop
  /// Index into the list's clip rectangles; 0 = unclipped.
  std::uint16_t clip = 0;
  std::uint32_t sequence = 0;  ///< insertion order (the last tie-break)
  Affine2 transform;           ///< local units to the command's space
  Paint paint;                 ///< fill of shapes, lines and pictures' tint
  Stroke stroke;               ///< outline of shapes
  /// Rect/rounded rect: min and max corner; ellipse: centre and radii; picture: size;
  /// field: nodes per row and rows of nodes.
  Vec2 a, b;
  /// Corner radius, or line width (at the first point).
  float radius = 0;
  /// Line width at the last point (polylines).
  float endWidth = 0;
  /// Range in points() (paths and polylines), in text() (text runs) or in fieldValues()
  /// (fields).
  std::uint32_t first = 0, count = 0;
  /// Range in contourEnds() (paths) or in fieldBands() (fields).
  std::uint32_t firstContour = 0, contourCount = 0;
  SpriteId sprite;        ///< sprites
  PictureId picture;      ///< pictures
  SpriteDraw spriteDraw;  ///< sprites: tint, flips, draw mode
  TextStyle text;         ///< text runs
};

/// A mask shape (the area that VisibleInsideMask commands may use). Masks are world or
/// screen shapes too, collected before any command is drawn.
struct DrawMask {
  DrawSpace space = DrawSpace::World;  ///< world or screen
  Affine2 transform;                   ///< local units to that space
  /// The sprite whose filled shapes form the mask, or, when invalid, the rectangle a..b.
  SpriteId sprite;
  Vec2 a, b;  ///< the rectangle's corners when there is no sprite
};

/// The commands of one frame.
class DrawList {
 public:
  /// Forgets every command, mask and clip, keeping the buffers' capacity.
  void Clear();

  // --- Filled shapes (with an optional outline) ---
  /// The rectangle from `min` to `max` in local coordinates.
  void AddRect(const DrawKey& key, const Affine2& transform, Vec2 min, Vec2 max, const Paint& paint,
               const Stroke& stroke = {});
  /// A rectangle with round corners of `radius` (clamped to half the shorter side).
  void AddRoundedRect(const DrawKey& key, const Affine2& transform, Vec2 min, Vec2 max, float radius,
                      const Paint& paint, const Stroke& stroke = {});
  /// An ellipse (a circle when both radii are equal).
  void AddEllipse(const DrawKey& key, const Affine2& transform, Vec2 center, Vec2 radii, const Paint& paint,
                  const Stroke& stroke = {});
  /// A circle (AddEllipse with equal radii).
  void AddCircle(const DrawKey& key, const Affine2& transform, Vec2 center, float radius, const Paint& paint,
                 const Stroke& stroke = {}) {
    AddEllipse(key, transform, center, {radius, radius}, paint, stroke);
  }
  /// A polygon, convex or concave, given by its corners in order (either direction).
  void AddPolygon(const DrawKey& key, const Affine2& transform, std::span<const Vec2> points, const Paint& paint,
                  const Stroke& stroke = {});
  /// Several closed contours filled together. `contourEnds[i]` is one past the last point
  /// of contour i, so the contours are points[0..e0), points[e0..e1), ...
  void AddPath(const DrawKey& key, const Affine2& transform, std::span<const Vec2> points,
               std::span<const std::uint32_t> contourEnds, const Paint& paint, FillRule rule = FillRule::NonZero);

  // --- Lines ---
  /// A thick line through `points`, `width` local units wide, round at its joins; closed
  /// joins the last point to the first. With `endWidth` >= 0 the width runs linearly from
  /// `width` at the first point to `endWidth` at the last (trails taper this way).
  void AddPolyline(const DrawKey& key, const Affine2& transform, std::span<const Vec2> points, float width,
                   const Paint& paint, bool closed = false, LineCap cap = LineCap::Round, float endWidth = -1);
  /// A single thick segment.
  void AddLine(const DrawKey& key, const Affine2& transform, Vec2 from, Vec2 to, float width, const Paint& paint,
               LineCap cap = LineCap::Round) {
    const Vec2 pts[2] = {from, to};
    AddPolyline(key, transform, pts, width, paint, false, cap);
  }

  // --- Sprites, pictures and text ---
  /// A sprite from the SpriteLibrary, placed with its pivot at the local origin.
  void AddSprite(const DrawKey& key, const Affine2& transform, SpriteId sprite, const SpriteDraw& draw = {});
  /// A picture stretched over the local rectangle (0,0)..size (y follows the space: the
  /// picture's top row is at local y = size.y in the world, at y = 0 on the screen).
  void AddPicture(const DrawKey& key, const Affine2& transform, PictureId image, Vec2 size,
                  Color tint = Color::White());
  /// A run of UTF-8 text placed around the local origin as the style's alignment says.
  void AddText(const DrawKey& key, const Affine2& transform, std::string_view text, const TextStyle& style);

  /// A scalar field on a grid, drawn where it rises above the bands' levels, the bands
  /// blended in order per pixel (metaball fluids). `values` holds `columns` x `rows`
  /// nodes row after row; node (i, j) sits at local point (i, j). Needs at least 2 x 2
  /// nodes and one band; at most four bands are drawn.
  void AddField(const DrawKey& key, const Affine2& transform, std::span<const float> values, int columns, int rows,
                std::span<const FieldBand> bands);

  // --- Clipping and masks ---
  /// Clips the commands added from now on to `rect` (window pixels), intersected with the
  /// clip already in force. Pair every push with a PopClip.
  void PushClip(const ScreenRect& rect);
  /// Ends the innermost PushClip.
  void PopClip();
  /// Adds a sprite mask: the sprite's filled shapes, placed like AddSprite.
  void AddMask(DrawSpace space, const Affine2& transform, SpriteId sprite);
  /// Adds a rectangular mask.
  void AddMaskRect(DrawSpace space, const Affine2& transform, Vec2 min, Vec2 max);

  // --- Reading (the render system) ---
  /// Commands in insertion order.
  const std::vector<DrawCommand>& commands() const { return commands_; }
  /// Masks of the frame.
  const std::vector<DrawMask>& masks() const { return masks_; }
  /// Points of paths and polylines (commands index into it).
  const std::vector<Vec2>& points() const { return points_; }
  /// Contour ends of paths (relative to each path's first point).
  const std::vector<std::uint32_t>& contourEnds() const { return contourEnds_; }
  /// Text of every run, back to back.
  const std::string& text() const { return text_; }
  /// Node values of fields (commands index into it).
  const std::vector<float>& fieldValues() const { return fieldValues_; }
  /// Bands of fields (commands index into it).
  const std::vector<FieldBand>& fieldBands() const { return fieldBands_; }
  /// Clip rectangle by index; index 0 is the whole plane.
  const ScreenRect& clipRect(std::uint16_t index) const { return clips_[index]; }
  /// Number of clip rectangles, the whole plane included.
  std::size_t clipCount() const { return clips_.size(); }
  /// Command indices in drawing order. Sorts on first use after a change.
  std::span<const std::uint32_t> SortedOrder();

 private:
  DrawCommand& Push(DrawOp op, const DrawKey& key, const Affine2& transform);

  std::vector<DrawCommand> commands_;
  std::vector<DrawMask> masks_;
  std::vector<Vec2> points_;
  std::vector<std::uint32_t> contourEnds_;
  std::string text_;
  std::vector<float> fieldValues_;
  std::vector<FieldBand> fieldBands_;
  std::vector<ScreenRect> clips_{ScreenRect{-1e9f, -1e9f, 2e9f, 2e9f}};
  std::vector<std::uint16_t> clipStack_;
  std::vector<std::uint32_t> order_;
  bool sorted_ = true;
};

}  // namespace pf
