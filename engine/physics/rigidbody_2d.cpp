/*
 * Implements the rigid body component as a front for a Box2D body, which may not exist yet.
 * Setters check their input, store it in the component and, when there is a body, pass it on;
 * getters of simulated state ask the body first and fall back to the stored value or the
 * transform. Creating, enabling and destroying the body go through the world's shared state, as
 * does mass, because several settings decide it together. Angles are in degrees here and in
 * radians in Box2D, so they are converted at each crossing.
 */
#include "engine/physics/rigidbody_2d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/physics_world_state.h"

namespace pf {

using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2BodyType BodyTypeOf(RigidbodyType2D t) {
  return t == RigidbodyType2D::Static ? b2_staticBody
                                      : (t == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody);
}

}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnCreate() {
  // A material assigned before creation wins over the one loaded with the scene.
  if (loadedMaterial_ && !material_) material_ = loadedMaterial_.get();
}

void Rigidbody2D::OnEnable() {
  // `world_` stays null in an engine without physics, and the other callbacks test it before using
  // it.
  world_ = PhysicsWorld::Find(engine());
  if (!world_) {
    Log::Debug("Physics", Str("'", gameObject().name(), "': no PhysicsWorld in this engine; the body is inert"));
    return;
  }
  world_->state_->EnableBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->state_->DisableBody(*this);
}

void Rigidbody2D::OnDestroy() {
  if (world_) world_->state_->DestroyBody(*this);
}

// The type is stored even without a body. Becoming static clears the stored velocities, so old
// motion does not come back from them after a later change of type.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (type == RigidbodyType2D::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  if (!body_) return;
  body_->SetType(BodyTypeOf(type));
  // SetType destroys the body's contacts, so they have to be found again.
  physics_detail::WorldState::FindContactsSoon(*body_);
  // SetType also recomputes the mass from the fixtures, which would otherwise replace the
  // configured mass and centre.
  world_->state_->ApplyMass(*this);
}

// The solver changes the body's velocity, so the stored one answers only while there is no body.
Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (!Finite(velocity)) {
    Log::Error("Physics", Str("'", gameObject().name(), "': SetVelocity: the velocity is not finite; unchanged"));
    return;
  }
  // A static body ignores the call without logging, and the stored velocity stays as it was.
  if (bodyType_ == RigidbodyType2D::Static) return;
  velocity_ = velocity;
  // Box2D wakes a sleeping body for a non-zero velocity, but not for zero.
  if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    Log::Error("Physics", Str("'", gameObject().name(), "': SetAngularVelocity: the value is not finite; unchanged"));
    return;
  }
  if (bodyType_ == RigidbodyType2D::Static) return;
  angularVelocity_ = degreesPerSecond;
  // 180 degrees per second reaches Box2D as about 3.14 radians per second; angularVelocity()
  // converts it back.
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    Log::Error("Physics", Str("'", gameObject().name(), "': SetGravityScale: the value is not finite; unchanged"));
    return;
  }
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  // A sleeping body is not integrated, so without this it would ignore the new gravity until
  // something else woke it.
  if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
}

// Box2D reports a mass of 0 for static and kinematic bodies, so for those the configured value is
// returned. For a dynamic body the result can differ from that value, for example with automatic
// mass.
float Rigidbody2D::mass() const { return body_ && body_->GetType() == b2_dynamicBody ? body_->GetMass() : mass_.value; }

void Rigidbody2D::SetMass(float mass) {
  // Written as a negated comparison so that NaN fails too; the second test stops infinity.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Error("Physics",
               Str("'", gameObject().name(), "': SetMass: expected a number above 0, got ", mass, "; unchanged"));
    return;
  }
  mass_.value = mass;
  if (body_) world_->state_->ApplyMass(*this);
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
  useAutoMass_ = automatic;
  if (body_) world_->state_->ApplyMass(*this);
}

void Rigidbody2D::SetDrag(float drag) {
  // Zero is allowed and means no damping; NaN fails the negated comparison.
  if (!(drag >= 0) || !std::isfinite(drag)) {
    Log::Error("Physics", Str("'", gameObject().name(), "': SetDrag: expected a number of 0 or more, got ", drag));
    return;
  }
  drag_.value = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    Log::Error("Physics",
               Str("'", gameObject().name(), "': SetAngularDrag: expected a number of 0 or more, got ", drag));
    return;
  }
  angularDrag_.value = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);  // resets the mass data
  // Puts the configured mass and centre back, so it has to come after SetFixedRotation.
  world_->state_->ApplyMass(*this);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  collisionDetection_ = mode;
  // Box2D tests a bullet continuously against other dynamic bodies as well, which it does not do
  // between two ordinary ones.
  if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vec2 Rigidbody2D::centerOfMass() const {
  // Only a dynamic body has a meaningful centre in Box2D; otherwise the custom point is given, or
  // the object's origin if none is set.
  if (body_ && body_->GetType() == b2_dynamicBody) return FromB2(body_->GetLocalCenter());
  return customCenter_ ? center_ : Vec2{};
}

void Rigidbody2D::SetCenterOfMass(Vec2 localCenter) {
  if (!Finite(localCenter)) {
    Log::Error("Physics", Str("'", gameObject().name(), "': SetCenterOfMass: the point is not finite; unchanged"));
    return;
  }
  customCenter_ = true;
  center_ = localCenter;
  if (body_) world_->state_->ApplyMass(*this);
}

void Rigidbody2D::ResetCenterOfMass() {
  // `center_` keeps its old point, which has no effect on centerOfMass() while the flag is off.
  customCenter_ = false;
  if (body_) world_->state_->ApplyMass(*this);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (body_) return FromB2(body_->GetWorldCenter());
  // Without a body the local centre is rotated and moved with the transform; its scale is not
  // applied.
  return transform().position() + Rotate(centerOfMass(), transform().rotation());
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  // Without a body, or while the component is inactive, only the flag changes.
  if (!body_ || !world_ || !isActiveAndEnabled()) return;
  if (simulated) world_->state_->EnableBody(*this);
  else world_->state_->DisableBody(*this);
}

PhysicsMaterial2D* Rigidbody2D::sharedMaterial() const { return material_.Get(); }

void Rigidbody2D::SetSharedMaterial(Ref<PhysicsMaterial2D> material) {
  if (material == material_) return;
  material_ = material;
  if (body_) world_->state_->ApplyMaterial(*this);
}

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position(); }

// Box2D does not wrap its angle: after two full turns from 0 this returns 720.
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

// A force is gathered and acts over the next step, while an impulse changes the velocity at once.
// On a mass of 2, an impulse of 10 adds 5 units per second; a force of 10 over a 0.02 s step adds
// 0.1. Both wake the body. Calls on a missing or non-dynamic body, or with a value that is not
// finite, do nothing and log nothing.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody || !Finite(force)) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else body_->ApplyForceToCenter(ToB2(force), true);
}

// Off the centre of mass this also turns the body: a force of (0, 1) applied 2 units to its right
// gives a torque of 2.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody || !Finite(force) || !Finite(worldPoint)) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  else body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

// The value goes to Box2D unconverted, so its effect is in radians, unlike SetAngularVelocity.
// With rotation frozen it turns nothing.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody || !std::isfinite(torque)) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
  else body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Putting a body to sleep also zeroes its velocities and pending forces in Box2D, so waking it
  // does not resume the old motion.
  if (body_) body_->SetAwake(false);
}

// The fields are bound to the members themselves, so loading does not run the setters or their
// checks. `sharedMaterial` fills `loadedMaterial_`, which OnCreate then turns into the material in
// use.
TypeDescription Rigidbody2D::Description() {
  return pf::Describe<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("mass", &Rigidbody2D::mass_)
      .Field("useAutoMass", &Rigidbody2D::useAutoMass_)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("drag", &Rigidbody2D::drag_)
      .Field("angularDrag", &Rigidbody2D::angularDrag_)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
      .Field("simulated", &Rigidbody2D::simulated_)
      .Field("collisionDetectionMode", &Rigidbody2D::collisionDetection_)
      .Field("velocity", &Rigidbody2D::velocity_)
      .Field("angularVelocity", &Rigidbody2D::angularVelocity_)
      .Field("sharedMaterial", &Rigidbody2D::loadedMaterial_)
      .Operation("SetSimulated", &Rigidbody2D::SetSimulated)
      .Operation("SetIsKinematic", &Rigidbody2D::SetIsKinematic)
      .Operation("SetGravityScale", &Rigidbody2D::SetGravityScale)
      .Operation("WakeUp", &Rigidbody2D::WakeUp);
}

PF_REGISTER_ENUM(RigidbodyType2D) {
  return pf::DescribeEnum<RigidbodyType2D>("RigidbodyType2D")
      .Value("Dynamic", RigidbodyType2D::Dynamic)
      .Value("Kinematic", RigidbodyType2D::Kinematic)
      .Value("Static", RigidbodyType2D::Static);
}
PF_REGISTER_ENUM(CollisionDetectionMode2D) {
  return pf::DescribeEnum<CollisionDetectionMode2D>("CollisionDetectionMode2D")
      .Value("Discrete", CollisionDetectionMode2D::Discrete)
      .Value("Continuous", CollisionDetectionMode2D::Continuous);
}
PF_REGISTER_COMPONENT(Rigidbody2D) { return Rigidbody2D::Description(); }

}  // namespace pf
