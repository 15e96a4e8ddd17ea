/*
 * Runs a fan from OnStart until a rock ball hits it, and destroys bees that enter its trigger. The
 * trigger and the collision are separate paths: the first removes the bee, the second shuts down
 * push, wind and blades and then fixes the ball to the fan. No method here starts the fan again
 * after that.
 */
#include "game/level/launchers/fan_lv147_destroy_object.h"

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/core/game_config.h"
#include "game/level/launchers/fan_lv8.h"
#include "game/level/rotation/rotation_angle_controller.h"

namespace pinfall {

void FanLv147DestroyObject::OnCreate() { audioSource = gameObject().GetComponent<pf::AudioSource>(); }

// The push effector is not touched here; it keeps the state it was set up with.
void FanLv147DestroyObject::OnStart() {
  if (RotationAngleController* blades = _rotationFan.Get()) blades->ChangeAngleLoop(true);
  ShowWind(_fxFan, audioSource, true);
}

void FanLv147DestroyObject::OnTriggerBegin(pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::Bee)) return;
  // A bee's collider may sit on a child of the bee; the bee is the object with its body.
  const pf::Rigidbody2D* body = other.attachedRigidbody();
  // A collider without a body stands for the bee itself, so its own object is destroyed.
  pf::GameObject& bee = body ? body->gameObject() : other.gameObject();
  gameObject().world().Destroy(bee);
}

void FanLv147DestroyObject::OnCollisionBegin(const pf::Collision2D& collision) {
  if (!collision.gameObject->CompareTag(GameConfig::RockBall)) return;
  jammed_ = true;
  if (pf::PointEffector2D* push = _pointEffector2D.Get()) push->SetEnabled(false);
  ShowWind(_fxFan, audioSource, false);
  if (RotationAngleController* blades = _rotationFan.Get()) blades->ChangeAngleLoop(false);
  pf::Rigidbody2D* ball = collision.rigidbody;
  // The object that carries the body is the one to attach, as the collider that was hit may sit on
  // a child of it. Without a body, the hit object's transform is used.
  pf::Transform& ballObject = ball ? ball->gameObject().transform() : *collision.transform;
  ballObject.SetParent(&transform());
  if (!ball) return;
  // Kinematic takes the ball out of the reach of forces and gravity, but such a body still moves
  // by its own velocity, so both velocities are zeroed as well.
  ball->SetBodyType(pf::RigidbodyType2D::Kinematic);
  ball->SetVelocity({});
  ball->SetAngularVelocity(0);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::FanLv147DestroyObject) {
  using pinfall::FanLv147DestroyObject;
  return pf::Describe<FanLv147DestroyObject>("FanLv147DestroyObject")
      .Field("_pointEffector2D", &FanLv147DestroyObject::_pointEffector2D)
      .Field("_fxFan", &FanLv147DestroyObject::_fxFan)
      .Field("_rotationFan", &FanLv147DestroyObject::_rotationFan);
}
