/*
 * Registers SkeletonGraphic by name, with its whole description inherited from SkeletonPlayer.
 */
#include "engine/anim/skeleton_graphic.h"

#include "engine/data/component_registry.h"

namespace pf {

PF_REGISTER_COMPONENT(SkeletonGraphic) {
  return Describe<SkeletonGraphic>("SkeletonGraphic").Inherits<SkeletonPlayer>();
}

}  // namespace pf
