// Button: a control that announces a click (the pointer went down and up on it) through a
// callback list: scene entries first, then listeners added from code. A press that turns
// into the drag of a scroll view around the button does not click.
#pragma once

#include "engine/data/callback_list.h"
#include "engine/ui/selectable.h"

namespace pf {

/// A clickable control.
class Button : public Selectable {
 public:
  /// Invoked on every click while interactable.
  CallbackList<> onClick;

  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace pf
