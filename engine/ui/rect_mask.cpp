/*
 * Registers the mask under its name, with no loadable fields.
 */
#include "engine/ui/rect_mask.h"

#include "engine/data/component_registry.h"

namespace pf {

PF_REGISTER_COMPONENT(RectMask) { return pf::Describe<RectMask>("RectMask"); }

}  // namespace pf
