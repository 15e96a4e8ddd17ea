// CheckStep: a one-shot trigger zone. The first time the hero walks into it, it calls
// its bound actions and switches its own object off; the tutorials chain their steps
// through a row of these.
#pragma once

#include "engine/data/callback_list.h"
#include "engine/scene/behaviour.h"

namespace pf {
class Collider2D;
}

namespace pinfall {

/// One-shot hero trigger.
class CheckStep final : public pf::Behaviour {
 public:
  /// Called once, when a collider tagged "Hero" first enters (editor-set).
  pf::CallbackList<> EvtNextStep;

  void OnEnable() override { fired_ = false; }
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  // Several hero colliders may enter in the same step; only the first counts. Switched
  // on again, the zone is armed again.
  bool fired_ = false;
};

}  // namespace pinfall
