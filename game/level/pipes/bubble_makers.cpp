/*
 * Turns bodies that enter an area into bubbles. The template makers count colliders per body in
 * inside_, so a body with several colliders is one visitor: Enter adds on each trigger begin,
 * OnTriggerEnd subtracts on each end, and the two must stay paired. A first collider leads through
 * AsksForBubble to SpawnBubble, and the level 156 maker puts two flags in between. The level 7
 * maker just switches on an existing bubble.
 */
#include "game/level/pipes/bubble_makers.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "engine/data/templates.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/level/pipes/bubble_lv7.h"

namespace pinfall {

namespace {

// The object that moves as one: the collider's body, or the collider itself when static.
pf::GameObject& BodyOf(const pf::Collider2D& collider) {
  if (const pf::Rigidbody2D* body = collider.attachedRigidbody()) return body->gameObject();
  return collider.gameObject();
}

}  // namespace

void BubbleMakerLv7::OnTriggerBegin(pf::Collider2D& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag != GameConfig::Hero && tag != GameConfig::Monster) return;
  // Arming only enables a trigger, so further colliders of the same body may repeat it without
  // being counted.
  if (BubbleLv7* armed = bubble.Get()) armed->ActiveCatch();
}

bool BubbleSpawner::AsksForBubble(const pf::Collider2D& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == GameConfig::Hero) {
    const HeroController* hero = HeroController::Instance.Get();
    return hero && !hero->IsDie() && !hero->IsLock;
  }
  return tag == GameConfig::Monster || tag == GameConfig::BoxWood || tag == GameConfig::RockBall;
}

bool BubbleSpawner::Enter(const pf::Collider2D& other) {
  pf::GameObject& body = BodyOf(other);
  auto it = std::find_if(inside_.begin(), inside_.end(), [&](const Inside& in) { return in.body.Get() == &body; });
  // An entry lives only while its count is above zero, so a known body gives false. For a hero
  // with two colliders the first is stored with 1 and gives true; the second makes it 2 and gives
  // false.
  if (it != inside_.end()) return ++it->colliders == 1;
  inside_.push_back({&body, 1});
  return true;
}

void BubbleSpawner::OnTriggerEnd(pf::Collider2D& other) {
  pf::GameObject& body = BodyOf(other);
  // Also drops entries whose body no longer exists. Otherwise a count of 2 falls to 1 and stays,
  // then to 0 and goes, after which the body's next entry is a first one again.
  std::erase_if(inside_, [&](Inside& in) { return !in.body || (in.body.Get() == &body && --in.colliders <= 0); });
}

void BubbleSpawner::SpawnBubble() {
  if (pf::GameObject* copy = pf::Templates::Instantiate(gameObject().world(), Bubble)) {
    copy->transform().SetPosition(PossBubbleStart);
    copy->transform().SetRotation(0);
    copy->SetActive(true);
  }
}

void BubbleMakerLv68::OnTriggerBegin(pf::Collider2D& other) {
  // Counted before asking, so that every later exit has its entry. A locked hero is therefore
  // counted without getting a bubble, and being unlocked inside brings none until it has left
  // completely and come back.
  const bool first = Enter(other);
  if (first && AsksForBubble(other)) SpawnBubble();
}

void BubbleMakerLv156::OnTriggerBegin(pf::Collider2D& other) {
  const bool first = Enter(other);
  if (!first || !AsksForBubble(other)) return;
  const std::string& tag = other.gameObject().tag();
  if (tag == GameConfig::Hero) {
    // Boxes and rock balls match neither branch, so no flag limits them and each entry makes a
    // bubble.
    if (IsTriggerHero) return;
    IsTriggerHero = true;
  } else if (tag == GameConfig::Monster) {
    if (IsMonster) return;
    IsMonster = true;
  }
  SpawnBubble();
}

void BubbleMakerLv156::OnTriggerEnd(pf::Collider2D& other) {
  // The base takes this collider off first; the search below then tells whether others of the same
  // body remain. Clearing a flag while some remain would treat a body that is still inside as
  // gone.
  BubbleSpawner::OnTriggerEnd(other);
  const pf::GameObject& body = BodyOf(other);
  const bool stillInside =
      std::any_of(inside_.begin(), inside_.end(), [&](const Inside& in) { return in.body.Get() == &body; });
  if (stillInside) return;
  const std::string& tag = other.gameObject().tag();
  if (tag == GameConfig::Hero) IsTriggerHero = false;
  if (tag == GameConfig::Monster) IsMonster = false;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BubbleMakerLv7) {
  using pinfall::BubbleMakerLv7;
  return pf::Describe<BubbleMakerLv7>("BubbleMakerLv7").Field("bubble", &BubbleMakerLv7::bubble);
}

PF_REGISTER_COMPONENT(pinfall::BubbleMakerLv68) {
  using pinfall::BubbleMakerLv68;
  return pf::Describe<BubbleMakerLv68>("BubbleMakerLv68")
      .Field("Bubble", &BubbleMakerLv68::Bubble)
      .Field("PossBubbleStart", &BubbleMakerLv68::PossBubbleStart);
}

PF_REGISTER_COMPONENT(pinfall::BubbleMakerLv156) {
  using pinfall::BubbleMakerLv156;
  return pf::Describe<BubbleMakerLv156>("BubbleMakerLv156")
      .Field("Bubble", &BubbleMakerLv156::Bubble)
      .Field("PossBubbleStart", &BubbleMakerLv156::PossBubbleStart);
}
