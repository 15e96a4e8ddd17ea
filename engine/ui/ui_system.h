// UiSystem: the engine system behind the interface canvases. It keeps the enabled root
// canvases, lays them out, answers the pointer for them (as the first raycaster of Input,
// so the canvas shadows the world) and adds their drawing to the frame's draw list on top
// of the world.
//
// Layout is done in the same top-down walk that draws or hits, so what is drawn and what
// is pressed always match the rectangles of that moment, even for objects shown a moment
// before. Nothing is cached between walks and a walk allocates nothing.
#pragma once

#include <vector>

#include "engine/input/pointer_raycaster.h"
#include "engine/render/draw_source.h"
#include "engine/render/screen_rect.h"
#include "engine/time/engine_system.h"
#include "engine/ui/rect_transform.h"

namespace pf {

class Canvas;
class DrawList;
class Engine;
class SpriteLibrary;
class Transform;
struct UiDrawContext;

class RenderSystem;

/// Canvases, their layout, hit testing and drawing. Add it after Input and after the
/// RenderSystem (it joins the render system as a draw source when it finds one):
///   engine.AddSystem(std::make_unique<Input>(engine));
///   engine.AddSystem(std::make_unique<RenderSystem>(engine, settings));
///   engine.AddSystem(std::make_unique<UiSystem>(engine));
class UiSystem final : public EngineSystem, public PointerRaycaster, public DrawSource {
 public:
  /// Registers with the engine's Input (which must exist) and render system (if any).
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The UiSystem of `engine`; asserts that one was added.
  static UiSystem& Of(const Engine& engine);
  /// The UiSystem of `engine`, or null (canvases also exist in engines without one).
  static UiSystem* Find(const Engine& engine);

  /// Canvases register themselves while enabled (root or not; only roots are walked).
  void Register(Canvas& canvas);
  /// Forgets a canvas (unknown ones are ignored).
  void Unregister(Canvas& canvas);

  /// Draws through `render` from now on (done by the constructor when the engine has
  /// a render system already).
  void AttachTo(RenderSystem& render);

  /// Lays out every root canvas now (drawing and hitting do it themselves).
  void UpdateLayout();
  /// Lays out and adds every root canvas's drawing to `list`, in canvas order, for a game
  /// view of `viewport` (window pixels), with sprites from `sprites` (may be null).
  void BuildDrawList(DrawList& list, const ScreenRect& viewport, const SpriteLibrary* sprites);

  // --- PointerRaycaster ---
  int priority() const override { return 0; }
  PointerHit Raycast(Vec2 screenPosition) override;
  bool Locate(const GameObject& object, Vec2& screenPosition) const override;

  // --- DrawSource ---
  void CollectDraws(DrawList& list, const RenderContext& context) override;

 private:
  struct Walk;
  void SortedRoots();
  void LayoutNode(Transform& node, const UiRect& parentRect);
  void DrawNode(Transform& node, const UiRect& parentRect, const Affine2& canvasToWindow, const Affine2& rootInverse,
                float alpha, const ScreenRect& clip, UiDrawContext& context);
  GameObject* HitNode(Transform& node, const UiRect& parentRect, const Affine2& rootInverse, Vec2 canvasPoint);

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> roots_;  // enabled root canvases in drawing order, refreshed per walk
  bool attached_ = false;
};

}  // namespace pf
