/*
 * Turns pointer and enabled state into the look of a control. Late in the frame, OnLateUpdate
 * works out whether the control is usable and pressed and hands both to ApplyLook, which tints the
 * target graphic and, for the Scale transition, shrinks the object. ReleaseScale undoes the
 * shrink, on release or on disable, using the scale saved when the press began.
 */
#include "engine/ui/selectable.h"

#include "engine/data/component_registry.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace pf {

PF_REGISTER_ENUM(SelectableTransition) {
  return pf::DescribeEnum<SelectableTransition>("SelectableTransition")
      .Value("None", SelectableTransition::None)
      .Value("ColorTint", SelectableTransition::ColorTint)
      .Value("Scale", SelectableTransition::Scale);
}

PF_REGISTER_COMPONENT(Selectable) {
  return pf::Describe<Selectable>("Selectable")
      .Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Field("pressedScale", &Selectable::pressedScale);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

// Without an Input system there is no pointer to ask, so the answer is false.
bool Selectable::IsPressed() const {
  const Input* input = Input::Find(engine());
  return input && IsInteractable() && input->IsPressedOver(gameObject());
}

// Looked for again before the first frame: the graphic may be added after the control.
void Selectable::OnCreate() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnStart() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  ReleaseScale();
  // Back to white, not normalColor, so a control that is switched off leaves no tint of its own
  // behind.
  if (Graphic* g = targetGraphic.Get()) g->SetTransitionTint(Color::White());
}

// Asks for the interactable state once: it walks every parent, and runs for each control
// every frame.
void Selectable::OnLateUpdate() {
  const bool usable = IsInteractable();
  const Input* input = Input::Find(engine());
  ApplyLook(usable && input && input->IsPressedOver(gameObject()), !usable);
}

void Selectable::ReleaseScale() {
  if (!scaled_) return;
  scaled_ = false;
  // Someone else (a tween, an animator) changed the scale meanwhile: theirs stands.
  if (transform().localScale() == pressedScaleValue_) transform().SetLocalScale(restScale_);
}

void Selectable::ApplyLook(bool pressed, bool disabled) {
  Color tint = normalColor;
  // Scale also takes the disabled tint, but a press under Scale leaves the tint at normalColor.
  if (disabled && transition != SelectableTransition::None) tint = disabledColor;
  else if (pressed && transition == SelectableTransition::ColorTint) tint = pressedColor;
  if (transition == SelectableTransition::None) tint = Color::White();
  if (Graphic* g = targetGraphic.Get()) g->SetTransitionTint(tint);

  const bool shrink = pressed && transition == SelectableTransition::Scale;
  if (shrink && !scaled_) {
    // Taken once per press: a rest scale of 2 with pressedScale 0.92 gives 1.84. Repeating it
    // while held would save the shrunken scale as the rest scale and shrink further each frame.
    scaled_ = true;
    restScale_ = transform().localScale();
    pressedScaleValue_ = restScale_ * pressedScale;
    transform().SetLocalScale(pressedScaleValue_);
  } else if (!shrink) {
    ReleaseScale();
  }
}

}  // namespace pf
