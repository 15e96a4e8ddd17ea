// ButtonBase: a push button. Each accepted press flips its state and announces it; its
// picture shows the pressed sprite while held. A one-click button keeps the pressed
// picture after its first press and so ignores every later one. Without a picture it is
// a plain toggle.
#pragma once

#include <string>

#include "engine/data/callback_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class SpriteRenderer;
}

namespace pinfall {

/// The push button control.
class ButtonBase final : public pf::Behaviour {
 public:
  /// The button's picture; may be absent.
  pf::Ref<pf::SpriteRenderer> button;
  /// Sprite shown while pressed.
  std::string buttonClickDown;
  /// Sprite shown when released.
  std::string buttonClickUp;
  /// The button stays down after its first press.
  bool isOneClick = false;
  /// Current state, flipped by each accepted press.
  bool isOn = false;
  /// Hears the new state at each accepted press.
  pf::CallbackList<bool> clickEvent;

  void OnPointerDown(const pf::PointerEvent& event) override;
  void OnPointerUp(const pf::PointerEvent& event) override;
};

}  // namespace pinfall
