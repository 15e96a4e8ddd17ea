// MoveControls: the two big on-screen buttons that walk the hero: holding the left or the
// right one walks that way, releasing stops. The buttons' pointer-down and pointer-up
// lists call these operations, which pass the press on to UiManager, where the hero
// installed its move and stop actions. A release after the pointer slid off the button
// still stops the hero.
#pragma once

#include "engine/scene/behaviour.h"

namespace pinfall {

/// Relays the move buttons of its template to UiManager.
class MoveControls final : public pf::Behaviour {
 public:
  /// Pointer down on a move button: true walks right, false left.
  void OnClickMove(bool move);
  /// Pointer up.
  void OnClickStop();

  /// A release that the buttons will never see (the controls switched off mid-press)
  /// stops the hero too.
  void OnDisable() override;

 private:
  bool held_ = false;
};

}  // namespace pinfall
