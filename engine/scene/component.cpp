/*
 * Answers through the owning object, so transform() may be called only after attachment.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"

namespace pf {

Transform& Component::transform() const { return owner_->transform(); }

bool Component::IsPendingDestroy() const { return pendingDestroy_ || owner_->IsPendingDestroy(); }

}  // namespace pf
