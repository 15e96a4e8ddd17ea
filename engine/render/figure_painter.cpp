/*
 * Turns a figure name and a pose into draw list entries. PaintFigure looks the name up in one
 * table keyed by lower-case names, starts a canvas with the figure's placement at the bottom of
 * its transform stack, and hands it to the painter found. The painter's shape calls read the top
 * of that stack, multiply their colours by the tint and add to the list under one shared key, so
 * Push and Pop decide where the next shape lands.
 */
#include "engine/render/figure_painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace pf {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // Plain char may be negative for bytes above 127, and tolower is undefined for such values,
  // hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

using PainterTable = std::map<std::string, std::unique_ptr<FigurePainter>, std::less<>>;

PainterTable& Table() {
  // A function-local table, so painters may register from static initialisers of any file.
  static PainterTable table;
  return table;
}

}  // namespace

FigureCanvas::FigureCanvas(DrawList& list, const DrawKey& key, const Affine2& figureToSpace, Color tint)
    : list_(list), key_(key), tint_(tint) {
  stack_.reserve(8);
  stack_.push_back(figureToSpace);
}

void FigureCanvas::Push(Vec2 at, float degrees, Vec2 scale) {
  const double r = static_cast<double>(degrees) * static_cast<double>(kDeg2Rad);
  const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
  // Scale applies first, then the turn, then the offset. At 90 degrees with scale {2, 1} the first
  // four values are 0, 2, -1, 0, so a local (1, 0) lands at `at` + (0, 2).
  const Affine2 local{c * scale.x, s * scale.x, -s * scale.y, c * scale.y, at.x, at.y};
  stack_.push_back(stack_.back() * local);
}

void FigureCanvas::Pop() {
  // The bottom entry is the figure's placement and must stay, because current() reads the last
  // element without a check.
  PF_ASSERT(stack_.size() > 1, "FigureCanvas::Pop without a matching Push");
  stack_.pop_back();
}

Stroke FigureCanvas::Outline(Color c, float width) const {
  if (width <= 0 || c.a <= 0) return {};
  return Stroke{Tinted(c), width};
}

void FigureCanvas::Circle(Vec2 center, float radius, Color fill, Color outline, float outlineWidth) {
  list_.AddEllipse(key_, current(), center, {radius, radius}, Paint::Solid(Tinted(fill)),
                   Outline(outline, outlineWidth));
}

void FigureCanvas::Ellipse(Vec2 center, Vec2 radii, Color fill, Color outline, float outlineWidth) {
  list_.AddEllipse(key_, current(), center, radii, Paint::Solid(Tinted(fill)), Outline(outline, outlineWidth));
}

void FigureCanvas::Rect(Vec2 min, Vec2 max, Color fill, Color outline, float outlineWidth) {
  list_.AddRect(key_, current(), min, max, Paint::Solid(Tinted(fill)), Outline(outline, outlineWidth));
}

void FigureCanvas::RoundRect(Vec2 min, Vec2 max, float radius, Color fill, Color outline, float outlineWidth) {
  list_.AddRoundedRect(key_, current(), min, max, radius, Paint::Solid(Tinted(fill)), Outline(outline, outlineWidth));
}

void FigureCanvas::GradientRoundRect(Vec2 min, Vec2 max, float radius, Color top, Color bottom, Color outline,
                                     float outlineWidth) {
  list_.AddRoundedRect(key_, current(), min, max, radius,
                       Paint::Linear(Tinted(top), {0, max.y}, Tinted(bottom), {0, min.y}),
                       Outline(outline, outlineWidth));
}

void FigureCanvas::Polygon(std::span<const Vec2> points, Color fill, Color outline, float outlineWidth) {
  list_.AddPolygon(key_, current(), points, Paint::Solid(Tinted(fill)), Outline(outline, outlineWidth));
}

void FigureCanvas::Limb(Vec2 a, Vec2 b, float radius, Color fill, Color outline, float outlineWidth) {
  // Same band as a shape's outline: half of it outside the limb's radius, half inside.
  const bool outlined = outlineWidth > 0 && outline.a > 0;
  if (outlined) list_.AddLine(key_, current(), a, b, 2 * radius + outlineWidth, Paint::Solid(Tinted(outline)));
  const float inner = outlined ? 2 * radius - outlineWidth : 2 * radius;
  if (inner > 0) list_.AddLine(key_, current(), a, b, inner, Paint::Solid(Tinted(fill)));
}

void FigureCanvas::Line(std::span<const Vec2> points, float width, Color color, bool closed) {
  list_.AddPolyline(key_, current(), points, width, Paint::Solid(Tinted(color)), closed, LineCap::Round);
}

void FigureCanvas::Segment(Vec2 a, Vec2 b, float width, Color color) {
  list_.AddLine(key_, current(), a, b, width, Paint::Solid(Tinted(color)));
}

void FigureCanvas::Text(std::string_view text, Vec2 at, float size, Color color, bool bold) {
  TextStyle style;
  style.size = size;
  style.color = Tinted(color);
  style.bold = bold;
  Push(at);
  list_.AddText(key_, current(), text, style);
  Pop();
}

void RegisterFigurePainter(std::string_view name, std::unique_ptr<FigurePainter> painter) {
  PF_ASSERT(painter != nullptr, "RegisterFigurePainter needs a painter");
  // Replacing an entry destroys the old painter, so a pointer FindFigurePainter returned for that
  // name dangles afterwards.
  Table()[Lower(name)] = std::move(painter);
}

const FigurePainter* FindFigurePainter(std::string_view name) {
  const PainterTable& table = Table();
  const auto it = table.find(Lower(name));
  return it == table.end() ? nullptr : it->second.get();
}

std::vector<std::string> FigurePainterNames() {
  std::vector<std::string> names;
  for (const auto& [name, painter] : Table()) names.push_back(name);
  return names;
}

bool PaintFigure(DrawList& list, const DrawKey& key, const Affine2& figureToSpace, std::string_view figure,
                 const FigurePose& pose) {
  // The mirror is multiplied on the right, so x is negated in figure space and the figure turns
  // about its own origin, wherever it is placed.
  const Affine2 facing = pose.flip ? figureToSpace * Affine2{-1, 0, 0, 1, 0, 0} : figureToSpace;
  const FigurePainter* painter = FindFigurePainter(figure);
  if (!painter) {
    list.AddRect(key, facing, {-0.4f, 0}, {0.4f, 1}, Paint::Solid(Color::FromRgb(0xFF00FF)));
    return false;
  }
  FigureCanvas canvas(list, key, facing, pose.tint);
  painter->Paint(canvas, pose);
  return true;
}

bool NameHas(std::string_view name, std::string_view word) {
  if (word.size() > name.size()) return false;
  const auto it = std::search(name.begin(), name.end(), word.begin(), word.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  // An empty word is found in any name except an empty one, where the search result equals end().
  return it != name.end();
}

Color Shade(Color c, float k) {
  if (k <= 1) return {c.r * k, c.g * k, c.b * k, c.a};
  // Above 1, the excess is the share of the way to white: k = 1.25 takes a channel from 0.6 to
  // 0.7, and 2 or more gives white.
  const float t = std::min(k - 1, 1.0f);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

float Progress(const FigurePose& pose, float fallbackDuration) {
  const float d = pose.duration > 0 ? pose.duration : fallbackDuration;
  if (!(d > 0)) return 0;
  const float p = pose.time / d;
  // Subtracting the floor wraps negative times too: -0.25 becomes 0.75. For 2.5 seconds of a 2
  // second pass, p is 1.25, which loops to 0.25 but otherwise holds at 1.
  if (pose.loop) return p - std::floor(p);
  return std::clamp(p, 0.0f, 1.0f);
}

}  // namespace pf
