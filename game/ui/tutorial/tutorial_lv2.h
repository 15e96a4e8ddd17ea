// TutorialLv2: a hint in the third level that shows the way until something reaches it;
// then it goes, having done its job.
#pragma once

#include "engine/scene/behaviour.h"

namespace pf {
class Collider2D;
}

namespace pinfall {

/// The disappearing hint (on an object with a trigger collider).
class TutorialLv2 final : public pf::Behaviour {
 public:
  void OnTriggerBegin(pf::Collider2D& other) override;
};

}  // namespace pinfall
