// Toggle: a two-state control (sound on/off, a settings switch). A click flips `isOn`
// and announces the new value through a callback list; its check graphic shows exactly
// while it is on.
#pragma once

#include "engine/data/callback_list.h"
#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"

namespace pf {

class Graphic;

/// An on/off control.
class Toggle : public Selectable {
 public:
  /// The current value.
  bool isOn = true;
  /// Shown while on, hidden while off; may be null.
  Ref<Graphic> graphic;
  /// Invoked with the new value whenever it changes through a click or SetIsOn.
  CallbackList<bool> onValueChanged;

  /// Sets the value; announces it when it changed.
  void SetIsOn(bool value);
  /// Sets the value without announcing it (restoring a saved setting).
  void SetIsOnWithoutNotify(bool value);

  void OnEnable() override;
  void OnLateUpdate() override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  void ShowGraphic();
};

}  // namespace pf
