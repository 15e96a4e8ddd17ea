/*
 * Starts a monster's death hop in one call: the stand goes off, the figure is restyled, the
 * animation plays once and the body is thrown. A null part skips its own step. The trigger is left
 * alone, so the caller must deal with it.
 */
#include "game/level/monsters/monster_die_jump.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/figure_renderer.h"
#include "engine/scene/game_object.h"

namespace pinfall::monster {

namespace {

constexpr float kDieJumpGravity = 2.0f;
constexpr pf::Vec2 kDieJumpVelocity{0, 6.0f};

}  // namespace

void DieJump(MonsterParts& parts, std::string_view animation) {
  if (pf::Collider2D* stand = parts.stand.Get()) stand->SetEnabled(false);
  pf::SkeletonAnimation* skeleton = parts.skeleton.Get();
  pf::FigureRenderer* figure = skeleton ? skeleton->gameObject().GetComponent<pf::FigureRenderer>() : nullptr;
  if (figure) {
    figure->maskInteraction = pf::MaskInteraction::None;
    figure->order = kDyingOrder;
  }
  if (skeleton) skeleton->SetAnimation(0, animation, false);
  if (pf::Rigidbody2D* body = parts.body.Get()) {
    body->SetGravityScale(kDieJumpGravity);
    // Replaces the velocity instead of adding to it, so walking or falling speed does not alter
    // the launch.
    body->SetVelocity(kDieJumpVelocity);
  }
}

}  // namespace pinfall::monster
