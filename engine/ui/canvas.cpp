/*
 * Fits a reference-sized layout to the game view and converts points between the two.
 * UpdateRootRect derives scale and canvas size and writes them to the object's RectTransform; the
 * conversions reuse the values it last stored, so they are only as fresh as its last run.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace pf {

PF_REGISTER_ENUM(CanvasScaleMode) {
  return pf::DescribeEnum<CanvasScaleMode>("CanvasScaleMode")
      .Value("Expand", CanvasScaleMode::Expand)
      .Value("MatchWidthOrHeight", CanvasScaleMode::MatchWidthOrHeight);
}

PF_REGISTER_COMPONENT(Canvas) {
  return pf::Describe<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const { return scale_; }

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::UpdateRootRect() {
  // Without an Input the last known view size is kept, at first the 540 x 960 default.
  const Input* input = Input::Find(engine());
  if (input) {
    const ScreenRect view = input->viewport();
    viewSize_ = {view.w, view.h};
  }
  // A zero-sized view (a minimised window) or bad data would make the canvas infinite.
  const Vec2 view{std::max(1.0f, viewSize_.x), std::max(1.0f, viewSize_.y)};
  // Each axis falls back on its own when it is 1 or less, which also keeps the divisions below
  // away from zero.
  const Vec2 ref{referenceResolution.x > 1 ? referenceResolution.x : 720.0f,
                 referenceResolution.y > 1 ? referenceResolution.y : 1280.0f};
  const float byWidth = view.x / ref.x, byHeight = view.y / ref.y;
  if (scaleMode == CanvasScaleMode::MatchWidthOrHeight) {
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Averaging logarithms makes doubling and halving cancel: ratios 2 and 0.5 at m = 0.5 give
    // scale 1, where a plain average gives 1.25.
    scale_ = std::exp2(std::log2(byWidth) * (1 - m) + std::log2(byHeight) * m);
  } else {
    scale_ = std::min(byWidth, byHeight);
  }
  // A 1080 x 2400 view over 720 x 1280 has ratios 1.5 and 1.875; Expand takes 1.5, giving a 720 x
  // 1600 canvas.
  size_ = view / scale_;

  RectTransform& rt = RectTransform::Ensure(gameObject());
  rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = size_;
  rt.anchoredPosition = {0, 0};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const { return viewSize_ * 0.5f + p * scale_; }
Vec2 Canvas::ScreenToCanvas(Vec2 s) const { return (s - viewSize_ * 0.5f) / scale_; }

void Canvas::OnCreate() { UpdateRootRect(); }

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Find(engine())) ui->Register(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Find(engine())) ui->Unregister(*this);
}

}  // namespace pf
