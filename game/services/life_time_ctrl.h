// LifeTimeCtrl: play-time milestones on the day of install. It counts scaled game time
// (so the character store and interstitials, which stop time, do not count) and sends
// "D0_ 3_Minutes" ... "D0_ 30_Minutes" once each as the count passes 3, 5, 10, 15, 20
// and 30 minutes. On any other day of the month than the one stored at the first start
// it switches itself off for the run.
#pragma once

#include "engine/scene/behaviour.h"

namespace pinfall {

/// Sits with the analytics manager on its persistent object.
class LifeTimeCtrl final : public pf::Behaviour {
 public:
  /// Preference key of the first start's local date and time.
  static constexpr const char* kDayStartedKey = "day-started";

  /// Seconds of scaled game time since this component started.
  float _timeLife = 0;
  bool _3Minus = false;
  bool _5Minus = false;
  bool _10Minus = false;
  bool _15Minus = false;
  bool _20Minus = false;
  bool _30Minus = false;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace pinfall
