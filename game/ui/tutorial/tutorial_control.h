// TutorialControl: what the step controllers of the first levels share. A controller
// walks the player through its level one step at a time with the pointing hand: the
// level's own objects (a trigger zone, the lever, the switch) report what the player did
// through SetCount, and the controller's step routine, polling Count once a frame, runs
// each new step's action once. Every tutorial ends the same way: the inputs it silenced
// come back, the hand goes, and the routine ends a moment later.
//
// Each level's controller derives from TutorialControlOf (which keeps its own static
// `instance`) and adds its targets and its lead-in. Sections of tutorial_control.cpp: the public operations,
// the hand, the step loop and the ending.
#pragma once

#include <cstdint>

#include "engine/core/vec2.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace pinfall {

class TutorialHand;

/// Base of the level tutorials' step controllers.
class TutorialControl : public pf::Behaviour {
 public:
  /// Seconds between the end of the last step and the end of the routine.
  static constexpr float kEndingDelay = 0.68f;
  /// The hand points this far above an object's origin (the hero's feet).
  static constexpr float kAboveHero = 0.4f;

  /// True while the steps run.
  bool isShowingTutorial = false;
  /// The hand (editor-set).
  pf::Ref<TutorialHand> tutorialHand;
  /// The step the tutorial is at.
  std::int32_t Count = 0;

  /// Moves the tutorial on to `count` when it is the next step (Count + 1); any other
  /// value is ignored, so a control the player works twice cannot skip a step.
  void SetCount(int count);
  /// Ends the tutorial at once: nothing shows and no step runs any more.
  void StopTutorial();
  /// Hides the hand, which ends its gesture.
  void HideHand();

 protected:
  /// `switchesInputs`: the ending switches taps and swipes back on (levels 0 to 2).
  explicit TutorialControl(bool switchesInputs) : switchesInputs_(switchesInputs) {}

  /// Runs the action of step `count` once, when Count first reads `count`.
  virtual pf::Routine Step(std::int32_t count) = 0;
  /// The first Count that ends the tutorial.
  virtual std::int32_t EndingCount() const = 0;
  /// Heard after every SetCount, with whether it moved Count.
  virtual void OnSetCount(bool accepted) {}

  /// Starts `steps` as the controller's step routine, stopping one already running.
  void RunSteps(pf::Routine steps);
  /// The step loop each step routine ends in: polls Count once a frame, runs each new
  /// step, and at EndingCount the ending.
  pf::Routine PollSteps();
  /// The steps of a tutorial with no lead-in: Count 0 and showing (after one frame when
  /// `afterOneFrame`, so the level's objects have started), then the step loop.
  pf::Routine FromFirstStep(bool afterOneFrame);

  /// Shows the hand; null when the level has none.
  TutorialHand* ShowHand();
  /// Puts the hand at a world position (shown or not).
  void PlaceHand(pf::Vec2 position);
  /// Where the hand points at `object`: its position, raised by `up`; null keeps the hand
  /// where it is.
  pf::Vec2 PointAt(const pf::GameObject* object, float up = 0.0f) const;

 private:
  pf::Routine Ending();

  bool switchesInputs_;
  pf::RoutineHandle steps_;
};

/// What each level's controller adds to the base in the same way: its static `instance`,
/// the controller of the level being played.
template <typename Self>
class TutorialControlOf : public TutorialControl {
 public:
  /// The level's controller; null when the level has none.
  static inline pf::Ref<Self> instance;

  void OnCreate() override { instance = static_cast<Self*>(this); }
  void OnDestroy() override {
    if (instance.Get() == this) instance.Reset();
  }

 protected:
  using TutorialControl::TutorialControl;
};

}  // namespace pinfall
