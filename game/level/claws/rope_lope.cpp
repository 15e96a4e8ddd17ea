/*
 * Keeps a two-point line stretched between Anchor and this object, redrawn late in every frame so
 * that it follows movement made earlier in that frame.
 */
#include "game/level/claws/rope_lope.h"

#include "engine/data/component_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pinfall {

void RopeLope::OnCreate() {
  line_ = gameObject().GetComponent<pf::LineRenderer>();
  if (pf::LineRenderer* line = line_.Get()) {
    // Draw passes world positions, so the line must not read them as local ones.
    line->useWorldSpace = true;
    line->SetPositionCount(2);
  }
}

void RopeLope::OnStart() { Draw(); }

void RopeLope::OnLateUpdate() { Draw(); }

void RopeLope::Draw() {
  pf::LineRenderer* line = line_.Get();
  const pf::Transform* anchor = Anchor.Get();
  if (!line || !anchor) return;
  line->SetPosition(0, anchor->position());
  line->SetPosition(1, transform().position());
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::RopeLope) {
  return pf::Describe<pinfall::RopeLope>("RopeLope").Field("Anchor", &pinfall::RopeLope::Anchor);
}
