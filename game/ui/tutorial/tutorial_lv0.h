// TutorialLv0: the second hand of the first level, the one that shows which move button
// to hold. It waits on the right button, slides to the left one and back as the level
// calls its steps, and goes when the level is done with it. The first time it ever
// starts on an install it also reports that a new player has reached the tutorial.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pinfall {

/// The move-button hand of level 0 (all fields editor-set).
class TutorialLv0 final : public pf::Behaviour {
 public:
  /// Seconds the hand takes from one button to the other.
  static constexpr float kSlideTime = 0.5f;
  /// The preference that marks the tutorial events as sent on this install.
  static constexpr const char* kTutorialKey = "Tutorial";

  pf::Ref<pf::GameObject> _hand;
  /// Where the hand points at the left and the right move button.
  pf::Ref<pf::GameObject> _btnLeft;
  pf::Ref<pf::GameObject> _btnRight;

  /// The hand slides to the left button.
  void OnStep2();
  /// The hand slides back to the right button.
  void OnStep3();
  /// The hand goes.
  void OnComplete();

  void OnStart() override;

 private:
  void SendFirstTutorialEvents();
  void SlideTo(const pf::Ref<pf::GameObject>& button);

  pf::Tween slide_;
};

}  // namespace pinfall
