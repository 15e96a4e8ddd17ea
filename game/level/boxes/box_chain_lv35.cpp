/*
 * Holds a box still as a kinematic body until BreakChain hands it to physics and cuts the rope
 * simulation. Box, rope and sound are each optional at that moment, so a missing one does not stop
 * the others.
 */
#include "game/level/boxes/box_chain_lv35.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/rope_simulation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pinfall {

void BoxChainLv35::OnStart() {
  if (pf::Rigidbody2D* box = BoxControl.Get()) box->SetIsKinematic(true);
  else pf::Log::Error("BoxChainLv35", pf::Str(gameObject().name(), ": needs BoxControl (the hanging box's body)"));
}

void BoxChainLv35::BreakChain(int) {
  if (pf::Rigidbody2D* box = BoxControl.Get()) {
    box->transform().SetParent(nullptr);
    box->SetIsKinematic(false);
  }
  if (pf::RopeSimulation* rope = RopeBridge.Get()) rope->Cut();
  // Only the first break plays the snap; a repeated call, say from a second link hit, goes through
  // the steps above silently.
  if (!broken_)
    if (pf::AudioSource* snap = gameObject().GetComponent<pf::AudioSource>()) snap->Play();
  broken_ = true;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BoxChainLv35) {
  using pinfall::BoxChainLv35;
  return pf::Describe<BoxChainLv35>("BoxChainLv35")
      .Field("Rope", &BoxChainLv35::Rope)
      .Field("BoxControl", &BoxChainLv35::BoxControl)
      .Field("RopeBridge", &BoxChainLv35::RopeBridge)
      .Operation("BreakChain", &BoxChainLv35::BreakChain);
}
