/*
 * Ties the time a collider is enabled to a skeleton animation. BlowerShoot only starts the
 * animation; the named event inside it leads to OnShootEvent, which enables the collider, and
 * completion disables it again. OnCreate has to come first, since it finds the skeleton that
 * OnStart listens to and BlowerShoot plays. Both callbacks hold a Ref and look the blower up when
 * they fire, so a blower that is gone by then is skipped.
 */
#include "game/level/launchers/blower_lv99.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pinfall {

void BlowerLv99::OnCreate() {
  skeletonAnimation = gameObject().GetComponent<pf::SkeletonAnimation>();
  blowArea = gameObject().GetComponent<pf::Collider2D>();
  audioSource = gameObject().GetComponent<pf::AudioSource>();
  SetBlowArea(false);
}

void BlowerLv99::OnStart() {
  pf::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  // A non-zero id means the listener is already in place; a second one would run OnShootEvent
  // twice for each event.
  if (!skeleton || eventListener_ != 0) return;
  const pf::Ref<BlowerLv99> self(this);
  eventListener_ = skeleton->AddEventListener([self](pf::TrackEntry, const pf::AnimationEvent& event) {
    if (BlowerLv99* blower = self.Get(); blower && event.name == blower->event_shoot) blower->OnShootEvent();
  });
}

void BlowerLv99::OnDestroy() {
  if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && eventListener_ != 0)
    skeleton->RemoveListener(eventListener_);
  eventListener_ = 0;
}

void BlowerLv99::BlowerShoot() {
  pf::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  const pf::Ref<BlowerLv99> self(this);
  // Completion is the only thing that ends the puff: without this callback the collider would stay
  // enabled after the first shoot event.
  skeleton->SetAnimation(0, shoot, false).OnComplete([self](pf::TrackEntry) {
    if (BlowerLv99* blower = self.Get()) blower->SetBlowArea(false);
  });
}

void BlowerLv99::OnShootEvent() {
  if (pf::ObjectPool* pool = engine().GetSystem<pf::ObjectPool>(); pool && !BlowerFx.empty()) {
    if (pf::GameObject* fx = pool->Spawn(BlowerFx, transform().position(), transform().rotation())) {
      // Parented after spawning in the blower's pose, so that the puff follows a blower that moves
      // or turns.
      fx->transform().SetParent(&transform());
      pool->Return(*fx, kFxSeconds);
    }
  }
  if (pf::AudioSource* sound = audioSource.Get()) {
    // Stopping first makes a puff that comes while the sound still plays start it from the
    // beginning.
    sound->Stop();
    sound->Play();
  }
  SetBlowArea(true);
}

void BlowerLv99::SetBlowArea(bool on) {
  if (pf::Collider2D* area = blowArea.Get()) area->SetEnabled(on);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BlowerLv99) {
  using pinfall::BlowerLv99;
  return pf::Describe<BlowerLv99>("BlowerLv99")
      .Field("shoot", &BlowerLv99::shoot)
      .Field("event_shoot", &BlowerLv99::event_shoot)
      .Field("BlowerFx", &BlowerLv99::BlowerFx)
      .Operation("BlowerShoot", &BlowerLv99::BlowerShoot);
}
