/*
 * Finds the object or the hero behind a touched collider, and sets how the hero is drawn against
 * masks. HeroOf starts from MovedObjectOf and can return null, so its callers must check the
 * result.
 */
#include "game/level/teleports/teleport_contact.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/draw_list.h"
#include "engine/render/figure_renderer.h"
#include "engine/scene/game_object.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

pf::GameObject& MovedObjectOf(pf::Collider2D& collider) {
  if (pf::Rigidbody2D* body = collider.attachedRigidbody()) return body->gameObject();
  return collider.gameObject();
}

HeroController* HeroOf(pf::Collider2D& collider) {
  if (HeroController* hero = MovedObjectOf(collider).GetComponent<HeroController>()) return hero;
  // Reached when the moved object itself carries no HeroController; the search then climbs from
  // the collider's own object.
  return collider.gameObject().GetComponentInParent<HeroController>();
}

void ShowHeroOutsideMasks(HeroController& hero) {
  pf::SkeletonAnimation* skeleton = hero.skeletonAnimation.Get();
  if (!skeleton) return;
  if (auto* figure = skeleton->gameObject().GetComponent<pf::FigureRenderer>())
    figure->maskInteraction = pf::MaskInteraction::VisibleOutsideMask;
}

}  // namespace pinfall
