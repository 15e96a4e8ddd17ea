// Selectable: what buttons and toggles share: the interactable flag (and the canvas groups
// above that can veto it), and the pressed and disabled looks. The pressed look shows
// while the pointer that pressed the control is over it, so sliding off a button lifts it
// and releasing there does not click.
#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {

class Graphic;

/// How a control shows that it is pressed or disabled.
enum class SelectableTransition : std::uint8_t {
  None,
  ColorTint,  ///< the target graphic is tinted with pressedColor / disabledColor
  Scale,      ///< the object shrinks to pressedScale while pressed (and tints when disabled)
};

/// Base of buttons and toggles.
class Selectable : public Behaviour {
 public:
  /// False: presses do nothing and the disabled look shows.
  bool interactable = true;
  /// How the pressed and disabled looks show.
  SelectableTransition transition = SelectableTransition::ColorTint;
  /// The graphic that is tinted; null = the first graphic on this object.
  Ref<Graphic> targetGraphic;
  /// Tints of the target graphic at rest, pressed and disabled.
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Scale factor while pressed (Scale transition).
  float pressedScale = 0.92f;

  /// Interactable, and no canvas group above forbids it.
  bool IsInteractable() const;
  /// True while the pointer that pressed this control is over it (and it is interactable).
  bool IsPressed() const;

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  void ApplyLook(bool pressed, bool disabled);
  void ReleaseScale();
  bool scaled_ = false;
  Vec2 restScale_{1, 1};
  Vec2 pressedScaleValue_{1, 1};
};

}  // namespace pf
