/*
 * Until isAutoMove is set, each frame casts the sight ray; after that the ray is skipped and the
 * mummy only steers by comparing its x with the hero's.
 */
#include "game/level/monsters/monster_turtle_mummy115.h"

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

namespace {

constexpr float kFacingDeadBand = 0.1f;

}  // namespace

void MonsterTurtleMummy115::OnUpdate() {
  if (IsDie || isLock) return;
  const HeroController* hero = HeroController::Instance.Get();
  if (!hero) return;
  if (!isAutoMove && !hero->IsLock && IsHero(Look())) StartChase();
  if (!isAutoMove) return;
  const float heroX = hero->transform().position().x;
  const float x = transform().position().x;
  // With the mummy at x 3, a hero at 3.2 sends it right, while 3.05 matches neither branch and
  // leaves its facing alone.
  if (heroX > x + kFacingDeadBand) WalkFacing(1);
  else if (heroX < x - kFacingDeadBand) WalkFacing(-1);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::MonsterTurtleMummy115) {
  return pf::Describe<pinfall::MonsterTurtleMummy115>("MonsterTurtleMummy115").Inherits<pinfall::SightedMummy>();
}
