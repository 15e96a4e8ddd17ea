// TutorialControlLv4: the fifth level's tutorial, which teaches the spring button: the
// hand taps the button until the level reports it pressed. It leaves the inputs alone.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/ui/tutorial/tutorial_control.h"

namespace pinfall {

/// The step controller of level 4.
class TutorialControlLv4 final : public TutorialControl {
 public:
  /// The level's controller; null when the level has none.
  static pf::Ref<TutorialControlLv4> instance;

  /// The spring button the hand taps.
  pf::Ref<pf::GameObject> ButtonSpring;

  TutorialControlLv4() : TutorialControl(/*switchesInputs=*/false) {}

  /// Starts the steps (again, if they run).
  void ShowTutorial_Lv4();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  pf::Routine Step(std::int32_t count) override;
  std::int32_t EndingCount() const override { return 1; }
  pf::Routine StepRoutine();
};

}  // namespace pinfall
