/*
 * Walks the trees under the root canvases to lay them out, draw them and find what lies under a
 * point. UpdateLayout, BuildDrawList and Raycast each rebuild roots_ from the registered canvases,
 * refresh the root's rectangle and then recurse, passing every node's rectangle down to its
 * children. The constructor hooks the system into Input, which must already be in the engine, and
 * into the render system if there is one; the destructor undoes both.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/assert.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"

namespace pf {
namespace {

// Accepts null, so the result of a failed dynamic_cast can be passed straight in.
bool Enabled(const Behaviour* b) { return b && b->isActiveAndEnabled(); }

// The parts of an interface object the walks look at, found in one pass over its
// components. The layout parts are final classes, so a type comparison finds them without
// the cost of a failed dynamic_cast; only graphics, which games derive from, need one.
struct NodeParts {
  RectTransform* rect = nullptr;
  LayoutGroup* layout = nullptr;       // enabled only
  const CanvasGroup* group = nullptr;  // enabled only
  bool mask = false;
  bool graphics = false;
};

// The first RectTransform and the first enabled layout and group win, while one enabled mask among
// several is enough. The graphics flag also counts disabled graphics, so callers still check each
// one before using it.
NodeParts PartsOf(const GameObject& object) {
  NodeParts parts;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (c->IsPendingDestroy()) continue;
    const std::type_info& type = typeid(*c);
    if (type == typeid(Transform)) continue;
    if (type == typeid(RectTransform)) {
      if (!parts.rect) parts.rect = static_cast<RectTransform*>(c);
    } else if (type == typeid(LayoutGroup)) {
      if (!parts.layout && Enabled(static_cast<LayoutGroup*>(c))) parts.layout = static_cast<LayoutGroup*>(c);
    } else if (type == typeid(CanvasGroup)) {
      if (!parts.group && Enabled(static_cast<CanvasGroup*>(c))) parts.group = static_cast<CanvasGroup*>(c);
    } else if (type == typeid(RectMask)) {
      parts.mask = parts.mask || Enabled(static_cast<RectMask*>(c));
    } else if (!parts.graphics && dynamic_cast<Graphic*>(c)) {
      parts.graphics = true;
    }
  }
  return parts;
}

// The object's rectangle as laid out in `parentRect`, with its children arranged by its
// layout group; an object without a RectTransform passes its parent's rectangle on.
UiRect LayOut(const NodeParts& parts, const UiRect& parentRect) {
  RectTransform* rt = parts.rect;
  if (!rt) return parentRect;
  rt->Sync(parentRect);
  UiRect rect = rt->RectIn(parentRect);
  // When Arrange returns true the rectangle is synced and read again, so the children are placed
  // in the one that holds after arranging.
  if (parts.layout && parts.layout->Arrange(rect)) {
    rt->Sync(parentRect);
    rect = rt->RectIn(parentRect);
  }
  return rect;
}

ScreenRect WindowBounds(const Affine2& toWindow, const UiRect& r) {
  // All four corners are mapped because a rotation or the flipped y axis can make any of them the
  // leftmost or topmost. The result is the upright box around them, larger than the rectangle
  // itself when that is rotated.
  const Vec2 p[4] = {toWindow.Apply(r.min()), toWindow.Apply({r.x, r.y + r.h}), toWindow.Apply(r.max()),
                     toWindow.Apply({r.x + r.w, r.y})};
  float l = p[0].x, t = p[0].y, rr = p[0].x, b = p[0].y;
  for (const Vec2& q : p) {
    l = std::min(l, q.x);
    rr = std::max(rr, q.x);
    t = std::min(t, q.y);
    b = std::max(b, q.y);
  }
  return {l, t, rr - l, b - t};
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  Input* input = Input::Find(engine);
  PF_ASSERT(input != nullptr, "add the Input system to the engine before the UiSystem");
  input->AddRaycaster(this);
  // Converts with the last root in drawing order, the topmost one; with no root canvas the result
  // is a default Vec2.
  input->SetScreenToCanvas([this](Vec2 screen) {
    SortedRoots();
    return roots_.empty() ? Vec2{} : roots_.back()->ScreenToCanvas(screen);
  });
  canvases_.reserve(8);
  roots_.reserve(8);
  // Picks up canvases that were enabled before this system existed. Register ignores duplicates,
  // so one that registers again is still listed once.
  for (Canvas* c : engine.world().FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled()) Register(*c);
  if (RenderSystem* render = engine.GetSystem<RenderSystem>()) AttachTo(*render);
}

// Systems go newest first; whichever of Input and the render system is still there must
// forget us.
UiSystem::~UiSystem() {
  if (Input* input = Input::Find(engine_)) {
    input->RemoveRaycaster(this);
    // The installed callback captured this object, so it must not outlive it.
    input->SetScreenToCanvas({});
  }
  if (RenderSystem* render = engine_.GetSystem<RenderSystem>(); render && attached_) render->RemoveDrawSource(this);
}

void UiSystem::AttachTo(RenderSystem& render) {
  render.AddDrawSource(this);
  attached_ = true;
}

UiSystem& UiSystem::Of(const Engine& engine) {
  UiSystem* ui = Find(engine);
  PF_ASSERT(ui != nullptr, "UiSystem::Of: this engine has no UiSystem; add one when the engine is set up");
  return *ui;
}

UiSystem* UiSystem::Find(const Engine& engine) { return engine.GetSystem<UiSystem>(); }

void UiSystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

// Stable: equal orders keep the order the canvases were enabled in, later on top.
void UiSystem::SortedRoots() {
  roots_.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c);
  std::stable_sort(roots_.begin(), roots_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

// ---------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------

void UiSystem::LayoutNode(Transform& node, const UiRect& parentRect) {
  GameObject& object = node.gameObject();
  // An inactive object ends the walk here, so its whole subtree keeps its old layout.
  if (!object.activeInHierarchy()) return;
  const UiRect rect = LayOut(PartsOf(object), parentRect);
  for (std::size_t i = 0; i < node.children().size(); ++i) LayoutNode(*node.children()[i], rect);
}

void UiSystem::UpdateLayout() {
  SortedRoots();
  for (Canvas* c : roots_) {
    c->UpdateRootRect();
    LayoutNode(c->transform(), UiRect{});
  }
}

// ---------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------

// `clip` is the window area the masks above leave visible: graphics wholly outside it
// add no commands, and a mask that leaves nothing visible skips its subtree.
void UiSystem::DrawNode(Transform& node, const UiRect& parentRect, const Affine2& canvasToWindow,
                        const Affine2& rootInverse, float alpha, const ScreenRect& clip, UiDrawContext& context) {
  GameObject& object = node.gameObject();
  if (!object.activeInHierarchy()) return;
  const NodeParts parts = PartsOf(object);
  const UiRect rect = LayOut(parts, parentRect);
  // alpha is passed by value, so the factor reaches this node and its descendants but not its
  // siblings. Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
  if (parts.group) alpha *= std::clamp(parts.group->alpha, 0.0f, 1.0f);

  // Read right to left: node to world, world to canvas by cancelling the root's own transform,
  // canvas to window. It is computed after LayOut so that matrix and rectangle belong to the same
  // moment.
  const Affine2 toWindow = canvasToWindow * (rootInverse * node.localToWorld());
  const ScreenRect bounds = WindowBounds(toWindow, rect);
  if (parts.graphics && !ScreenRect::Intersect(bounds, clip).Empty()) {
    const auto& components = object.components();
    // Draw is virtual and runs foreign code, so the size is read again on each step instead of
    // holding iterators.
    for (std::size_t i = 0; i < components.size(); ++i) {
      auto* graphic = dynamic_cast<Graphic*>(components[i].get());
      if (!Enabled(graphic)) continue;
      // The context is shared by the whole walk, so these values are set again before each Draw.
      context.toWindow = toWindow;
      // Square root of the area scale: a uniform scale of 2 gives 2, and 2 by 0.5 gives 1. The
      // flipped y axis makes the determinant negative, hence fabs before the root.
      context.pixelScale = std::sqrt(std::fabs(toWindow.a * toWindow.d - toWindow.b * toWindow.c));
      context.alpha = alpha;
      graphic->Draw(context, rect);
    }
  }

  // The mask narrows only what the children may show; this node's own graphics were drawn above
  // under the outer clip. Returning on an empty area happens before PushClip, which keeps pushes
  // and pops paired.
  ScreenRect inner = clip;
  if (parts.mask) {
    inner = ScreenRect::Intersect(clip, bounds);
    if (inner.Empty()) return;
    context.list->PushClip(bounds);
  }
  for (std::size_t i = 0; i < node.children().size(); ++i)
    DrawNode(*node.children()[i], rect, canvasToWindow, rootInverse, alpha, inner, context);
  if (parts.mask) context.list->PopClip();
}

void UiSystem::BuildDrawList(DrawList& list, const ScreenRect& view, const SpriteLibrary* sprites) {
  SortedRoots();
  for (Canvas* c : roots_) {
    c->UpdateRootRect();
    // For an 800 by 600 view at (0, 0) and a scale of 2, the canvas centre lands on (400, 300) and
    // canvas point (10, 20) on (420, 260).
    const float s = c->scaleFactor();
    // Canvas space (centre origin, y up) to window pixels (top-left origin, y down).
    const Affine2 canvasToWindow{s, 0, 0, -s, view.x + view.w * 0.5f, view.y + view.h * 0.5f};
    UiDrawContext context;
    context.list = &list;
    context.sprites = sprites;
    context.key.space = DrawSpace::Screen;
    context.key.order = c->sortingOrder;
    // The walk starts fully opaque, with a clip so large that nothing is culled until a mask
    // narrows it.
    DrawNode(c->transform(), UiRect{}, canvasToWindow, c->transform().localToWorld().Inverse(), 1.0f,
             ScreenRect{-1e9f, -1e9f, 2e9f, 2e9f}, context);
  }
}

void UiSystem::CollectDraws(DrawList& list, const RenderContext& context) {
  BuildDrawList(list, context.viewport, context.sprites);
}

// ---------------------------------------------------------------------------------------
// Hits
// ---------------------------------------------------------------------------------------

// Children are tested before their parent and later siblings before earlier ones: the
// reverse of drawing, so the topmost graphic wins. Layout still runs parent first.
GameObject* UiSystem::HitNode(Transform& node, const UiRect& parentRect, const Affine2& rootInverse, Vec2 canvasPoint) {
  GameObject& object = node.gameObject();
  if (!object.activeInHierarchy()) return nullptr;
  const NodeParts parts = PartsOf(object);
  const UiRect rect = LayOut(parts, parentRect);
  // Leaves out the whole subtree, whatever the groups further down say.
  if (parts.group && !parts.group->blocksRaycasts) return nullptr;

  // The point is brought into the node's own space, so the test against rect is exact for rotated
  // and scaled nodes too.
  const Vec2 local = (rootInverse * node.localToWorld()).Inverse().Apply(canvasPoint);
  const bool inside = rect.Contains(local);
  // A mask hides its children from the pointer outside its rectangle. Without one, children that
  // stick out of their parent can still be hit.
  if (inside || !parts.mask)
    for (std::size_t i = node.children().size(); i-- > 0;)
      if (GameObject* hit = HitNode(*node.children()[i], rect, rootInverse, canvasPoint)) return hit;

  if (!inside || !parts.graphics) return nullptr;
  // One enabled graphic that accepts the point is enough, and the object is returned, not the
  // graphic.
  for (const auto& c : object.components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(c.get());
    if (Enabled(graphic) && graphic->raycastTarget && graphic->IsRaycastLocationValid(local, rect)) return &object;
  }
  return nullptr;
}

PointerHit UiSystem::Raycast(Vec2 screen) {
  SortedRoots();
  // Topmost canvas first. Decrementing inside the test lets the unsigned index reach 0 without
  // wrapping: three roots are visited as 2, 1, 0.
  for (std::size_t i = roots_.size(); i-- > 0;) {
    Canvas* c = roots_[i];
    c->UpdateRootRect();
    // Converted anew for each canvas, since their scales can differ.
    const Vec2 point = c->ScreenToCanvas(screen);
    if (GameObject* hit = HitNode(c->transform(), UiRect{}, c->transform().localToWorld().Inverse(), point))
      return {hit, PointerHitSource::Canvas, point};
  }
  return {};
}

bool UiSystem::Locate(const GameObject& object, Vec2& screen) const {
  auto* rt = object.GetComponent<RectTransform>();
  if (!rt || !object.activeInHierarchy()) return false;
  const Canvas* canvas = rt->canvas();
  // An object whose canvas is not registered here cannot be located, and screen is left untouched
  // on every false return.
  if (!canvas || std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) return false;
  Vec2 corners[4];
  rt->GetScreenCorners(corners);
  // Halfway between corners 0 and 2: (100, 50) and (300, 150) give (200, 100).
  screen = (corners[0] + corners[2]) * 0.5f;
  return true;
}

}  // namespace pf
