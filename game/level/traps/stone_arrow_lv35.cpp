#include "game/level/traps/stone_arrow_lv35.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "game/core/game_config.h"

namespace pinfall {
namespace {

// The chain belongs to the boxes and ropes, which the traps do not build on; it is
// reached the way a scene's callback list reaches it, through its registered operation.
void BreakChainAt(pf::GameObject& chainObject, int linkIndex) {
  const pf::TypeDescription* chainType = pf::FindType("BoxChainLv35");
  const pf::OperationInfo* breakChain = nullptr;
  if (chainType)
    for (const pf::OperationInfo& operation : chainType->operations())
      if (operation.name == "BreakChain" && operation.kind == pf::ArgKind::Int) breakChain = &operation;
  if (!breakChain) {
    pf::Log::Warning("Stone_arrowLv35", "no BoxChainLv35.BreakChain(int) is registered; the chain stays whole");
    return;
  }
  for (const auto& component : chainObject.components()) {
    if (!chainType->IsInstance(*component)) continue;
    pf::CallValue args;
    args.i = linkIndex;
    breakChain->call(*component, args);
    return;
  }
  pf::Log::Warning("Stone_arrowLv35", pf::Str(chainObject.name(), " carries no BoxChainLv35"));
}

}  // namespace

void Stone_arrowLv35::OnTriggerBegin(pf::Collider2D& other) {
  pf::GameObject& link = other.gameObject();
  if (link.tag() != GameConfig::Rope) return;
  if (pf::GameObject* chain = BoxChainLv35.Get()) BreakChainAt(*chain, link.transform().GetSiblingIndex());
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::Stone_arrowLv35) {
  return pf::Describe<pinfall::Stone_arrowLv35>("Stone_arrowLv35")
      .Inherits<pinfall::HeldStoneArrow>()
      .Field("BoxChainLv35", &pinfall::Stone_arrowLv35::BoxChainLv35);
}
