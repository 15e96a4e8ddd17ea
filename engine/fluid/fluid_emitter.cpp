#include "engine/fluid/fluid_emitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/fluid/fluid_particle.h"
#include "engine/fluid/fluid_system.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pf {

namespace {
constexpr float kForever = std::numeric_limits<float>::infinity();
}

// --- FluidParticle ---------------------------------------------------------------------

FluidEmitter* FluidParticle::emitter() const { return emitter_.Get(); }

// The uid tells whether the slot still holds the bound particle: bound to index 5 with uid 40, it
// gives -1 once slot 5 carries uid 41. A result of 0 or more also proves that the emitter and its
// system_ are set, which is why the accessors below use both without a check of their own.
int FluidParticle::Index() const {
  const FluidEmitter* e = emitter_.Get();
  const FluidSystem* system = e ? e->system_ : nullptr;
  if (!system || index_ < 0 || index_ >= system->particleCount() || system->uid(index_) != uid_) return -1;
  return index_;
}

float FluidParticle::lifeTime() const {
  const int i = Index();
  return i < 0 ? 0.0f : emitter_.Get()->system_->lifeTime(i);
}

void FluidParticle::SetLifeTime(float seconds) {
  if (const int i = Index(); i >= 0) emitter_.Get()->system_->SetLifeTime(i, seconds);
}

bool FluidParticle::alive() const {
  const int i = Index();
  return i >= 0 && emitter_.Get()->system_->alive(i);
}

void FluidParticle::SwitchOff() {
  if (const int i = Index(); i >= 0) emitter_.Get()->system_->SwitchOff(i);
}

Vec2 FluidParticle::position() const {
  const int i = Index();
  return i < 0 ? Vec2{} : emitter_.Get()->system_->position(i);
}

Vec2 FluidParticle::velocity() const {
  const int i = Index();
  return i < 0 ? Vec2{} : emitter_.Get()->system_->velocity(i);
}

// --- FluidEmitter ----------------------------------------------------------------------

namespace {

// Behaviours of the shape's object and of its body's object, as the physics world
// delivers its own contacts.
template <typename Hook>
void ForEachReceiver(Collider2D& shape, Hook&& hook) {
  const Rigidbody2D* body = shape.attachedRigidbody();
  GameObject* objects[2] = {&shape.gameObject(), body ? &body->gameObject() : nullptr};
  // When the body sits on the shape's own object, the second entry is dropped, or its behaviours
  // would get the hook twice.
  if (objects[1] == objects[0]) objects[1] = nullptr;
  for (GameObject* o : objects) {
    if (!o || !o->activeInHierarchy() || o->IsPendingDestroy()) continue;
    // By index: a callback may add components to the object.
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(o->components()[i].get());
      // Tested just before each call, so a behaviour that an earlier handler disabled or marked
      // for destruction is skipped.
      if (b && b->isActiveAndEnabled() && !b->IsPendingDestroy()) hook(*b);
    }
  }
}

}  // namespace

FluidEmitter::~FluidEmitter() = default;

int FluidEmitter::aliveCount() const { return system_ && group_ >= 0 ? system_->aliveCount(group_) : 0; }

void FluidEmitter::CollectPositions(std::vector<Vec2>& out) const {
  if (!system_ || group_ < 0) return;
  // The solver's arrays hold the particles of all emitters, so this walks every one and keeps its
  // own group's; the cost grows with the whole fluid, not with this emitter.
  for (int i = 0, n = system_->particleCount(); i < n; ++i)
    if (system_->groupOf(i) == group_ && system_->alive(i)) out.push_back(system_->position(i));
}

void FluidEmitter::OnStart() {
  // Seeded before any release, since Emit draws from random_. The particle-system mode releases
  // nothing here; its births come from OnFixedUpdate.
  random_.Seed(static_cast<std::uint64_t>(seed));
  BuildPool();
  if (emissionMode == FluidEmissionMode::Burst) Emit(burstCount);
  if (emissionMode == FluidEmissionMode::FillShape) FillBox();
}

// Runs once, guarded by built_; Emit and FillBox call it as well, so either may come first. built_
// stays true after OnDestroy, so a late Emit registers no new group and Release refuses it.
void FluidEmitter::BuildPool() {
  if (built_) return;
  built_ = true;
  if (capacity < 0) {
    Log::Error("Fluid", Str("'", gameObject().name(), "': FluidEmitter.capacity: expected 0 or more, got ", capacity));
    capacity = 0;
  }
  if (!(particleRadius > 0.0f) || !std::isfinite(particleRadius)) {
    Log::Error("Fluid", Str("'", gameObject().name(), "': FluidEmitter.particleRadius: expected a number above 0, got ",
                            particleRadius, "; using 0.07"));
    particleRadius = 0.07f;
  }
  system_ = &FluidSystem::Of(engine());
  FluidGroupSettings settings;
  settings.radius = particleRadius;
  // Unusable gravity scale and mass are replaced without a message, and only in the settings; the
  // fields keep what they held.
  settings.gravityScale = std::isfinite(gravityScale) ? gravityScale : 1.0f;
  settings.mass = particleMass > 0.0f && std::isfinite(particleMass) ? particleMass : 0.05f;
  settings.capacity = capacity;
  settings.unpushedLayers = unpushedLayers;
  group_ = system_->AddGroup(*this, settings);
}

FluidParticle& FluidEmitter::Bind(int index) {
  FluidParticle* p = standIn_.Get();
  if (!p) {
    GameObject& object = engine().world().CreateObject(gameObject().name() + " particle");
    // Never active: the stand-in is a name tag for handlers, not a body in the world.
    object.SetActive(false);
    object.AddComponent<CircleCollider2D>().SetRadius(particleRadius);
    p = &object.AddComponent<FluidParticle>();
    p->emitter_ = Ref<FluidEmitter>(this);
    standIn_ = Ref<FluidParticle>(p);
  }
  GameObject& object = p->gameObject();
  if (object.transform().parent()) object.transform().SetParent(nullptr);
  if (object.tag() != gameObject().tag()) object.SetTag(gameObject().tag());
  object.SetLayer(gameObject().layer());
  object.transform().SetPosition(system_->position(index));
  // Index and uid must be set together: FluidParticle::Index compares the pair with the solver.
  p->index_ = index;
  p->uid_ = system_->uid(index);
  return *p;
}

// Behaviours on the shape's side hear of the contact first, then this emitter's
// OnParticleCollision, provided the shape and the particle both outlast those handlers.
void FluidEmitter::DeliverShapeContact(int index, Collider2D& other, bool trigger, Vec2 point, Vec2 normal,
                                       float separation, Vec2 relativeVelocity) {
  // Taken before any handler runs, since one may destroy the collider; after the handlers only
  // this Ref is used, not `other`.
  const Ref<Collider2D> otherRef(other);
  FluidParticle& particle = Bind(index);
  Collider2D* own = particle.gameObject().GetComponent<Collider2D>();
  if (!own) return;
  if (trigger) {
    ForEachReceiver(other, [&](Behaviour& b) { b.OnTriggerBegin(*own); });
  } else {
    Collision2D collision;
    collision.collider = own;
    collision.otherCollider = &other;
    collision.rigidbody = nullptr;
    collision.otherRigidbody = other.attachedRigidbody();
    collision.gameObject = &particle.gameObject();
    collision.transform = &particle.transform();
    collision.relativeVelocity = relativeVelocity;
    collision.contactCount = 1;
    // Seen by the shape: from the particle towards the shape.
    collision.contacts[0] = {point, -normal, separation};
    ForEachReceiver(other, [&](Behaviour& b) { b.OnCollisionBegin(collision); });
  }
  Collider2D* still = otherRef.Get();
  if (!still || !system_->alive(index)) return;
  FluidParticle& again = Bind(index);
  if (Collider2D* collider = again.gameObject().GetComponent<Collider2D>())
    OnParticleCollision.Invoke(*collider, *still);
}

void FluidEmitter::DeliverParticleContact(int index, FluidEmitter& other, int otherIndex) {
  // The first callback may destroy either emitter; both Refs are tested before system_ or `other`
  // is touched again.
  const Ref<FluidEmitter> self(this), them(other);
  {
    Collider2D* mine = Bind(index).gameObject().GetComponent<Collider2D>();
    Collider2D* theirs = other.Bind(otherIndex).gameObject().GetComponent<Collider2D>();
    if (mine && theirs) OnParticleCollision.Invoke(*mine, *theirs);
  }
  // The other side hears of it while its own particle lives, even if this one was just
  // switched off: lava and water meeting each count the meeting.
  if (!self.Get() || !them.Get() || !system_->alive(otherIndex)) return;
  Collider2D* mine = Bind(index).gameObject().GetComponent<Collider2D>();
  Collider2D* theirs = other.Bind(otherIndex).gameObject().GetComponent<Collider2D>();
  if (mine && theirs) other.OnParticleCollision.Invoke(*theirs, *mine);
}

// False when there is no group (before the start or after OnDestroy) or when Spawn refuses; Emit
// and FillBox stop at the first false.
bool FluidEmitter::Release(Vec2 position, Vec2 velocity) {
  if (!system_ || group_ < 0) return false;
  // A NaN life time also fails `> 0` and so counts as endless.
  return system_->Spawn(group_, position, velocity, lifeTime > 0.0f ? lifeTime : kForever);
}

void FluidEmitter::Emit(int count) {
  BuildPool();
  const Vec2 origin = transform().position();
  for (int i = 0; i < count; ++i) {
    // Braces evaluate their parts left to right, so x is drawn before y and a given seed repeats
    // the same births.
    const Vec2 jitter{random_.Range(-1.0f, 1.0f) * velocityJitter, random_.Range(-1.0f, 1.0f) * velocityJitter};
    // Births spread half the width to each side: a spawnWidth of 2 gives offsets from -1 to 1.
    const Vec2 offset{random_.Range(-0.5f, 0.5f) * spawnWidth, 0.0f};
    if (!Release(origin + offset, startVelocity + jitter)) break;
  }
}

void FluidEmitter::FillBox() {
  BuildPool();
  const float step = particleRadius * 2.0f;
  // With radius 0.07 the step is 0.14, so a width of 1 holds floor(7.14) = 7 columns. A box
  // narrower than one step still gets one column, and a negative size counts by its magnitude.
  const int columns = std::max(1, static_cast<int>(std::floor(std::abs(fillSize.x) / step)));
  const int rows = std::max(1, static_cast<int>(std::floor(std::abs(fillSize.y) / step)));
  const Vec2 origin = transform().position();
  // Centres the grid on the emitter: 7 columns at step 0.14 run from -0.42 to +0.42 around
  // origin.x.
  const Vec2 first{origin.x - (static_cast<float>(columns) - 1.0f) * step * 0.5f,
                   origin.y - (static_cast<float>(rows) - 1.0f) * step * 0.5f};
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // A hair of sideways offset per row, so a column does not stand balanced forever.
      const float shift = (row % 2 == 0) ? 0.0f : step * 0.05f;
      const Vec2 at{first.x + static_cast<float>(column) * step + shift, first.y + static_cast<float>(row) * step};
      // Rows are filled from the lowest y upwards, so when the group runs short the upper rows are
      // the ones left out.
      if (!Release(at, startVelocity)) return;
    }
}

void FluidEmitter::SetEmissionMode(int mode) {
  if (mode < 0 || mode > 2) {
    Log::Warning("Fluid", Str("'", gameObject().name(), "': FluidEmitter.SetEmissionMode: expected 0, 1 or 2, got ",
                              mode, "; the mode stays"));
    return;
  }
  const auto next = static_cast<FluidEmissionMode>(mode);
  // Setting the current mode again does nothing, so a repeated FillShape does not fill the box
  // twice.
  if (next == emissionMode) return;
  emissionMode = next;
  // Before the pool is built only the mode is stored, and OnStart does the fill. A change to Burst
  // releases nothing until Emit is called.
  if (emissionMode == FluidEmissionMode::FillShape && built_) FillBox();
}

void FluidEmitter::SwitchOffAll() {
  if (system_ && group_ >= 0) system_->SwitchOffGroup(group_);
}

void FluidEmitter::OnFixedUpdate() {
  if (!built_) return;
  const float dt = engine().time().fixedDeltaTime;
  if (emissionMode == FluidEmissionMode::ParticleSystem && emitting && rate > 0.0f) {
    // Carries the fraction between steps. At rate 30 and a 0.02 s step each adds 0.6: 0.6 gives no
    // birth, 1.2 gives one and keeps 0.2, 0.8 gives none, 1.4 gives one and keeps 0.4.
    pending_ += rate * dt;
    const int births = static_cast<int>(pending_);
    pending_ -= static_cast<float>(births);
    if (births > 0) Emit(births);
    // Births the group could not serve are dropped, not saved up for a later flood.
  }
}

void FluidEmitter::OnDestroy() {
  if (system_ && group_ >= 0) system_->RemoveGroup(group_);
  // With -1 here, Release, aliveCount, CollectPositions and SwitchOffAll do nothing from now on,
  // though system_ stays set.
  group_ = -1;
  if (FluidParticle* p = standIn_.Get()) engine().world().Destroy(p->gameObject());
  standIn_ = nullptr;
}

// A new mode needs an entry here and a wider range check in SetEmissionMode.
PF_REGISTER_ENUM(FluidEmissionMode) {
  return pf::DescribeEnum<FluidEmissionMode>("FluidEmissionMode")
      .Value("ParticleSystem", FluidEmissionMode::ParticleSystem)
      .Value("Burst", FluidEmissionMode::Burst)
      .Value("FillShape", FluidEmissionMode::FillShape);
}

TypeDescription FluidEmitter::Description() {
  return pf::Describe<FluidEmitter>("FluidEmitter")
      .Field("emissionMode", &FluidEmitter::emissionMode)
      .Field("emitting", &FluidEmitter::emitting)
      .Field("rate", &FluidEmitter::rate)
      .Field("lifeTime", &FluidEmitter::lifeTime)
      .Field("capacity", &FluidEmitter::capacity)
      .Field("particleRadius", &FluidEmitter::particleRadius)
      .Field("burstCount", &FluidEmitter::burstCount)
      .Field("fillSize", &FluidEmitter::fillSize)
      .Field("startVelocity", &FluidEmitter::startVelocity)
      .Field("velocityJitter", &FluidEmitter::velocityJitter)
      .Field("spawnWidth", &FluidEmitter::spawnWidth)
      .Field("gravityScale", &FluidEmitter::gravityScale)
      .Field("particleMass", &FluidEmitter::particleMass)
      .Field("unpushedLayers", &FluidEmitter::unpushedLayers)
      .Field("seed", &FluidEmitter::seed)
      .Field("OnParticleCollision", &FluidEmitter::OnParticleCollision)
      .Operation("Emit", &FluidEmitter::Emit)
      .Operation("StartEmitting", &FluidEmitter::StartEmitting)
      .Operation("StopEmitting", &FluidEmitter::StopEmitting)
      .Operation("SetEmissionMode", &FluidEmitter::SetEmissionMode)
      .Operation("SwitchOffAll", &FluidEmitter::SwitchOffAll);
}

PF_REGISTER_COMPONENT(FluidEmitter) { return FluidEmitter::Description(); }
// Described without fields or operations: its binding is run-time state that Bind sets.
PF_REGISTER_COMPONENT(FluidParticle) { return pf::Describe<FluidParticle>("FluidParticle"); }

}  // namespace pf
