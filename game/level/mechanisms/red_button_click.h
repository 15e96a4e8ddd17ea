// RedButtonClick: a button that acts on a click (pressed and released on it). Each click
// flips its state, plays its own sound and announces; a one-click button counts only
// its first click.
#pragma once

#include "engine/data/callback_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
}

namespace pinfall {

/// The click button control.
class RedButtonClick final : public pf::Behaviour {
 public:
  /// Only the first click counts.
  bool isOneClick = false;
  /// Current state.
  bool isOn = false;
  /// A click has been accepted.
  bool isClick = false;
  /// Hears the new state at each accepted click.
  pf::CallbackList<bool> clickEvent;
  /// This object's own audio source, or null.
  pf::Ref<pf::AudioSource> audioSource;

  void OnCreate() override;
  void OnPointerDown(const pf::PointerEvent& event) override {}
  void OnPointerUp(const pf::PointerEvent& event) override {}
  void OnPointerClick(const pf::PointerEvent& event) override;
};

}  // namespace pinfall
