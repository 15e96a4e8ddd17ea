// LoadingController: the loading scene's starter. Before its first frame it shows the
// loading popup; that popup's animation leads on to the home popup and into play.
#pragma once

#include "engine/scene/behaviour.h"

namespace pinfall {

/// On the loading scene.
class LoadingController final : public pf::Behaviour {
 public:
  void OnStart() override;
};

}  // namespace pinfall
