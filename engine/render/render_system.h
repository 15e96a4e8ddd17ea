// RenderSystem: draws the world and the interface into a PixelBuffer at the engine's
// render step. It gathers commands from every enabled Renderer component and every
// DrawSource, sorts them, clears the letter-boxed viewport to the main camera's
// background (the bars stay black) and rasterizes the list. A window build shows the
// buffer after each frame; headless runs draw only when asked and save the buffer as a
// PNG: the same code and the same pixels either way.
//
// It also owns what drawing needs for the whole run: the art (SpriteLibrary), the sorting
// layers, the fonts and run-time pictures (PictureStore).
//
// Use:  auto& render = engine.AddSystem(std::make_unique<RenderSystem>(engine, settings));
//       engine.RequestRender(); engine.Step(); render.SaveScreenshot("shot.png");
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/field_fill.h"
#include "engine/render/font_cache.h"
#include "engine/render/layer_cache.h"
#include "engine/render/path_builder.h"
#include "engine/render/picture_store.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_context.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_library.h"
#include "engine/time/engine_system.h"

namespace pf {

class Engine;
class Renderer;
class DrawSource;
class SignatureHash;

/// Creation settings of the render system.
struct RenderSettings {
  /// Size of the target in pixels (the window's drawable size, or the screenshot's).
  int width = 540;
  int height = 960;  ///< target rows
  /// Window aspects (width / height) outside this range get black bars; inside it the
  /// whole window is used and the camera's fit decides what is seen.
  float minAspect = 0.4f;
  float maxAspect = 0.75f;  ///< widest aspect shown without bars
  /// Folders of the art and the fonts, and the project file (sorting layers). Empty means
  /// the assets folder's "art", "fonts" and "project.json".
  std::filesystem::path artDir;
  std::filesystem::path fontDir;      ///< the fonts' folder
  std::filesystem::path projectFile;  ///< the project settings file
  /// Tests that build their own sprites switch the art folder off.
  bool loadArt = true;
  /// Reuse pictures of what did not change since the last frame (see LayerCache); off
  /// rasterizes every command every frame, the reference the cache is measured against.
  bool cacheLayers = true;
};

/// Numbers of the last drawn frame (benchmarks and tests).
struct RenderStats {
  std::size_t commands = 0;       ///< commands collected
  std::size_t fills = 0;          ///< rasterizer fills they took
  std::size_t layersReused = 0;   ///< cached layers composited instead of drawn
  std::uint64_t framesDrawn = 0;  ///< frames drawn since creation
  /// Frames whose commands matched the previous frame's exactly: the picture was kept.
  std::uint64_t framesUnchanged = 0;
  /// False when the last Render kept the previous picture (nothing to show anew).
  bool changed = true;
};

/// The drawing system of one engine.
class RenderSystem final : public EngineSystem {
 public:
  /// Loads the art, the sorting layers and the fonts; takes in renderers already enabled.
  RenderSystem(Engine& engine, RenderSettings settings = {});
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// Draws a frame into pixels(). The engine calls it at step 5; it may also be called
  /// between frames (a screenshot of the current state).
  void Render() override;
  /// Marks the frame's end of simulating for FrameStats and asks for a drawing when the
  /// DrawingProfile wants every frame drawn.
  void Animate(float deltaTime, float unscaledDeltaTime) override;

  /// Changes the target size (a window was resized).
  void Resize(int width, int height);
  /// The drawn picture.
  const PixelBuffer& pixels() const { return pixels_; }
  /// Writes the last drawn picture as a PNG, creating missing folders; false (logged) on
  /// failure.
  bool SaveScreenshot(const std::filesystem::path& file) const;

  /// The letter-boxed part of the target where the world shows.
  ScreenRect viewport() const { return viewport_; }

  /// The art of the run.
  SpriteLibrary& sprites() { return sprites_; }
  const SpriteLibrary& sprites() const { return sprites_; }
  /// The sorting layers renderers name.
  SortingLayers& sortingLayers() { return layers_; }
  /// Fonts, for drawing and measuring text.
  FontCache& fonts() { return *fonts_; }
  /// Pictures made at run time or read from PNG files.
  PictureStore& pictures() { return pictures_; }
  /// The last frame's commands (kept until the next frame).
  DrawList& drawList() { return list_; }
  /// Numbers of the last drawn frame.
  const RenderStats& stats() const { return stats_; }

  /// Adds a source called every frame after the renderers; the caller keeps ownership and
  /// must remove it before destroying it.
  void AddDrawSource(DrawSource* source);
  /// Stops calling a source; unknown sources are ignored.
  void RemoveDrawSource(DrawSource* source);

  /// Called by Renderer when it is enabled and disabled.
  void Register(Renderer& renderer);
  /// See Register.
  void Unregister(Renderer& renderer);
  /// Slots in the renderer registry, live or freed and not yet compacted (tests watch it
  /// stay bounded in runs that never draw).
  std::size_t registrySize() const { return renderers_.size(); }

  /// Builds this frame's context (also what draw sources receive).
  RenderContext MakeContext() const;
  /// Collects the commands of every renderer and source into drawList() without drawing.
  void Collect();
  /// Rasterizes an already collected list into pixels() (the benchmark times it apart).
  void Execute();
  /// Rasterizes the collected list in full into `out` (made the target's size), leaving
  /// pixels() and the cache as they were: the reference the cache is measured against.
  void ExecuteFullInto(PixelBuffer& out);
  /// Switches the layer cache on or off (RenderSettings::cacheLayers); either way the next
  /// frame is drawn in full.
  void SetCacheLayers(bool on);
  /// Forgets every cached picture, so the next frame is drawn from scratch (after art or
  /// pictures the commands name were replaced).
  void InvalidateCache();
  /// Reads the art folder afresh (a designer edited a sprite while the game runs): ids
  /// resolved against the old art are resolved again, and the next frame is drawn from
  /// scratch. Does nothing when the art was switched off. Returns the sprites loaded.
  int ReloadArt();

 private:
  void ClearTarget(const RenderContext& context);
  std::size_t FirstShown(const RenderContext& context);
  void CompactRegistry();
  void DrawCommandNow(const DrawCommand& command, const RenderContext& context);
  void ExecuteCached(const RenderContext& context, std::span<const std::uint32_t> order);
  void DrawRun(std::span<const std::uint32_t> order, std::size_t from, std::size_t to, const RenderContext& context);
  Affine2 CommandToPixels(const DrawCommand& command, const RenderContext& context) const;
  ScreenRect CommandClip(const DrawCommand& command) const;
  void NoteFill(const IntRect& box);
  void MarkDrawn(int y0, int y1, int x0, int x1);
  void MarkDrawn(const CachedLayer& layer);
  bool DrawAboveBase(const RenderContext& context, std::span<const std::uint32_t> order, std::size_t baseEnd,
                     const SignatureHash& seed, bool withinDamage);
  void DrawSprite(const DrawCommand& command, const Affine2& toPixels);
  void DrawText(const DrawCommand& command, const Affine2& toPixels);
  void DrawPicture(const DrawCommand& command, const Affine2& toPixels);
  void DrawField(const DrawCommand& command, const Affine2& toPixels);
  void FillBuilt(PathBuilder& path, const Affine2& toPixels, const Paint& paint, const Affine2& paintToPixels,
                 FillRule rule, Color tint, Vec2 materialOffset);
  void BuildMasks(const RenderContext& context);
  void BuildSpriteShapes(PathBuilder& path, const Sprite& sprite, const SpriteShape& shape, float tolerance);

  Engine& engine_;
  RenderSettings settings_;
  PixelBuffer pixels_;
  PixelBuffer* target_ = &pixels_;  // pixels_, or scratch_ while a layer is drawn
  // The layer cache's state: the opaque picture of the frame's first unchanged run, the
  // transparent scratch picture layers are drawn in, and last frame's signatures.
  LayerCache layerCache_;
  PixelBuffer base_;
  PixelBuffer scratch_;
  IntRect touched_;
  std::uint64_t baseKey_ = 0;
  bool baseValid_ = false;
  // Per row, the columns drawn over the base this frame: the next frame puts the base
  // back only there, when the base itself is the same.
  std::vector<std::pair<int, int>> dirty_;
  bool trackDirty_ = false;
  bool restorable_ = false;
  // A frame laid out like the last one (the same base, the same layers, live commands in
  // the same places) changes only around what was drawn live: per row, the columns live
  // commands touched last frame (`live_`), widened into `damage_`, are all that is put
  // back and drawn again. A live command reaching outside the damage (`escaped_`) sends
  // the frame back to a whole redraw over the base.
  std::vector<std::pair<int, int>> live_;
  std::vector<std::pair<int, int>> damage_;
  std::uint64_t layoutKey_ = 0;
  bool layoutValid_ = false;
  bool limitToDamage_ = false;
  bool escaped_ = false;
  std::uint64_t frameKey_ = 0;
  bool frameValid_ = false;
  std::uint64_t cacheFrame_ = 0;
  std::vector<std::uint64_t> signatures_;
  std::vector<std::uint32_t> ages_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> previous_;  // last frame's signatures and ages
  bool drawEveryFrame_ = false;
  double statsMark_ = 0;        // CPU time of the last frame boundary
  double pendingSimulate_ = 0;  // this frame's simulating, until its drawing is known
  bool framePending_ = false;
  ScreenRect viewport_;
  SpriteLibrary sprites_;
  SortingLayers layers_;
  std::unique_ptr<FontCache> fonts_;
  PictureStore pictures_;
  DrawList list_;
  Rasterizer raster_;
  FieldFill fieldFill_;
  PathBuilder fill_;
  PathBuilder stroke_;
  std::vector<Renderer*> renderers_;  // enable order; null slots are compacted each frame
  std::size_t freeSlots_ = 0;         // and whenever they outnumber the live ones
  bool collecting_ = false;           // the registry is being walked: no compaction
  std::vector<DrawSource*> sources_;
  std::vector<std::uint8_t> mask_;
  bool maskReady_ = false;
  IntRect clip_;
  MaskUse maskUse_;
  RenderStats stats_;
};

}  // namespace pf
