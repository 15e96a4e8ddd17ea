// LightLv191: a light that goes wherever the hero goes, by becoming the hero's child
// before its first frame.
#pragma once

#include "engine/scene/behaviour.h"

namespace pinfall {

/// The light that follows the hero.
class LightLv191 final : public pf::Behaviour {
 public:
  void OnStart() override;
};

}  // namespace pinfall
