/*
 * Registers SuperImage as a DimmerGraphic, adding no fields of its own.
 */
#include "game/ui/super_image.h"

#include "engine/data/component_registry.h"

PF_REGISTER_COMPONENT(pinfall::SuperImage) {
  return pf::Describe<pinfall::SuperImage>("SuperImage").Inherits<pf::DimmerGraphic>();
}
