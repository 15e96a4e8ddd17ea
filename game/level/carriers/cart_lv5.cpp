/*
 * Trades the real hero for a look-alike at the start and trades back at a spring. OnStart
 * subscribes to the skin event and calls Init for the swap; updates then drive the body while
 * IsRun is set, and a contact tagged as spring or lava ends the ride. The active state of HeroFake
 * records whether the hero is still to be handed over.
 */
#include "game/level/carriers/cart_lv5.h"

#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/core/event_dispatcher.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/save_load_data.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

namespace {
// Degrees added to a wheel at each update, so 120 updates make one full turn.
constexpr float kWheelStep = -3.0f;
constexpr float kSmokeSeconds = 0.7f;
}  // namespace

void CartLv5::OnCreate() {
  audioSource = gameObject().GetComponent<pf::AudioSource>();
  body = gameObject().GetComponent<pf::Rigidbody2D>();
}

void CartLv5::OnStart() {
  EventDispatcherExtension::AddListener(EventID::Hero_Init_Skin,
                                        EventDispatcher::ActionCallback::Of(*this, &CartLv5::InitSkin));
  listening_ = true;
  Init();
}

void CartLv5::OnDisable() {
  // Disabling can come before OnStart has subscribed; the flag limits the removal to a listener
  // that was really added.
  if (!listening_) return;
  EventDispatcherExtension::RemoveListener(EventID::Hero_Init_Skin,
                                           EventDispatcher::ActionCallback::Of(*this, &CartLv5::InitSkin));
  listening_ = false;
}

void CartLv5::Init() {
  IsRun = false;
  if (HeroController* hero = HeroController::Instance.Get()) hero->gameObject().SetActive(false);
  if (pf::GameObject* fake = HeroFake.Get()) fake->SetActive(true);
  InitSkin();
}

void CartLv5::InitSkin(const std::any&) {
  pf::GameObject* fake = HeroFake.Get();
  pf::SkeletonAnimation* skeleton = fake ? fake->GetComponentInChildren<pf::SkeletonAnimation>(true) : nullptr;
  if (!skeleton) return;
  // A saved id of 3 selects the skin named skin3.
  skeleton->SetSkin("skin" + std::to_string(SaveLoadData::Data.IdSkinCharacter));
  skeleton->SetToSetupPose();
  skeleton->Apply();
}

void CartLv5::OnUpdate() {
  if (!IsRun) return;
  // Only X is driven; writing back the current Y leaves falls and bumps to the physics.
  if (pf::Rigidbody2D* b = body.Get()) b->SetVelocity({SpeedMove, b->velocity().y});
  for (const pf::Ref<pf::Transform>& wheel : {CartWheel1, CartWheel2})
    if (pf::Transform* w = wheel.Get()) w->SetLocalRotation(w->localRotation() + kWheelStep);
}

void CartLv5::OnTriggerBegin(pf::Collider2D& other) {
  if (other.gameObject().CompareTag(GameConfig::SpringLv5)) {
    // Once the look-alike is hidden the hand-over is done, so a further spring contact changes
    // nothing.
    const pf::GameObject* fake = HeroFake.Get();
    if (fake && fake->activeSelf()) HandOverHero();
  } else if (other.gameObject().CompareTag(GameConfig::Lava)) {
    SinkInLava();
  }
}

void CartLv5::HandOverHero() {
  if (pf::AudioSource* source = audioSource.Get()) source->Stop();
  pf::GameObject* fake = HeroFake.Get();
  const pf::Vec2 at = fake->transform().position();
  fake->SetActive(false);
  HeroController* hero = HeroController::Instance.Get();
  if (!hero) return;
  hero->gameObject().SetActive(true);
  hero->transform().SetPosition(at);
  const pf::Rigidbody2D* b = body.Get();
  hero->AddForceFriction(b ? b->velocity() : pf::Vec2{});
}

void CartLv5::SinkInLava() {
  if (pf::AudioSource* source = audioSource.Get()) source->Stop();
  std::vector<pf::RaycastHit2D> hits;
  pf::Physics2D::RaycastAll(transform().position(), {0, -1}, pf::Physics2D::kInfinity,
                            pf::Physics2D::DefaultRaycastLayers(), hits);
  // The ray may meet other colliders than the lava, so hits are passed over until one carries the
  // Lava tag. Smoke goes to that point and the loop ends, giving one puff at most; with no such
  // hit the cart still disappears, just without smoke.
  for (const pf::RaycastHit2D& hit : hits) {
    if (!hit.collider || !hit.collider->gameObject().CompareTag(GameConfig::Lava)) continue;
    if (pf::ObjectPool* pool = engine().GetSystem<pf::ObjectPool>()) {
      const GameManager* manager = GameManager::Instance.Get();
      if (pf::GameObject* fx = pool->Spawn(manager ? manager->FxSmokeLava : "Fx/FxSmokeLava", hit.point))
        pool->Return(*fx, kSmokeSeconds);
    }
    break;
  }
  gameObject().SetActive(false);
}

}  // namespace pinfall

// Init clears IsRun and no method of the class sets it, so the roll begins when this field is
// written from outside.
PF_REGISTER_COMPONENT(pinfall::CartLv5) {
  using pinfall::CartLv5;
  return pf::Describe<CartLv5>("CartLv5")
      .Field("IsRun", &CartLv5::IsRun)
      .Field("SpeedMove", &CartLv5::SpeedMove)
      .Field("HeroFake", &CartLv5::HeroFake)
      .Field("CartWheel1", &CartLv5::CartWheel1)
      .Field("CartWheel2", &CartLv5::CartWheel2)
      .Operation("Init", &CartLv5::Init);
}
