/*
 * Computes interface rectangles from anchors, pivot and size, and keeps them in step with the
 * Transform. Sizes are worked out on demand by walking up the parents, while positions are written
 * to the Transform by Sync. The geometry queries first run SyncUpwards, which settles the
 * ancestors before the object itself, then convert between local, canvas and screen space through
 * the root canvas.
 */
#include "engine/ui/rect_transform.h"

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace pf {

PF_REGISTER_COMPONENT(RectTransform) {
  return pf::Describe<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

namespace {

const RectTransform* ParentRect(const RectTransform& rt) {
  const Transform* parent = rt.transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

RectTransform& RectTransform::Ensure(GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

// Calls the parent's rect(), which asks its own parent in turn, so the walk ends at the first
// object whose parent has no RectTransform.
UiRect RectTransform::parentRect() const {
  const RectTransform* parent = ParentRect(*this);
  return parent ? parent->rect() : UiRect{};
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
  // Anchors at 0 and 1 in a 300 wide parent with sizeDelta -20 give 280; with both anchors equal,
  // sizeDelta is the whole size.
  const Vec2 size = Vec2::Scale(anchorMax - anchorMin, parent.size()) + sizeDelta;
  const Vec2 min = -Vec2::Scale(pivot, size);
  return {min.x, min.y, size.x, size.y};
}

UiRect RectTransform::rect() const { return RectIn(parentRect()); }

Vec2 RectTransform::offsetMin() const { return anchoredPosition - Vec2::Scale(sizeDelta, pivot); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition + Vec2::Scale(sizeDelta, Vec2{1, 1} - pivot); }

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  // offsetMax - offsetMin = sizeDelta; the pivot sits between them by its fraction.
  sizeDelta = max - min;
  // For a margin of 10 on each side, min is 10 and max is -10: sizeDelta becomes -20 and, with a
  // centred pivot, the position becomes 0.
  anchoredPosition = min + Vec2::Scale(sizeDelta, pivot);
}

// Solves RectIn for sizeDelta: a width of 250 between anchors that span a 300 wide parent needs
// -50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const UiRect parent = parentRect();
  if (axis == 0) sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.w;
  else sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.h;
}

Vec2 RectTransform::AnchorReference(const UiRect& parent) const {
  const Vec2 anchor = anchorMin + Vec2::Scale(anchorMax - anchorMin, pivot);
  return parent.min() + Vec2::Scale(anchor, parent.size());
}

void RectTransform::Sync(const UiRect& parent) {
  Transform& t = transform();
  const Vec2 reference = AnchorReference(parent);
  const Vec2 local = t.localPosition();
  // A Transform that differs from the last written value was moved from outside. With a reference
  // of 50 and a position of 10, 60 was written; if a tween has set 80, the position becomes 30. A
  // parent resize alone leaves the Transform as written, so the position is kept and the object
  // follows its reference.
  if (!(local == writtenLocal_) && anchoredPosition == writtenAnchored_) anchoredPosition = local - reference;
  const Vec2 wanted = reference + anchoredPosition;
  if (!(wanted == local)) t.SetLocalPosition(wanted);
  writtenLocal_ = wanted;
  writtenAnchored_ = anchoredPosition;
}

void RectTransform::SyncUpwards() {
  if (Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) c->UpdateRootRect();
  const Transform* parent = transform().parent();
  RectTransform* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  if (parentRect) {
    // Ancestors come first, because this object's anchors need the parent's final rectangle and
    // the parent's group may replace its position and size.
    parentRect->SyncUpwards();
    // The parent's layout group may place this object; let it, as the canvas pass would.
    if (LayoutGroup* group = parent->gameObject().GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled())
      group->Arrange(parentRect->rect());
  }
  const UiRect parentBox = parentRect ? parentRect->rect() : UiRect{};
  Sync(parentBox);
  // A group that sizes this object to its children decides this object's own size.
  if (LayoutGroup* own = gameObject().GetComponent<LayoutGroup>(); own && own->fitContent && own->isActiveAndEnabled())
    own->Arrange(RectIn(parentBox));
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

Affine2 RectTransform::LocalToCanvas() {
  SyncUpwards();
  const Canvas* root = canvas();
  const Affine2& world = transform().localToWorld();
  return root ? root->transform().localToWorld().Inverse() * world : world;
}

void RectTransform::GetCanvasCorners(Vec2 out[4]) {
  // The matrix comes first because building it syncs the layout, which can change the size that
  // rect() reads.
  const Affine2 m = LocalToCanvas();
  const UiRect r = rect();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.h});
  out[2] = m.Apply({r.x + r.w, r.y + r.h});
  out[3] = m.Apply({r.x + r.w, r.y});
}

void RectTransform::GetScreenCorners(Vec2 out[4]) {
  GetCanvasCorners(out);
  if (const Canvas* c = canvas())
    for (int i = 0; i < 4; ++i) out[i] = c->CanvasToScreen(out[i]);
}

Vec2 RectTransform::ScreenPosition() {
  // The local origin is the pivot.
  const Vec2 p = LocalToCanvas().Apply({0, 0});
  const Canvas* c = canvas();
  return c ? c->CanvasToScreen(p) : p;
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) {
  const Canvas* c = canvas();
  if (!c) return false;
  local = LocalToCanvas().Inverse().Apply(c->ScreenToCanvas(screen));
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
  Vec2 local;
  // The order matters: the conversion syncs the layout before rect() is read, and a failed one
  // stops here with the point unset.
  return ScreenToLocal(screen, local) && rect().Contains(local);
}

}  // namespace pf
