/*
 * Turns JSON art documents into sprites that can be looked up by name or id. LoadFolder finds the
 * files and hands each text to LoadJson, which checks one sprite at a time, has ReadShape add its
 * shapes and ReadPaint their fills, and stores the result. A SpriteId is an index into sprites_,
 * and byName_ maps names to the same indices, so stored sprites must keep their places. Problems
 * are logged through Where, and loading goes on with the next shape, sprite or file.
 */
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/file_read.h"

namespace pf {
namespace {

using Json = nlohmann::json;
constexpr const char* kTag = "Art";

// Reports problems of one shape or sprite with their whole context.
struct Where {
  // These are views, so the source name and the JSON key must outlive this object.
  std::string_view file;
  std::string_view sprite;
  // Stays -1 while a message concerns the whole sprite; LoadJson sets it on a copy for each shape,
  // counting from 0.
  int shape = -1;
  void Error(std::string_view what) const {
    if (shape >= 0) Log::Error(kTag, Str(file, ": sprite '", sprite, "', shape ", shape, ": ", what));
    else Log::Error(kTag, Str(file, ": sprite '", sprite, "': ", what));
  }
};

// Writes out only on success, so callers can preset a default and keep it when the value is bad.
bool ReadNumber(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  if (!std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

// Fills a local first, so a bad second number leaves out untouched. ReadPaint relies on this to
// keep its default gradient ends.
bool ReadVec2(const Json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2) return false;
  Vec2 v;
  if (!ReadNumber(j[0], v.x) || !ReadNumber(j[1], v.y)) return false;
  out = v;
  return true;
}

// Fails without logging, because ReadPaint tries a plain colour first and then goes on to the
// object forms.
std::optional<Color> ParseColor(const Json& j) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
      const char c = s[i];
      int digit;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else return std::nullopt;
      // Each digit moves the earlier ones up four bits. The length check limits the input to eight
      // digits, which exactly fill 32 bits.
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    if (s.size() == 7) return Color::FromRgb(value);
    // The last two digits are alpha: "#FF000080" leaves 0xFF0000 after the shift, and the low byte
    // 128 becomes about 0.5.
    return Color::FromRgb(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so an array of three numbers gives an opaque colour.
    float ch[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!ReadNumber(j[i], ch[i]) || ch[i] < 0 || ch[i] > 1) return std::nullopt;
    return Color{ch[0], ch[1], ch[2], ch[3]};
  }
  return std::nullopt;
}

// The vertical extent of a shape, for the default direction of a linear fill.
void ShapeExtent(const SpriteShape& s, const std::vector<Vec2>& points, float& top, float& bottom) {
  switch (s.kind) {
    case SpriteShape::Kind::Rect:
    case SpriteShape::Kind::RoundedRect:
      // Y points up, so the top comes from the max corner, b.
      top = s.b.y;
      bottom = s.a.y;
      return;
    case SpriteShape::Kind::Ellipse:
      top = s.a.y + s.b.y;
      bottom = s.a.y - s.b.y;
      return;
    case SpriteShape::Kind::Capsule:
      top = std::max(s.a.y, s.b.y) + s.radius;
      bottom = std::min(s.a.y, s.b.y) - s.radius;
      return;
    case SpriteShape::Kind::Polygon:
    case SpriteShape::Kind::Line:
      // Each bound starts at the far opposite end, so the first point replaces it. The range in s
      // must already be set; a line's width is not counted.
      top = -1e30f;
      bottom = 1e30f;
      for (std::uint32_t i = 0; i < s.count; ++i) {
        top = std::max(top, points[s.first + i].y);
        bottom = std::min(bottom, points[s.first + i].y);
      }
      return;
  }
}

bool ReadPaint(const Json& j, const SpriteShape& shape, const std::vector<Vec2>& points, Paint& out,
               const Where& where) {
  if (auto c = ParseColor(j)) {
    out = Paint::Solid(*c);
    return true;
  }
  if (j.is_object() && j.contains("linear")) {
    const Json& stops = j["linear"];
    std::optional<Color> c0, c1;
    if (stops.is_array() && stops.size() == 2) {
      c0 = ParseColor(stops[0]);
      c1 = ParseColor(stops[1]);
    }
    if (!c0 || !c1) {
      where.Error("\"linear\" needs two colours [from, to]");
      return false;
    }
    float top = 0, bottom = 0;
    ShapeExtent(shape, points, top, bottom);
    // With x at 0 on both ends the default gradient runs straight down. A circle centred at y 32
    // with radius 30 gets (0, 62) to (0, 2).
    Vec2 from{0, top}, to{0, bottom};
    // A malformed end is logged but the paint is still used, unlike a bad colour, which fails it.
    if (j.contains("from") && !ReadVec2(j["from"], from)) where.Error("\"from\" must be [x, y]; using the shape's top");
    if (j.contains("to") && !ReadVec2(j["to"], to)) where.Error("\"to\" must be [x, y]; using the shape's bottom");
    out = Paint::Linear(*c0, from, *c1, to);
    return true;
  }
  if (j.is_object() && j.contains("stripes")) {
    const Json& stops = j["stripes"];
    std::optional<Color> c0, c1;
    if (stops.is_array() && stops.size() == 2) {
      c0 = ParseColor(stops[0]);
      c1 = ParseColor(stops[1]);
    }
    float period = 10, duty = 0.5f;
    // Clearing c0 sends a bad period or duty down the same failure path as a bad colour.
    if (j.contains("period") && (!ReadNumber(j["period"], period) || period <= 0)) c0.reset();
    if (j.contains("duty") && (!ReadNumber(j["duty"], duty) || duty < 0 || duty > 1)) c0.reset();
    if (!c0 || !c1) {
      where.Error("\"stripes\" needs two colours, a positive \"period\" and a \"duty\" in 0..1");
      return false;
    }
    out = Paint::Stripes(*c0, *c1, period, duty);
    if (j.contains("axis") && j["axis"] == "y") out.to = {0, 1};
    return true;
  }
  where.Error("a fill must be \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b(, a)], {\"linear\": ...} or {\"stripes\": ...}");
  return false;
}

// All shapes of a sprite share one point list and each refers to its own range. With 4 points
// stored, a triangle gets first 4 and count 3.
bool ReadPoints(const Json& j, std::vector<Vec2>& points, SpriteShape& shape, std::size_t minimum) {
  if (!j.is_array() || j.size() < minimum) return false;
  shape.first = static_cast<std::uint32_t>(points.size());
  for (const Json& p : j) {
    Vec2 v;
    if (!ReadVec2(p, v)) {
      // Removes the points this shape had already added, so the list is as it was before the call.
      points.resize(shape.first);
      return false;
    }
    points.push_back(v);
  }
  shape.count = static_cast<std::uint32_t>(points.size() - shape.first);
  return true;
}

// Builds the shape in a local and appends it last, so a rejected one never enters sprite.shapes.
// Geometry is read before paint because a default gradient needs the shape's extent.
bool ReadShape(const Json& j, Sprite& sprite, const Where& where) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    where.Error("a shape must be an object with a \"type\"");
    return false;
  }
  const std::string type = j["type"].get<std::string>();
  SpriteShape s;
  // Callers chain these checks with ||, so only the first missing or malformed key is logged.
  auto need = [&](const char* key, auto reader, auto& out, const char* expected) {
    if (j.contains(key) && reader(j[key], out)) return true;
    where.Error(Str("\"", type, "\" needs \"", key, "\" as ", expected));
    return false;
  };
  auto number = [](const Json& v, float& out) { return ReadNumber(v, out); };
  auto vec = [](const Json& v, Vec2& out) { return ReadVec2(v, out); };
  if (type == "rect" || type == "roundrect") {
    s.kind = type == "rect" ? SpriteShape::Kind::Rect : SpriteShape::Kind::RoundedRect;
    if (!need("min", vec, s.a, "[x, y]") || !need("max", vec, s.b, "[x, y]")) return false;
    if (s.kind == SpriteShape::Kind::RoundedRect && !need("radius", number, s.radius, "a number")) return false;
  } else if (type == "circle") {
    s.kind = SpriteShape::Kind::Ellipse;
    float r = 0;
    if (!need("center", vec, s.a, "[x, y]") || !need("radius", number, r, "a number")) return false;
    // A circle is stored as an ellipse with equal radii, so it needs no kind of its own.
    s.b = {r, r};
  } else if (type == "ellipse") {
    s.kind = SpriteShape::Kind::Ellipse;
    if (!need("center", vec, s.a, "[x, y]") || !need("radii", vec, s.b, "[rx, ry]")) return false;
  } else if (type == "capsule") {
    s.kind = SpriteShape::Kind::Capsule;
    if (!need("from", vec, s.a, "[x, y]") || !need("to", vec, s.b, "[x, y]") ||
        !need("radius", number, s.radius, "a number"))
      return false;
  } else if (type == "polygon") {
    s.kind = SpriteShape::Kind::Polygon;
    if (!j.contains("points") || !ReadPoints(j["points"], sprite.points, s, 3)) {
      where.Error("\"polygon\" needs \"points\": at least three [x, y]");
      return false;
    }
  } else if (type == "line") {
    s.kind = SpriteShape::Kind::Line;
    if (!j.contains("points") || !ReadPoints(j["points"], sprite.points, s, 2)) {
      where.Error("\"line\" needs \"points\": at least two [x, y]");
      return false;
    }
    if (!need("width", number, s.radius, "a number")) return false;
    s.closed = j.contains("closed") && j["closed"].is_boolean() && j["closed"].get<bool>();
    // Only the exact string "butt" changes the cap; other values give round ends without a
    // message.
    s.cap = (j.contains("cap") && j["cap"] == "butt") ? LineCap::Butt : LineCap::Round;
    s.filled = true;
    // The colour goes through ReadPaint, so a line can also have a gradient or stripes. Without
    // the key it is black.
    if (!ReadPaint(j.contains("color") ? j["color"] : Json("#000000"), s, sprite.points, s.fill, where)) return false;
  } else {
    where.Error(
        Str("unknown shape type \"", type, "\" (expected rect, roundrect, circle, ellipse, capsule, polygon or line)"));
    return false;
  }

  // Lines skip this block, so "fill" and "stroke" keys have no effect on them.
  if (s.kind != SpriteShape::Kind::Line) {
    // A missing key and an explicit null differ: no key means solid white, null turns filling off.
    if (!j.contains("fill")) {
      s.fill = Paint::Solid(Color::White());
    } else if (j["fill"].is_null()) {
      s.filled = false;
    } else if (!ReadPaint(j["fill"], s, sprite.points, s.fill, where)) {
      return false;
    }
    if (j.contains("stroke")) {
      const auto c = ParseColor(j["stroke"]);
      float width = 0;
      // A stroke without a width rejects the whole shape, and so does a null stroke, since
      // ParseColor takes only strings and arrays.
      if (!c || !j.contains("strokeWidth") || !ReadNumber(j["strokeWidth"], width) || width < 0) {
        where.Error("\"stroke\" needs a colour and \"strokeWidth\" a number >= 0");
        return false;
      }
      s.stroke = Stroke{*c, width};
    }
  }
  if (j.contains("opacity")) {
    float opacity = 1;
    if (!ReadNumber(j["opacity"], opacity)) {
      where.Error("\"opacity\" must be a number in 0..1");
      return false;
    }
    // Numbers outside the range are clamped, not rejected: 1.5 counts as 1.
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    s.fill.color.a *= opacity;
    // The second colour must scale too, or a gradient or stripe pattern would fade unevenly. Alpha
    // 0.5 with opacity 0.5 ends at 0.25.
    s.fill.color2.a *= opacity;
    s.stroke.color.a *= opacity;
  }
  sprite.shapes.push_back(s);
  return true;
}

}  // namespace

// Counts from 1 because renderers start with a cached serial of 0, which then matches no library.
std::uint64_t SpriteLibrary::NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

int SpriteLibrary::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    Log::Error(kTag, Str("art folder not found: ", folder.string()));
    return 0;
  }
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory order is unspecified and the first definition of a name wins, so sorting keeps the
  // winner the same between runs.
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const auto& file : files) {
    const FileReadResult read = ReadTextFile(file);
    if (!read.ok()) {
      Log::Error(kTag, read.Describe(file));
      continue;
    }
    added += LoadJson(read.text, file.lexically_relative(folder).string());
  }
  return added;
}

int SpriteLibrary::LoadJson(std::string_view text, std::string_view source) {
  // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
  const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    Log::Error(kTag, Str(source, ": not valid JSON"));
    return 0;
  }
  if (!doc.is_object() || !doc.contains("sprites")) return 0;
  const Json& sprites = doc["sprites"];
  if (!sprites.is_object()) {
    Log::Error(kTag, Str(source, ": \"sprites\" must be an object of named sprites"));
    return 0;
  }
  int added = 0;
  for (auto it = sprites.begin(); it != sprites.end(); ++it) {
    Where where{source, it.key()};
    const Json& j = it.value();
    if (!j.is_object()) {
      where.Error("must be an object");
      continue;
    }
    // Only stored sprites count here: after a rejected definition, a later one of the same name is
    // still accepted.
    if (byName_.contains(it.key())) {
      where.Error("defined twice; the first definition stays");
      continue;
    }
    Sprite sprite;
    sprite.name = it.key();
    // Box, size and pivot are all checked before the sprite is dropped, so one load reports every
    // bad one among them.
    bool ok = true;
    // The sides must be above zero because unitScale divides by them.
    if (j.contains("box") && (!ReadVec2(j["box"], sprite.box) || sprite.box.x <= 0 || sprite.box.y <= 0)) {
      where.Error("\"box\" must be [w, h] with positive sides");
      ok = false;
    }
    if (j.contains("size") && (!ReadVec2(j["size"], sprite.size) || sprite.size.x <= 0 || sprite.size.y <= 0)) {
      where.Error("\"size\" must be [w, h] world units, positive");
      ok = false;
    }
    if (j.contains("pivot") && !ReadVec2(j["pivot"], sprite.pivot)) {
      where.Error("\"pivot\" must be [x, y] fractions of the box");
      ok = false;
    }
    if (j.contains("border")) {
      const Json& b = j["border"];
      bool good = b.is_array() && b.size() == 4;
      for (int i = 0; good && i < 4; ++i) good = ReadNumber(b[i], sprite.border[i]) && sprite.border[i] >= 0;
      if (!good) {
        where.Error("\"border\" must be [left, bottom, right, top], each >= 0");
        // A bad border does not drop the sprite. Zeroing also clears the values read before the
        // faulty one.
        std::fill(std::begin(sprite.border), std::end(sprite.border), 0.0f);
      }
    }
    if (!ok) continue;
    if (!j.contains("shapes") || !j["shapes"].is_array()) {
      where.Error("needs \"shapes\": a list of shapes");
      continue;
    }
    int index = 0;
    for (const Json& shape : j["shapes"]) {
      Where w = where;
      // A rejected shape still uses up its index, so logged numbers match positions in the file.
      // The sprite is stored even if no shape survives.
      w.shape = index++;
      ReadShape(shape, sprite, w);
    }
    // The size before push_back is the index the sprite is about to get, 0 for the first. The name
    // must be used before the move below empties it.
    byName_.emplace(sprite.name, static_cast<int>(sprites_.size()));
    sprites_.push_back(std::move(sprite));
    ++added;
  }
  return added;
}

SpriteId SpriteLibrary::Find(std::string_view name) const {
  if (auto it = byName_.find(std::string(name)); it != byName_.end()) return SpriteId{it->second};
  return {};
}

SpriteId SpriteLibrary::Resolve(std::string_view name) const {
  const SpriteId id = Find(name);
  // The insertion succeeds only the first time a name is seen, which limits the log to one message
  // per name. An empty name is returned as invalid without one.
  if (!id.IsValid() && !name.empty() && reported_.emplace(name).second)
    Log::Error(kTag, Str("unknown sprite '", name, "'; drawing a placeholder"));
  return id;
}

// The pointer leads into sprites_, so loading more sprites can invalidate it; keep the id instead.
const Sprite* SpriteLibrary::Get(SpriteId id) const {
  if (id.index < 0 || id.index >= static_cast<int>(sprites_.size())) return nullptr;
  return &sprites_[id.index];
}

}  // namespace pf
