/*
 * Collects the frame's draw commands from renderers and draw sources, then rasterizes them in
 * sorted order into pixels_. Render runs Collect, then Execute, which either draws everything or
 * goes through ExecuteCached to reuse what did not change. The cached path keeps three levels: the
 * whole last picture, an opaque base of still commands, and transparent layers for later still
 * runs. DrawCommandNow turns a command into paths or pictures for the rasterizer, and NoteFill
 * records which pixels were touched. That record decides what must be restored next frame, so each
 * fill has to report its box.
 */
#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/command_signature.h"
#include "engine/render/draw_source.h"
#include "engine/render/frame_stats.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pf {
namespace {

// Curves are flattened to within this many pixels of the true outline.
constexpr float kTolerancePixels = 0.3f;
constexpr Color kPlaceholder = Color::FromRgb(0xFF00FF);
// How many frames in a row a command must look the same to count as still.
constexpr std::uint32_t kStillFrames = 8;

// The longer of the two mapped unit axes, so curves are cut finely enough for the direction that
// is stretched more. At 60 pixels per unit, the tolerance of 0.3 pixels becomes 0.005 units.
float ScaleOf(const Affine2& m) { return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Folds the paint's geometry and the inverse mapping into coefficients, so the gradient or band
// coordinate of a pixel is just gx * x + gy * y + g0. An unusable paint keeps the default Solid
// kind.
PixelShader MakeShader(const Paint& paint, const Affine2& paintToPixels, Color tint, Vec2 materialOffset) {
  PixelShader s;
  s.color = Multiply(paint.color, tint);
  s.color2 = Multiply(paint.color2, tint);
  const Affine2 inv = paintToPixels.Inverse();
  switch (paint.kind) {
    case Paint::Kind::Solid: s.kind = PixelShader::Kind::Solid; break;
    case Paint::Kind::Linear: {
      const Vec2 d = paint.to - paint.from;
      const float l2 = d.LengthSquared();
      if (l2 < 1e-12f) break;  // no direction: the first colour everywhere
      s.kind = PixelShader::Kind::Linear;
      // This is the projection of the pixel, in paint space, onto the gradient's direction,
      // divided by its squared length. From (0, 0) to (10, 0) with an identity mapping, gx = 10 /
      // 100 = 0.1, so x = 5 gives t = 0.5.
      s.gx = (d.x * inv.a + d.y * inv.b) / l2;
      s.gy = (d.x * inv.c + d.y * inv.d) / l2;
      s.g0 = (d.x * inv.tx + d.y * inv.ty - Vec2::Dot(paint.from, d)) / l2;
      break;
    }
    case Paint::Kind::Stripes: {
      Vec2 axis = paint.to.Normalized();
      if (axis.LengthSquared() == 0) axis = {1, 0};
      // Written as a negation so that a NaN period is refused along with zero and negative ones.
      if (!(paint.period > 0)) break;
      s.kind = PixelShader::Kind::Stripes;
      // Offsets count in whole periods: 0.5 along the axis with period 10 moves the bands by 5
      // paint units, and an offset of 1 brings back the same picture.
      const float shift = Vec2::Dot(paint.offset + materialOffset, axis) * paint.period;
      s.gx = axis.x * inv.a + axis.y * inv.b;
      s.gy = axis.x * inv.c + axis.y * inv.d;
      s.g0 = axis.x * inv.tx + axis.y * inv.ty - shift;
      s.period = paint.period;
      s.duty = std::clamp(paint.duty, 0.0f, 1.0f);
      s.footprint = std::sqrt(s.gx * s.gx + s.gy * s.gy);
      break;
    }
  }
  return s;
}

// Where a sprite's box lands in its command's local space: one affine map for simple and
// tiled drawing, a piecewise one per axis for sliced drawing (borders keep their size).
struct BoxMapping {
  Affine2 affine;
  bool sliced = false;
  struct Axis {
    float border0 = 0, border1 = 0, box = 1;     // box units
    float target0 = 0, target1 = 0, length = 1;  // local units
    float origin = 0;
    // Scales each border by its own ratio and stretches the middle over what is left. With box 10,
    // borders of 2 mapped to 0.2 and length 3, v = 5 gives 0.2 + 3 * 2.6 / 6 = 1.5, the middle
    // again. On a side without a border, points beyond the box land on its edge.
    float Map(float v) const {
      float out;
      if (v <= border0) out = border0 > 0 ? v * (target0 / border0) : 0.0f;
      else if (v >= box - border1) out = border1 > 0 ? length - (box - v) * (target1 / border1) : length;
      else {
        const float mid = box - border0 - border1;
        out = target0 + (v - border0) * (mid > 0 ? (length - target0 - target1) / mid : 0.0f);
      }
      return out + origin;
    }
  } x, y;

  void Apply(PathBuilder& path) const {
    if (!sliced) {
      path.Transform(affine);
      return;
    }
    // Only points are moved, so a straight segment that crosses a border stays straight between
    // its two mapped ends.
    for (Vec2& p : path.mutablePoints()) p = {x.Map(p.x), y.Map(p.y)};
  }

  static Axis SliceAxis(float box, float border0, float border1, float unit, float length, float origin) {
    Axis a;
    a.box = box;
    a.border0 = std::min(border0, box);
    // The first border takes its share of the box before the second, so together they cannot
    // exceed it.
    a.border1 = std::min(border1, box - a.border0);
    a.length = length;
    a.origin = origin;
    a.target0 = a.border0 * unit;
    a.target1 = a.border1 * unit;
    // A size smaller than both borders shrinks the borders alike rather than overlap them.
    const float both = a.target0 + a.target1;
    if (both > length && both > 0) {
      // Two borders of 0.6 in a length of 0.9 get k = 0.75 and become 0.45 each, which leaves no
      // middle.
      const float k = length / both;
      a.target0 *= k;
      a.target1 *= k;
    }
    return a;
  }
};

}  // namespace

// The drawing profile overrides the settings before anything reads them: the size feeds Resize,
// and drawEveryFrame_ forces the art to be loaded. Renderers register last, when the buffers, art
// and fonts exist.
RenderSystem::RenderSystem(Engine& engine, RenderSettings settings) : engine_(engine), settings_(std::move(settings)) {
  const DrawingProfile& profile = DrawingProfile::Current();
  if (profile.width > 0 && profile.height > 0) {
    settings_.width = profile.width;
    settings_.height = profile.height;
  }
  // Every frame drawn is a measurement: it must draw the real art, not placeholders.
  drawEveryFrame_ = profile.drawEveryFrame;
  if (drawEveryFrame_) settings_.loadArt = true;
  statsMark_ = FrameStats::CpuNow();
  const std::filesystem::path assets = Paths::AssetsDir();
  if (settings_.loadArt) sprites_.LoadFolder(settings_.artDir.empty() ? assets / "art" : settings_.artDir);
  layers_.LoadProjectFile(settings_.projectFile.empty() ? assets / "project.json" : settings_.projectFile);
  fonts_ = std::make_unique<FontCache>(settings_.fontDir.empty() ? assets / "fonts" : settings_.fontDir);
  Resize(settings_.width, settings_.height);
  // Renderers enabled before this system existed join now, in creation order.
  for (Renderer* r : engine_.world().FindObjectsOfType<Renderer>(true))
    if (r->isActiveAndEnabled()) Register(*r);
}

RenderSystem::~RenderSystem() {
  // Renderers that outlive the system must not stay marked, because Register ignores a renderer
  // whose flag is set.
  for (Renderer* r : renderers_)
    if (r) r->registered_ = false;
}

// Sizes below 1 are raised to 1. The cached pictures have the old size and go with it, and the
// viewport is fitted again.
void RenderSystem::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  settings_.width = width;
  settings_.height = height;
  pixels_.Resize(width, height);
  InvalidateCache();
  viewport_ =
      FitViewport(static_cast<float>(width), static_cast<float>(height), settings_.minAspect, settings_.maxAspect);
}

void RenderSystem::Register(Renderer& renderer) {
  if (renderer.registered_) return;
  renderer.registered_ = true;
  // The slot lets Unregister find the renderer without a search; CompactRegistry has to keep it up
  // to date.
  renderer.renderSlot_ = renderers_.size();
  renderers_.push_back(&renderer);
}

void RenderSystem::Unregister(Renderer& renderer) {
  if (!renderer.registered_) return;
  renderer.registered_ = false;
  if (renderer.renderSlot_ < renderers_.size() && renderers_[renderer.renderSlot_] == &renderer) {
    // The slot is emptied, not erased, because Collect may be walking the list by index while a
    // renderer is switched off.
    renderers_[renderer.renderSlot_] = nullptr;
    ++freeSlots_;
    // A headless run may never draw, so waiting for the next frame to compact would let
    // every level reload leave its renderers' slots behind.
    if (!collecting_ && freeSlots_ >= 64 && freeSlots_ * 2 >= renderers_.size()) CompactRegistry();
  }
}

// The erase keeps the remaining renderers in order. Their slots have moved, so each is numbered
// again before the next Unregister relies on it.
void RenderSystem::CompactRegistry() {
  std::erase(renderers_, nullptr);
  for (std::size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->renderSlot_ = i;
  freeSlots_ = 0;
}

void RenderSystem::AddDrawSource(DrawSource* source) {
  PF_ASSERT(source != nullptr, "AddDrawSource needs a source");
  // Adding the same source twice has no effect, so it is not drawn twice. The pointer is not
  // owned, and its owner must remove it before it goes away.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void RenderSystem::RemoveDrawSource(DrawSource* source) { std::erase(sources_, source); }

// Without a camera the mapping keeps its defaults and DrawCommandNow skips world commands. The
// pointers refer to this system's own members.
RenderContext RenderSystem::MakeContext() const {
  RenderContext c;
  c.camera = Camera::Main(engine_.world());
  if (c.camera) {
    c.worldToScreen = c.camera->WorldToScreenMatrix();
    c.pixelsPerUnit = c.camera->pixelsPerUnit();
  }
  c.viewport = viewport_;
  c.targetSize = {static_cast<float>(pixels_.width()), static_cast<float>(pixels_.height())};
  c.sprites = &sprites_;
  c.sortingLayers = &layers_;
  c.fonts = fonts_.get();
  c.time = engine_.time().time;
  c.unscaledTime = engine_.time().unscaledTime;
  return c;
}

void RenderSystem::Collect() {
  if (freeSlots_ > 0) CompactRegistry();
  list_.Clear();
  const RenderContext context = MakeContext();
  collecting_ = true;
  // Walks by index and rereads the size, so a renderer that registers during another's Draw is
  // reached in the same pass and a reallocation does no harm.
  for (std::size_t i = 0; i < renderers_.size(); ++i) {
    Renderer* r = renderers_[i];
    if (r && r->isActiveAndEnabled()) r->Draw(list_, context);
  }
  collecting_ = false;
  for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->CollectDraws(list_, context);
}

void RenderSystem::Animate(float, float) {
  if (drawEveryFrame_) engine_.RequestRender();
  FrameStats& stats = FrameStats::Current();
  if (!stats.enabled()) return;
  const double now = FrameStats::CpuNow();
  // A frame still pending here was simulated but not drawn, so it is recorded with no drawing time
  // before the next one starts.
  if (framePending_) stats.AddFrame(pendingSimulate_, 0, false, engine_.world().activeScene().name());
  // The mark is set at the end of Render and here, so the difference is the CPU time spent between
  // drawing and now.
  pendingSimulate_ = now - statsMark_;
  statsMark_ = now;
  framePending_ = true;
}

void RenderSystem::Render() {
  FrameStats& stats = FrameStats::Current();
  const double start = stats.enabled() ? FrameStats::CpuNow() : 0;
  Collect();
  Execute();
  // Comes after Execute, when no text image fetched for this frame's commands is in use any more.
  fonts_->EndFrame();
  if (!stats.enabled()) return;
  statsMark_ = FrameStats::CpuNow();
  // A picture taken between frames is not a frame of its own.
  if (framePending_) stats.AddFrame(pendingSimulate_, statsMark_ - start, true, engine_.world().activeScene().name());
  framePending_ = false;
}

void RenderSystem::Execute() {
  const RenderContext context = MakeContext();
  maskReady_ = false;
  // The masks are built before the first command is drawn, since a masked command reads the
  // finished mask_.
  if (!list_.masks().empty()) BuildMasks(context);
  stats_.commands = list_.commands().size();
  stats_.fills = 0;
  stats_.layersReused = 0;
  const std::span<const std::uint32_t> order = list_.SortedOrder().subspan(FirstShown(context));
  if (settings_.cacheLayers) {
    ExecuteCached(context, order);
    return;
  }
  ClearTarget(context);
  DrawRun(order, 0, order.size(), context);
  stats_.changed = true;
  ++stats_.framesDrawn;
}

// Draws the collected list once more without the caches. Swapping puts out's storage into pixels_,
// so the ordinary drawing code fills it, and swapping back restores the shown picture. Dirty
// tracking is off here, so the records for the next cached frame stay as they were.
void RenderSystem::ExecuteFullInto(PixelBuffer& out) {
  if (out.width() != pixels_.width() || out.height() != pixels_.height()) out.Resize(pixels_.width(), pixels_.height());
  std::swap(pixels_, out);
  const RenderContext context = MakeContext();
  maskReady_ = false;
  if (!list_.masks().empty()) BuildMasks(context);
  ClearTarget(context);
  const std::span<const std::uint32_t> order = list_.SortedOrder().subspan(FirstShown(context));
  DrawRun(order, 0, order.size(), context);
  std::swap(pixels_, out);
}

void RenderSystem::SetCacheLayers(bool on) {
  settings_.cacheLayers = on;
  InvalidateCache();
}

// Drops everything derived from earlier frames. With previous_ empty, the next frame counts as
// entirely new, so ExecuteCached treats it as a new screen and can call its commands still from
// the following one.
void RenderSystem::InvalidateCache() {
  layerCache_.Clear();
  baseValid_ = false;
  restorable_ = false;
  layoutValid_ = false;
  frameValid_ = false;
  previous_.clear();
  base_ = PixelBuffer();
  scratch_ = PixelBuffer();
}

int RenderSystem::ReloadArt() {
  if (!settings_.loadArt) return 0;
  sprites_ = SpriteLibrary();
  const int loaded = sprites_.LoadFolder(settings_.artDir.empty() ? Paths::AssetsDir() / "art" : settings_.artDir);
  // The cached pictures still show the old art and must not be reused.
  InvalidateCache();
  return loaded;
}

// A screen that covers the whole window with an opaque fill (a menu's background) hides
// everything drawn before it: those commands are neither drawn nor watched for changes,
// so what animates under a menu does not make the menu's frames new.
std::size_t RenderSystem::FirstShown(const RenderContext& context) {
  const std::span<const std::uint32_t> order = list_.SortedOrder();
  const float w = static_cast<float>(pixels_.width()), h = static_cast<float>(pixels_.height());
  // Searches from the topmost command down, so the uppermost cover wins and the most commands are
  // skipped. The cover itself is still drawn.
  for (std::size_t i = order.size(); i-- > 0;) {
    const DrawCommand& c = list_.commands()[order[i]];
    if (c.op != DrawOp::Rect || c.key.space != DrawSpace::Screen || c.key.mask != MaskInteraction::None) continue;
    // Both colours must be opaque, because a gradient or stripes can show either one.
    if (c.paint.color.a < 1.0f || c.paint.color2.a < 1.0f) continue;
    const Affine2 m = CommandToPixels(c, context);
    if (m.b != 0.0f || m.c != 0.0f) continue;
    const Vec2 p = m.Apply(c.a), q = m.Apply(c.b);
    const ScreenRect& clip = list_.clipRect(c.clip);
    // The corners may be swapped by a mirrored transform, so each side is compared through the
    // smaller or larger of the two. The clip is tested as well, since it could cut an otherwise
    // covering rectangle short.
    const bool covers =
        std::min(p.x, q.x) <= 0.0f && std::min(p.y, q.y) <= 0.0f && std::max(p.x, q.x) >= w && std::max(p.y, q.y) >= h;
    if (covers && clip.x <= 0.0f && clip.y <= 0.0f && clip.right() >= w && clip.bottom() >= h) return i;
  }
  return 0;
}

void RenderSystem::ClearTarget(const RenderContext& context) {
  // Black stays visible as bars around the viewport, which is then painted in the camera's
  // background colour.
  pixels_.Clear(Color::Black());
  const IntRect view = IntRect::FromScreenRect(viewport_);
  pixels_.FillRect(view.x0, view.y0, view.x1, view.y1,
                   context.camera ? context.camera->backgroundColor : Color::FromRgb(0x202020));
}

void RenderSystem::DrawRun(std::span<const std::uint32_t> order, std::size_t from, std::size_t to,
                           const RenderContext& context) {
  for (std::size_t i = from; i < to; ++i) DrawCommandNow(list_.commands()[order[i]], context);
}

Affine2 RenderSystem::CommandToPixels(const DrawCommand& command, const RenderContext& context) const {
  // World commands go through their own transform first and the camera's second; screen commands
  // are already in pixels.
  return command.key.space == DrawSpace::World ? context.worldToScreen * command.transform : command.transform;
}

ScreenRect RenderSystem::CommandClip(const DrawCommand& command) const { return list_.clipRect(command.clip); }

// The sorted commands split into runs: a command that looked exactly the same last frame
// (and does not depend on the frame's masks) is "still", anything else is drawn live.
// The first run of still commands, with the background under it, is kept as one opaque
// picture and copied in whole; each later still run is a transparent layer composited in
// its place, so the drawing order, and with it the look, stays what it was. A frame whose
// commands all match the last one's keeps the last picture untouched.
void RenderSystem::ExecuteCached(const RenderContext& context, std::span<const std::uint32_t> order) {
  const std::size_t n = order.size();
  // The seed goes into every key, so a picture made for another size, viewport or camera state
  // cannot match.
  SignatureHash seed;
  seed.Add(static_cast<std::uint32_t>(pixels_.width()));
  seed.Add(static_cast<std::uint32_t>(pixels_.height()));
  seed.Add(viewport_.x), seed.Add(viewport_.y), seed.Add(viewport_.w), seed.Add(viewport_.h);
  seed.Add(context.camera ? 1u : 0u);

  signatures_.resize(n);
  SignatureHash frame = seed;
  for (std::size_t i = 0; i < n; ++i) {
    const DrawCommand& command = list_.commands()[order[i]];
    // The signature is given the mapping to pixels, so a moving camera makes world commands look
    // changed even when their own transforms are not.
    signatures_[i] = CommandSignature(list_, command, CommandToPixels(command, context), CommandClip(command));
    frame.Add64(signatures_[i]);
  }
  if (context.camera) frame.Add(context.camera->backgroundColor);
  // Masks shape the look of masked commands without being part of them, so they enter the frame's
  // key separately.
  for (const DrawMask& m : list_.masks()) {
    frame.Add(static_cast<std::uint32_t>(m.space));
    frame.Add(m.space == DrawSpace::World ? context.worldToScreen * m.transform : m.transform);
    frame.Add(static_cast<std::uint32_t>(m.sprite.index));
    frame.Add(m.a), frame.Add(m.b);
  }
  const std::uint64_t frameKey = frame.value();
  // Returns before the ages advance, so identical frames do not count towards kStillFrames; only
  // frames drawn do.
  if (frameValid_ && frameKey == frameKey_) {
    stats_.changed = false;
    ++stats_.framesUnchanged;
    return;
  }
  ++cacheFrame_;

  // Ages: how many frames in a row each signature has been drawn. Something that changes
  // now and then (a blink, a sprite animated at a few frames a second) must not count as
  // still between its changes, or every change would redraw the runs around it twice.
  ages_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Pairing with 0 finds the first entry for the signature. Equal signatures are sorted by age,
    // so duplicates take the youngest age.
    const auto found = std::lower_bound(previous_.begin(), previous_.end(), std::pair{signatures_[i], 0u});
    ages_[i] = (found != previous_.end() && found->first == signatures_[i]) ? found->second + 1 : 1;
  }
  // A frame that is mostly new is a new screen (a level loaded, a menu opened): what it
  // shows is presumed to stay, so what is unchanged next frame counts as still at once
  // and the screen is drawn live twice, not for eight frames.
  std::size_t fresh = 0;
  for (std::size_t i = 0; i < n; ++i) fresh += ages_[i] == 1 ? 1 : 0;
  // More than three quarters must be new: 76 of 100 commands qualify, 75 do not. Their age is set
  // to 7, so the next drawn frame raises it to 8 and they are still.
  if (fresh * 4 > n * 3)
    for (std::size_t i = 0; i < n; ++i)
      if (ages_[i] == 1) ages_[i] = kStillFrames - 1;
  auto still = [&](std::size_t i) {
    // A masked command is never still, because the mask under it can change while its own
    // signature stays the same.
    return list_.commands()[order[i]].key.mask == MaskInteraction::None && ages_[i] >= kStillFrames;
  };

  SignatureHash baseRun = seed;
  if (context.camera) baseRun.Add(context.camera->backgroundColor);
  std::size_t baseEnd = 0;
  while (baseEnd < n && still(baseEnd)) baseRun.Add64(signatures_[baseEnd++]);
  const int height = pixels_.height();
  const bool baseReused = baseEnd > 0 && baseValid_ && baseKey_ == baseRun.value();
  // The frame's layout: the base, then each live command's place and each layer's key.
  SignatureHash layout = baseRun;
  layout.Add(static_cast<std::uint32_t>(baseEnd));
  for (std::size_t i = baseEnd; i < n;) {
    if (!still(i)) {
      // A live command adds its place but not its signature, so a shape that merely moves leaves
      // the layout equal and allows a redraw within the damage.
      layout.Add(static_cast<std::uint32_t>(i++));
      continue;
    }
    SignatureHash run = seed;
    while (i < n && still(i)) run.Add64(signatures_[i++]);
    layout.Add64(run.value());
  }
  // Working within the damage needs last frame's picture to be this same arrangement over the same
  // base, with live_ holding a row for each row of the target.
  const bool sameLayout = baseReused && restorable_ && layoutValid_ && layoutKey_ == layout.value() &&
                          static_cast<int>(live_.size()) == height;
  if (baseReused) {
    // With the same layout the base goes back within the damage only, as it is drawn.
    if (sameLayout) {
      ++stats_.layersReused;
    } else if (restorable_) {
      // Only what was drawn over the base last frame needs the base back.
      for (int y = 0; y < height; ++y) {
        const auto [x0, x1] = dirty_[static_cast<std::size_t>(y)];
        if (x1 > x0) std::copy(base_.Row(y) + x0, base_.Row(y) + x1, pixels_.Row(y) + x0);
      }
    } else {
      // Nothing is known about the current picture here, so the whole base is copied.
      std::copy(base_.data(), base_.data() + static_cast<std::size_t>(base_.width()) * base_.height(),
                pixels_.mutableData());
    }
    if (!sameLayout) ++stats_.layersReused;
  } else {
    ClearTarget(context);
    DrawRun(order, 0, baseEnd, context);
    baseValid_ = baseEnd > 0;
    if (baseValid_) {
      // Copied before anything above it is drawn. Dirty tracking is still off, so the base's own
      // fills are not recorded as drawn over it.
      base_ = pixels_;
      baseKey_ = baseRun.value();
    }
  }

  layoutValid_ = DrawAboveBase(context, order, baseEnd, seed, sameLayout);
  // The limited pass may have stopped halfway, so its result is thrown away: the complete base
  // goes back and the second pass draws without limits.
  if (!layoutValid_ && sameLayout) {
    // A live command left the damage: the whole frame over the base is drawn again.
    std::copy(base_.data(), base_.data() + static_cast<std::size_t>(base_.width()) * base_.height(),
              pixels_.mutableData());
    layoutValid_ = DrawAboveBase(context, order, baseEnd, seed, false);
  }
  layoutKey_ = layout.value();
  // From now on the picture differs from the base only inside dirty_, provided there is a base.
  restorable_ = baseValid_;
  layerCache_.EndFrame(cacheFrame_);

  previous_.resize(n);
  // Only this frame's commands are kept, so one that is missing for a drawn frame starts again at
  // age 1. Ages are capped because anything from kStillFrames up means the same.
  for (std::size_t i = 0; i < n; ++i) previous_[i] = {signatures_[i], std::min(ages_[i], kStillFrames)};
  // The lookup by lower_bound next frame depends on this order.
  std::sort(previous_.begin(), previous_.end());
  frameKey_ = frameKey;
  frameValid_ = true;
  stats_.changed = true;
  ++stats_.framesDrawn;
}

// Draws everything above the base: live commands as they are, still runs from their
// layers. Within the damage only the damaged columns of each row are put back from the
// base and composited again; the rest of the picture is last frame's, which is this
// frame's too. False when the layout cannot be reused next frame (a run was drawn
// without a layer) or, within the damage, when a live command reached outside it.
bool RenderSystem::DrawAboveBase(const RenderContext& context, std::span<const std::uint32_t> order,
                                 std::size_t baseEnd, const SignatureHash& seed, bool withinDamage) {
  // A layer is only worth its memory and its composite when shapes are behind it.
  constexpr std::size_t kMaxLayers = 32;
  // How far a moving shape may go in a frame and still be redrawn within the damage.
  constexpr int kDamageMargin = 24;
  const std::size_t n = order.size();
  const int height = pixels_.height(), width = pixels_.width();
  auto still = [&](std::size_t i) {
    return list_.commands()[order[i]].key.mask == MaskInteraction::None && ages_[i] >= kStillFrames;
  };
  limitToDamage_ = withinDamage;
  escaped_ = false;
  if (withinDamage) {
    // Last frame's live columns, widened by the margin both ways, row by row.
    damage_.assign(static_cast<std::size_t>(height), {0, 0});
    for (int y = 0; y < height; ++y) {
      const auto [x0, x1] = live_[static_cast<std::size_t>(y)];
      if (x1 <= x0) continue;
      const int a = std::max(0, x0 - kDamageMargin), b = std::min(width, x1 + kDamageMargin);
      // A live row 50 with columns 100 to 140 damages the rows 26 to 74 in columns 76 to 164, cut
      // at the target's edges.
      for (int r = std::max(0, y - kDamageMargin); r < std::min(height, y + kDamageMargin + 1); ++r) {
        auto& span = damage_[static_cast<std::size_t>(r)];
        // Each row has a single span, so two live shapes on one row also damage the gap between
        // them.
        span =
            span.second <= span.first ? std::pair{a, b} : std::pair{std::min(span.first, a), std::max(span.second, b)};
      }
    }
    for (int y = 0; y < height; ++y) {
      const auto [x0, x1] = damage_[static_cast<std::size_t>(y)];
      if (x1 > x0) std::copy(base_.Row(y) + x0, base_.Row(y) + x1, pixels_.Row(y) + x0);
    }
  } else {
    // Starts empty only for a full pass. A pass within the damage keeps the old spans, because the
    // pixels outside it still show what last frame drew over the base.
    dirty_.assign(static_cast<std::size_t>(height), {0, 0});
  }
  // Cleared after damage_ was derived from it; NoteFill now gathers this frame's live columns for
  // the next one.
  live_.assign(static_cast<std::size_t>(height), {0, 0});
  bool reusable = true;
  trackDirty_ = true;
  for (std::size_t i = baseEnd; i < n;) {
    if (!still(i)) {
      DrawCommandNow(list_.commands()[order[i]], context);
      ++i;
      // The caller discards this pass and starts over, so drawing more would be wasted.
      if (escaped_) break;
      continue;
    }
    SignatureHash run = seed;
    std::size_t end = i;
    while (end < n && still(end)) run.Add64(signatures_[end++]);
    const std::uint64_t key = run.value();
    if (const CachedLayer* layer = layerCache_.Find(key, cacheFrame_)) {
      if (withinDamage) CompositeLayer(pixels_, *layer, damage_);
      else CompositeLayer(pixels_, *layer);
      // A layer makes its pixels dirty but not live, as it need not be redrawn for its own sake
      // next frame.
      MarkDrawn(*layer);
      ++stats_.layersReused;
    } else if (withinDamage) {
      escaped_ = true;  // a layer made now is composited whole: not within the damage
      break;
    } else if (layerCache_.size() < kMaxLayers) {
      if (scratch_.width() != pixels_.width() || scratch_.height() != pixels_.height()) {
        scratch_.Resize(pixels_.width(), pixels_.height());
        std::fill(scratch_.mutableData(),
                  scratch_.mutableData() + static_cast<std::size_t>(scratch_.width()) * scratch_.height(), 0u);
        // Starting transparent and premultiplied keeps the alpha of what is drawn, so the layer
        // can be laid over any live shapes beneath it.
        scratch_.SetPremultiplied(true);
      }
      // While target_ points at the scratch buffer, NoteFill collects the box in touched_ and
      // leaves the dirty and live spans alone. The target must be switched back before the layer
      // is composited.
      target_ = &scratch_;
      touched_ = {};
      DrawRun(order, i, end, context);
      target_ = &pixels_;
      const CachedLayer& made = layerCache_.Store(key, scratch_, touched_, cacheFrame_);
      CompositeLayer(pixels_, made);
      MarkDrawn(made);
    } else {
      // With all layers taken, the run is drawn directly and recorded as live, and the next frame
      // may not rely on this layout.
      DrawRun(order, i, end, context);
      reusable = false;
    }
    i = end;
  }
  trackDirty_ = false;
  limitToDamage_ = false;
  return reusable && !escaped_;
}

void RenderSystem::MarkDrawn(int y0, int y1, int x0, int x1) {
  y0 = std::max(y0, 0);
  y1 = std::min(y1, static_cast<int>(dirty_.size()));
  for (int y = y0; y < y1; ++y) {
    // Grows the row's one span to include the new columns; a span whose end does not exceed its
    // start counts as empty and is replaced.
    auto& span = dirty_[static_cast<std::size_t>(y)];
    if (span.second <= span.first) span = {x0, x1};
    else span = {std::min(span.first, x0), std::max(span.second, x1)};
  }
}

void RenderSystem::MarkDrawn(const CachedLayer& layer) {
  for (int y = layer.box.y0; y < layer.box.y1; ++y) {
    // The spans are numbered from the top of the layer's box, not of the target.
    const auto [x0, x1] = layer.spans[static_cast<std::size_t>(y - layer.box.y0)];
    if (x1 > x0) MarkDrawn(y, y + 1, x0, x1);
  }
}

// Called after each fill. On the main picture it extends the dirty and live spans, but only while
// DrawAboveBase tracks them; on the scratch buffer it grows the box the new layer will cover.
void RenderSystem::NoteFill(const IntRect& box) {
  ++stats_.fills;
  if (box.Empty()) return;
  if (target_ == &pixels_) {
    if (!trackDirty_) return;
    MarkDrawn(box.y0, box.y1, box.x0, box.x1);
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, static_cast<int>(live_.size())); ++y) {
      auto& span = live_[static_cast<std::size_t>(y)];
      span = span.second <= span.first ? std::pair{box.x0, box.x1}
                                       : std::pair{std::min(span.first, box.x0), std::max(span.second, box.x1)};
      if (limitToDamage_) {
        const auto [d0, d1] = damage_[static_cast<std::size_t>(y)];
        // A row without damage has the span {0, 0}, so touching it also counts as leaving the
        // damage.
        if (box.x0 < d0 || box.x1 > d1) escaped_ = true;
      }
    }
    return;
  }
  if (touched_.Empty()) touched_ = box;
  else
    touched_ = {std::min(touched_.x0, box.x0), std::min(touched_.y0, box.y0), std::max(touched_.x1, box.x1),
                std::max(touched_.y1, box.y1)};
}

void RenderSystem::BuildMasks(const RenderContext& context) {
  const int w = pixels_.width(), h = pixels_.height();
  // Starts at zero on every build, and FillMask only raises bytes, so the masks of a frame join
  // into one area.
  mask_.assign(static_cast<std::size_t>(w) * h, 0);
  for (const DrawMask& m : list_.masks()) {
    if (m.space == DrawSpace::World && !context.camera) continue;
    const Affine2 toPixels = m.space == DrawSpace::World ? context.worldToScreen * m.transform : m.transform;
    const IntRect clip = m.space == DrawSpace::World ? IntRect::FromScreenRect(viewport_) : IntRect{0, 0, w, h};
    fill_.Clear();
    fill_.SetTolerance(kTolerancePixels / std::max(ScaleOf(toPixels), 1e-6f));
    if (const Sprite* sprite = sprites_.Get(m.sprite)) {
      const Vec2 us = sprite->unitScale();
      // Scales box units to local units and moves the pivot to the origin. The tolerance is set
      // again below because the shapes are built in box units, not local ones.
      const Affine2 boxToLocal{us.x, 0, 0, us.y, -sprite->pivot.x * sprite->size.x, -sprite->pivot.y * sprite->size.y};
      fill_.SetTolerance(kTolerancePixels / std::max(ScaleOf(toPixels * boxToLocal), 1e-6f));
      // All filled shapes go into one path and are filled once; outlines do not widen the mask.
      for (const SpriteShape& shape : sprite->shapes)
        if (shape.filled) BuildSpriteShapes(fill_, *sprite, shape, 0);
      fill_.Transform(boxToLocal);
    } else {
      fill_.AddRect(m.a, m.b);
    }
    fill_.Transform(toPixels);
    raster_.BeginPath();
    std::uint32_t start = 0;
    for (std::uint32_t end : fill_.ends()) {
      raster_.AddContour(fill_.points().subspan(start, end - start));
      start = end;
    }
    raster_.FillMask(mask_, w, h, clip, FillRule::NonZero);
  }
  // Set even when every mask was skipped: the buffer is then all zero, so nothing is inside and
  // everything is outside.
  maskReady_ = true;
}

// Transforms the given path in place, so it holds pixel coordinates afterwards and must be rebuilt
// before another use. The paint has its own matrix because a sprite's points may be mapped already
// while its paint is still described in box units.
void RenderSystem::FillBuilt(PathBuilder& path, const Affine2& toPixels, const Paint& paint,
                             const Affine2& paintToPixels, FillRule rule, Color tint, Vec2 materialOffset) {
  if (path.Empty()) return;
  path.Transform(toPixels);
  raster_.BeginPath();
  std::uint32_t start = 0;
  for (std::uint32_t end : path.ends()) {
    raster_.AddContour(path.points().subspan(start, end - start));
    start = end;
  }
  raster_.Fill(*target_, clip_, rule, MakeShader(paint, paintToPixels, tint, materialOffset), maskUse_);
  NoteFill(raster_.lastBox());
}

void RenderSystem::DrawCommandNow(const DrawCommand& command, const RenderContext& context) {
  const bool world = command.key.space == DrawSpace::World;
  if (world && !context.camera) return;
  const IntRect target{0, 0, pixels_.width(), pixels_.height()};
  // World commands are confined to the viewport, which keeps them out of the bars; screen commands
  // may use the whole target.
  clip_ = IntRect::Intersect(world ? IntRect::FromScreenRect(viewport_) : target,
                             IntRect::FromScreenRect(list_.clipRect(command.clip)));
  if (clip_.Empty()) return;

  maskUse_ = {};
  if (command.key.mask != MaskInteraction::None) {
    if (maskReady_) {
      maskUse_ = {mask_.data(), pixels_.width(), command.key.mask};
    } else if (command.key.mask == MaskInteraction::VisibleInsideMask) {
      // The opposite case needs no branch: outside a mask that does not exist is everywhere, so
      // the command is drawn unmasked.
      return;  // no mask this frame: nothing is inside one
    }
  }

  const Affine2 toPixels = CommandToPixels(command, context);
  const float tolerance = kTolerancePixels / std::max(ScaleOf(toPixels), 1e-6f);
  const Color white = Color::White();
  switch (command.op) {
    case DrawOp::Rect:
    case DrawOp::RoundedRect:
    case DrawOp::Ellipse:
    case DrawOp::Path: {
      fill_.Clear();
      fill_.SetTolerance(tolerance);
      if (command.op == DrawOp::Rect) fill_.AddRect(command.a, command.b);
      else if (command.op == DrawOp::RoundedRect) fill_.AddRoundedRect(command.a, command.b, command.radius);
      else if (command.op == DrawOp::Ellipse) fill_.AddEllipse(command.a, command.b);
      else {
        const auto& ends = list_.contourEnds();
        std::uint32_t start = 0;
        for (std::uint32_t i = 0; i < command.contourCount; ++i) {
          // The ends count from the command's own first point. With first = 100 and ends 4 and 9,
          // the contours are the points 100 to 103 and 104 to 108.
          const std::uint32_t end = ends[command.firstContour + i];
          fill_.AddPolygon(std::span<const Vec2>(list_.points().data() + command.first + start, end - start));
          start = end;
        }
      }
      const bool stroked = command.stroke.width > 0 && command.stroke.color.a > 0;
      if (stroked) {
        stroke_.Clear();
        stroke_.SetTolerance(tolerance);
        // The outline must be derived before the fill is drawn, because FillBuilt turns fill_ into
        // pixel coordinates. It is painted afterwards so that it lies on top.
        stroke_.AddOutlineOf(fill_, command.stroke.width);
      }
      FillBuilt(fill_, toPixels, command.paint, toPixels, command.fillRule, white, {});
      if (stroked)
        FillBuilt(stroke_, toPixels, Paint::Solid(command.stroke.color), toPixels, FillRule::NonZero, white, {});
      break;
    }
    case DrawOp::Polyline:
      stroke_.Clear();
      stroke_.SetTolerance(tolerance);
      stroke_.AddStroke(std::span<const Vec2>(list_.points().data() + command.first, command.count), command.closed,
                        command.radius, command.endWidth, command.cap);
      FillBuilt(stroke_, toPixels, command.paint, toPixels, FillRule::NonZero, white, {});
      break;
    case DrawOp::Sprite: DrawSprite(command, toPixels); break;
    case DrawOp::Text: DrawText(command, toPixels); break;
    case DrawOp::Picture: DrawPicture(command, toPixels); break;
    case DrawOp::Field: DrawField(command, toPixels); break;
  }
}

// Appends to the path without clearing it, in the sprite's box units, which lets BuildMasks gather
// several shapes into one.
void RenderSystem::BuildSpriteShapes(PathBuilder& path, const Sprite& sprite, const SpriteShape& shape, float) {
  switch (shape.kind) {
    case SpriteShape::Kind::Rect: path.AddRect(shape.a, shape.b); break;
    case SpriteShape::Kind::RoundedRect: path.AddRoundedRect(shape.a, shape.b, shape.radius); break;
    case SpriteShape::Kind::Ellipse: path.AddEllipse(shape.a, shape.b); break;
    case SpriteShape::Kind::Capsule: path.AddCapsule(shape.a, shape.b, shape.radius); break;
    case SpriteShape::Kind::Polygon:
      path.AddPolygonNormalized(std::span<const Vec2>(sprite.points.data() + shape.first, shape.count));
      break;
    case SpriteShape::Kind::Line:
      path.AddStroke(std::span<const Vec2>(sprite.points.data() + shape.first, shape.count), shape.closed, shape.radius,
                     shape.radius, shape.cap);
      break;
  }
}

void RenderSystem::DrawSprite(const DrawCommand& command, const Affine2& toPixels) {
  const SpriteDraw& d = command.spriteDraw;
  const Sprite* sprite = sprites_.Get(command.sprite);
  if (!sprite) {
    // A missing sprite shows as a magenta rectangle centred on the origin: one unit square in
    // simple mode, the requested size otherwise.
    const Vec2 half = d.drawMode == SpriteDrawMode::Simple ? Vec2{0.5f, 0.5f} : d.size * 0.5f;
    fill_.Clear();
    fill_.AddRect(-half, half);
    FillBuilt(fill_, toPixels, Paint::Solid(kPlaceholder), toPixels, FillRule::NonZero, d.tint, {});
    return;
  }
  const Vec2 us = sprite->unitScale();
  const Vec2 natural = sprite->size;
  const Vec2 drawSize =
      d.drawMode == SpriteDrawMode::Simple ? natural : Vec2{std::max(d.size.x, 0.0f), std::max(d.size.y, 0.0f)};
  if (drawSize.x <= 0 || drawSize.y <= 0) return;
  // Puts the pivot on the local origin: a pivot of (0.5, 0.5) and a size of 2 by 1 give (-1,
  // -0.5). The flip below therefore mirrors around the pivot.
  const Vec2 origin = -Vec2::Scale(sprite->pivot, drawSize);
  const Affine2 flip{d.flipX ? -1.0f : 1.0f, 0, 0, d.flipY ? -1.0f : 1.0f, 0, 0};
  const Affine2 toPixelsFlipped = toPixels * flip;

  auto drawShapes = [&](const BoxMapping& mapping, const Affine2& paintAffine, bool clipToSize) {
    // A sliced sprite shows its borders near natural scale and its middle stretched, so the larger
    // of the two scales sets the tolerance.
    const float scale =
        std::max(ScaleOf(toPixelsFlipped * Affine2{us.x, 0, 0, us.y, 0, 0}), ScaleOf(toPixelsFlipped * paintAffine));
    const float tolerance = kTolerancePixels / std::max(scale, 1e-6f);
    const Affine2 paintToPixels = toPixelsFlipped * paintAffine;
    for (const SpriteShape& shape : sprite->shapes) {
      fill_.Clear();
      fill_.SetTolerance(tolerance);
      BuildSpriteShapes(fill_, *sprite, shape, tolerance);
      const bool stroked = shape.stroke.width > 0 && shape.stroke.color.a > 0;
      if (stroked) {
        stroke_.Clear();
        stroke_.SetTolerance(tolerance);
        // The outline is built in box units before the mapping, so its width is stretched together
        // with the shape.
        stroke_.AddOutlineOf(fill_, shape.stroke.width);
        mapping.Apply(stroke_);
        // Tiles at the far sides may reach past the drawn size; cutting the path there trims them
        // without a separate pixel clip.
        if (clipToSize) stroke_.ClipToBox(origin, origin + drawSize);
      }
      if (shape.filled) {
        mapping.Apply(fill_);
        if (clipToSize) fill_.ClipToBox(origin, origin + drawSize);
        // The material offset moves the fill's bands only; outlines are plain colours and get
        // none.
        FillBuilt(fill_, toPixelsFlipped, shape.fill, paintToPixels, FillRule::NonZero, d.tint, d.materialOffset);
      }
      if (stroked)
        FillBuilt(stroke_, toPixelsFlipped, Paint::Solid(shape.stroke.color), paintToPixels, FillRule::NonZero, d.tint,
                  {});
    }
  };

  const Affine2 stretch{drawSize.x / sprite->box.x, 0, 0, drawSize.y / sprite->box.y, origin.x, origin.y};
  switch (d.drawMode) {
    case SpriteDrawMode::Simple: {
      BoxMapping mapping;
      mapping.affine = stretch;
      drawShapes(mapping, stretch, false);
      break;
    }
    case SpriteDrawMode::Sliced: {
      BoxMapping mapping;
      mapping.sliced = true;
      // The borders are stored as low x, low y, high x, high y, so this axis takes entries 0 and 2
      // and the next one 1 and 3.
      mapping.x = BoxMapping::SliceAxis(sprite->box.x, sprite->border[0], sprite->border[2], us.x * d.borderScale,
                                        drawSize.x, origin.x);
      mapping.y = BoxMapping::SliceAxis(sprite->box.y, sprite->border[1], sprite->border[3], us.y * d.borderScale,
                                        drawSize.y, origin.y);
      // The paint uses the plain stretch, so a gradient runs evenly over the whole sprite and does
      // not bend at the borders.
      drawShapes(mapping, stretch, false);
      break;
    }
    case SpriteDrawMode::Tiled: {
      // The small allowance stops rounding from adding an empty tile: a ratio of 3.00005 gives 3
      // tiles, while 3.2 gives 4 with the last one cut.
      const int nx = std::max(1, static_cast<int>(std::ceil(drawSize.x / natural.x - 1e-4f)));
      const int ny = std::max(1, static_cast<int>(std::ceil(drawSize.y / natural.y - 1e-4f)));
      // A huge size over a tiny tile would stall the frame; past this it is a data slip.
      constexpr int kMaxTiles = 1024;
      if (nx * ny > kMaxTiles) {
        static bool reported = false;
        if (!reported)
          Log::Error("Render",
                     Str("sprite '", sprite->name, "' tiled ", nx, " x ", ny, " times; drawing the first ", kMaxTiles));
        reported = true;
      }
      int drawn = 0;
      for (int j = 0; j < ny && drawn < kMaxTiles; ++j) {
        for (int i = 0; i < nx && drawn < kMaxTiles; ++i, ++drawn) {
          BoxMapping mapping;
          mapping.affine = {us.x, 0, 0, us.y, origin.x + natural.x * i, origin.y + natural.y * j};
          // Here the paint moves with the tile, so each tile repeats the same gradient or bands.
          drawShapes(mapping, mapping.affine, true);
        }
      }
      break;
    }
  }
}

void RenderSystem::DrawText(const DrawCommand& command, const Affine2& toPixels) {
  const TextStyle& style = command.text;
  if (!(style.size > 0)) return;
  const bool world = command.key.space == DrawSpace::World;
  // The text's own vertical axis sets its pixel size (a squashed label stays readable).
  const float scale = std::sqrt(toPixels.c * toPixels.c + toPixels.d * toPixels.d);
  const float pixelSize = style.size * scale;
  if (pixelSize < 2.0f) return;
  // Fonts are rendered at whole pixel sizes, so 0.5 units at 61 pixels per unit, or 30.5, becomes
  // 31. The limit of 512 bounds the size of the picture.
  const int px = static_cast<int>(std::lround(std::min(pixelSize, 512.0f)));
  const int wrap = style.wrapWidth > 0 ? static_cast<int>(std::lround(style.wrapWidth * scale)) : 0;
  const std::string_view text(list_.text().data() + command.first, command.count);
  const TextImage* image = fonts_->Render(text, px, style.bold, wrap, style.align);
  if (!image) return;

  const float perPixel = 1.0f / scale;  // local units per picture pixel
  const float w = static_cast<float>(image->width) * perPixel;
  const float h = static_cast<float>(image->height) * perPixel;
  // The local origin is the text's left edge, centre or right edge, depending on the alignment.
  const float left = style.align == TextAlign::Left ? 0.0f : style.align == TextAlign::Center ? -w * 0.5f : -w;
  // Picture rows run down the screen; in the world local y runs up.
  float top;
  if (world) top = style.baseline == TextBaseline::Top ? 0.0f : style.baseline == TextBaseline::Middle ? h * 0.5f : h;
  else top = style.baseline == TextBaseline::Top ? 0.0f : style.baseline == TextBaseline::Middle ? -h * 0.5f : -h;
  // One picture pixel is made one screen pixel along the text's vertical axis; the negative sign
  // turns the rows over for the world's upward y.
  const Affine2 pictureToLocal{perPixel, 0, 0, world ? -perPixel : perPixel, left, top};
  Affine2 pictureToPixels = toPixels * pictureToLocal;
  // Upright text at its natural size lands on whole pixels, so it stays crisp.
  const bool upright = std::fabs(pictureToPixels.a - 1) < 1e-3f && std::fabs(pictureToPixels.d - 1) < 1e-3f &&
                       std::fabs(pictureToPixels.b) < 1e-4f && std::fabs(pictureToPixels.c) < 1e-4f;
  if (upright) {
    // Whole offsets keep letters from being smeared over two pixels, and when the scale is exactly
    // 1 they also let CompositeRow read the texels directly.
    pictureToPixels.tx = std::round(pictureToPixels.tx);
    pictureToPixels.ty = std::round(pictureToPixels.ty);
  }
  PixelShader shader;
  shader.kind = PixelShader::Kind::ImageAlpha;
  shader.color = style.color;
  shader.inverse = pictureToPixels.Inverse();
  shader.image = image->alpha.data();
  shader.imageWidth = image->width;
  shader.imageHeight = image->height;
  // The picture's outline in pixels serves as the path, so rotated text gets softened edges from
  // the coverage.
  const Vec2 quad[4] = {pictureToPixels.Apply({0, 0}), pictureToPixels.Apply({static_cast<float>(image->width), 0}),
                        pictureToPixels.Apply({static_cast<float>(image->width), static_cast<float>(image->height)}),
                        pictureToPixels.Apply({0, static_cast<float>(image->height)})};
  raster_.BeginPath();
  raster_.AddContour(quad);
  raster_.Fill(*target_, clip_, FillRule::NonZero, shader, maskUse_);
  NoteFill(raster_.lastBox());
}

void RenderSystem::DrawPicture(const DrawCommand& command, const Affine2& toPixels) {
  const Picture* image = pictures_.Get(command.picture);
  if (!image || command.a.x <= 0 || command.a.y <= 0) return;
  const bool world = command.key.space == DrawSpace::World;
  const float sx = command.a.x / static_cast<float>(image->width);
  const float sy = command.a.y / static_cast<float>(image->height);
  // In the world the picture stands on its origin, with the top row at height a.y; on the screen
  // the origin is its top left corner.
  const Affine2 pictureToLocal{sx, 0, 0, world ? -sy : sy, 0, world ? command.a.y : 0.0f};
  const Affine2 pictureToPixels = toPixels * pictureToLocal;
  PixelShader shader;
  shader.kind = PixelShader::Kind::ImageRgba;
  shader.color = command.paint.color;
  shader.inverse = pictureToPixels.Inverse();
  shader.image = image->rgba.data();
  shader.imageWidth = image->width;
  shader.imageHeight = image->height;
  const float iw = static_cast<float>(image->width), ih = static_cast<float>(image->height);
  const Vec2 quad[4] = {pictureToPixels.Apply({0, 0}), pictureToPixels.Apply({iw, 0}), pictureToPixels.Apply({iw, ih}),
                        pictureToPixels.Apply({0, ih})};
  raster_.BeginPath();
  raster_.AddContour(quad);
  raster_.Fill(*target_, clip_, FillRule::NonZero, shader, maskUse_);
  NoteFill(raster_.lastBox());
}

void RenderSystem::DrawField(const DrawCommand& command, const Affine2& toPixels) {
  FieldGrid grid;
  grid.values = std::span<const float>(list_.fieldValues().data() + command.first, command.count);
  // A field command reuses general members: a holds the grid's column and row counts, and the
  // contour range selects its bands.
  grid.columns = static_cast<int>(command.a.x);
  grid.rows = static_cast<int>(command.a.y);
  grid.gridToPixels = toPixels;
  const std::span<const FieldBand> bands(list_.fieldBands().data() + command.firstContour, command.contourCount);
  fieldFill_.Fill(*target_, clip_, grid, bands, maskUse_);
  NoteFill(fieldFill_.lastBox());
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) const {
  std::error_code ec;
  // An error here is not reported on its own; if the folder is missing, opening the file fails and
  // gives the reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The surface borrows the pixel memory without copying it, so pixels_ must stay unchanged until
  // it is freed. The cast only satisfies SDL's signature, as the encoder merely reads.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels_.data()), pixels_.width(), pixels_.height(),
                                         32, pixels_.pitch(), SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error("Render", Str("screenshot ", file.string(), " failed: ", SDL_GetError()));
    return false;
  }
  std::string error;
  const bool ok = WritePngFile(surface, file, error);
  SDL_FreeSurface(surface);
  if (!ok) {
    Log::Error("Render", Str("screenshot ", file.string(), " failed: ", error));
    return false;
  }
  Log::Info("Render", Str("screenshot saved to ", file.string()));
  return true;
}

}  // namespace pf
