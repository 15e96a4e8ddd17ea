/*
 * Moves what enters the trigger to TelePortOut, choosing the treatment by the touched object's
 * tag. OnTriggerBegin passes heroes to SendHero, which can also set an exit velocity and a facing,
 * puts monsters and bubbles right on the exit, and leaves boxes and rock balls to SendScattered
 * for an offset and a random spread. All of these are placed through PlaceAt. Without an exit,
 * OnStart logs an error and contacts do nothing.
 */
#include "game/level/teleports/teleport_controller.h"

#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/level/teleports/teleport_contact.h"

namespace pinfall {

namespace {

constexpr const char* kTag = "TeleportController";

// World position and depth; the depth is kept through the parent so that an object held
// by a carrier lands at the depth it was sent to.
void PlaceAt(pf::Transform& t, pf::Vec2 position, float z) {
  t.SetPosition(position);
  // To reach depth 5 under a parent at depth 2, the local z is set to 3.
  t.SetLocalZ(t.parent() ? z - t.parent()->z() : z);
}

// A point spread evenly over the disc of `radius` around the origin.
pf::Vec2 PointInDisc(pf::Random& random, float radius) {
  if (!(radius > 0.0f)) return {};
  // The square root is what makes the spread even: half the radius encloses a quarter of the area,
  // and a draw of 0.25 gives just that half radius. Using the draw directly would crowd points
  // near the centre.
  const float r = radius * std::sqrt(random.Value());
  const float angle = 2.0f * std::numbers::pi_v<float> * random.Value();
  return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace

void TeleportController::OnStart() {
  if (!TelePortOut)
    pf::Log::Error(kTag, pf::Str(gameObject().name(), ": TeleportController needs TelePortOut (the exit point)"));
}

// Each test stands alone, as the data may tag one object for several of them.
void TeleportController::OnTriggerBegin(pf::Collider2D& other) {
  const pf::Transform* exit = TelePortOut.Get();
  if (!exit) return;
  // Tags are read from the touched collider's own object, while the object that gets moved is the
  // one MovedObjectOf or HeroOf finds behind it.
  const pf::GameObject& touched = other.gameObject();
  if (touched.CompareTag(GameConfig::Hero)) {
    if (HeroController* hero = HeroOf(other)) SendHero(*hero, *exit);
  }
  if (touched.CompareTag(GameConfig::Monster) || touched.CompareTag(GameConfig::Bubble))
    PlaceAt(MovedObjectOf(other).transform(), exit->position(), exit->z());
  if (touched.CompareTag(GameConfig::BoxWood)) SendScattered(other, *exit, false);
  if (touched.CompareTag(GameConfig::RockBall)) SendScattered(other, *exit, true);
}

void TeleportController::SendHero(HeroController& hero, const pf::Transform& exit) {
  ShowHeroOutsideMasks(hero);
  pf::Transform& t = hero.transform();
  PlaceAt(t, exit.position(), exit.z());
  if (HeroVeclocityZero) hero.AddForceTeleportZero({velocityHero.x, velocityHero.y});
  const pf::Vec2 scale = t.localScale();
  // Taking the absolute value first makes the result independent of the facing on arrival: an x
  // scale of 1 or -1 becomes -1 here. If both flags are set, the right-hand block runs last and
  // wins.
  if (HeroDirectLeft) {
    t.SetLocalScale({-std::fabs(scale.x), scale.y});
    hero.DirectionHero = Swipe::Left;
  }
  if (HeroDirectRight) {
    t.SetLocalScale({std::fabs(scale.x), scale.y});
    hero.DirectionHero = Swipe::Right;
  }
}

void TeleportController::SendScattered(pf::Collider2D& other, const pf::Transform& exit, bool isRockBall) {
  pf::GameObject& moved = MovedObjectOf(other);
  const pf::Vec2 scatter = PointInDisc(engine().random(), CircleRandomPossOut);
  // The one vector serves twice for a rock ball: (2, 0, 0) places it two units to the right of the
  // exit, plus the scatter, and then becomes its velocity. A box takes only the offset.
  const pf::Vec2 at = exit.position() + pf::Vec2{vecBoxWood.x, vecBoxWood.y} + scatter;
  PlaceAt(moved.transform(), at, exit.z() + vecBoxWood.z);
  if (!isRockBall) return;
  if (pf::Rigidbody2D* body = other.attachedRigidbody()) body->SetVelocity({vecBoxWood.x, vecBoxWood.y});
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TeleportController) {
  using pinfall::TeleportController;
  return pf::Describe<TeleportController>("TeleportController")
      .Field("TelePortOut", &TeleportController::TelePortOut)
      .Field("HeroVeclocityZero", &TeleportController::HeroVeclocityZero)
      .Field("velocityHero", &TeleportController::velocityHero)
      .Field("HeroDirectLeft", &TeleportController::HeroDirectLeft)
      .Field("HeroDirectRight", &TeleportController::HeroDirectRight)
      .Field("vecBoxWood", &TeleportController::vecBoxWood)
      .Field("CircleRandomPossOut", &TeleportController::CircleRandomPossOut);
}
