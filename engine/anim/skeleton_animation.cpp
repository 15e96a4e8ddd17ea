/*
 * Registers SkeletonAnimation by name, with everything described for it inherited from
 * SkeletonPlayer.
 */
#include "engine/anim/skeleton_animation.h"

#include "engine/data/component_registry.h"

namespace pf {

PF_REGISTER_COMPONENT(SkeletonAnimation) {
  return Describe<SkeletonAnimation>("SkeletonAnimation").Inherits<SkeletonPlayer>();
}

}  // namespace pf
