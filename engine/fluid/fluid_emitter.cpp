/*
 * Runs a fixed pool of physics particles that move between a free stack, the live state and an
 * ended list. Release takes an index off the stack and activates its object; SwitchOff only marks
 * the particle ended and queues its index, and ReturnEnded later deactivates the object and makes
 * the index free again. The fixed step drives this cycle, counting life times down before it
 * releases new births. Contacts travel the other way, from a live particle through its emitter to
 * the OnParticleCollision list.
 */
#include "engine/fluid/fluid_emitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/fluid/fluid_particle.h"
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
// Subtracting a time step from infinity leaves infinity, so an unlimited particle passes through
// the same countdown without ever reaching zero.
constexpr float kForever = std::numeric_limits<float>::infinity();
}

// --- FluidParticle ---------------------------------------------------------------------

FluidEmitter* FluidParticle::emitter() const { return emitter_.Get(); }

// Sets the remaining time from now. Zero or less ends a live particle at the next countdown,
// unlike the emitter's lifeTime field, where it means no limit. NaN is refused because it would
// never compare as run out.
void FluidParticle::SetLifeTime(float seconds) {
  if (std::isnan(seconds)) return;
  lifeTime_ = seconds;
}

// Clearing alive_ first makes a repeated call harmless: the index is queued once and aliveCount_
// drops once. The object itself stays active until the emitter's next ReturnEnded.
void FluidParticle::SwitchOff() {
  if (!alive_) return;
  alive_ = false;
  if (FluidEmitter* e = emitter_.Get()) e->ParticleEnded(*this);
}

// A particle that was switched off keeps its body until ReturnEnded runs, so contacts may still
// arrive; the alive_ test drops them.
void FluidParticle::OnCollisionBegin(const Collision2D& collision) {
  if (!alive_ || !collision.collider) return;
  if (FluidEmitter* e = emitter_.Get()) e->ReportContact(*this, *collision.collider);
}

void FluidParticle::OnTriggerBegin(Collider2D& other) {
  if (!alive_) return;
  if (FluidEmitter* e = emitter_.Get()) e->ReportContact(*this, other);
}

// --- FluidEmitter ----------------------------------------------------------------------

FluidEmitter::~FluidEmitter() = default;

FluidParticle* FluidEmitter::particle(int index) const {
  if (index < 0 || index >= pooledCount()) return nullptr;
  return particles_[static_cast<std::size_t>(index)].Get();
}

// Seeding comes before the start-up release, so the burst's jitter and offsets repeat for the same
// seed. The ParticleSystem mode releases nothing here and waits for the fixed step.
void FluidEmitter::OnStart() {
  random_.Seed(static_cast<std::uint64_t>(seed));
  BuildPool();
  if (emissionMode == FluidEmissionMode::Burst) Emit(burstCount);
  if (emissionMode == FluidEmissionMode::FillShape) FillBox();
}

// Emit and FillBox call this as well, so the pool exists whichever of them runs first; built_
// turns later calls into no-ops. Changing capacity afterwards therefore has no effect on the pool.
void FluidEmitter::BuildPool() {
  if (built_) return;
  built_ = true;
  if (capacity < 0) {
    Log::Error("Fluid", Str("'", gameObject().name(), "': FluidEmitter.capacity: expected 0 or more, got ", capacity));
    capacity = 0;
  }
  // Written as a negated comparison so that NaN is caught along with zero and negative values.
  if (!(particleRadius > 0.0f)) {
    Log::Error("Fluid", Str("'", gameObject().name(), "': FluidEmitter.particleRadius: expected a number above 0, got ",
                            particleRadius, "; using 0.07"));
    particleRadius = 0.07f;
  }
  World& world = engine().world();
  const std::size_t n = static_cast<std::size_t>(capacity);
  // An index sits at most once in free_ or ended_, so room for n entries spares both lists from
  // growing during play.
  particles_.reserve(n);
  free_.reserve(n);
  ended_.reserve(n);
  const std::string name = gameObject().name() + " particle";
  for (std::size_t i = 0; i < n; ++i) {
    GameObject& object = world.CreateObject(name);
    // Built switched off so that no body exists until the particle is released.
    object.SetActive(false);
    auto& body = object.AddComponent<Rigidbody2D>();
    body.SetGravityScale(gravityScale);
    if (particleMass > 0.0f) body.SetMass(particleMass);
    body.SetFreezeRotation(true);
    auto& circle = object.AddComponent<CircleCollider2D>();
    circle.SetRadius(particleRadius);
    auto& p = object.AddComponent<FluidParticle>();
    p.emitter_ = Ref<FluidEmitter>(this);
    p.body_ = &body;
    p.circle_ = &circle;
    p.poolIndex_ = static_cast<int>(i);
    particles_.emplace_back(&p);
  }
  // Released from the back: index 0 goes first.
  for (std::size_t i = n; i > 0; --i) free_.push_back(static_cast<int>(i - 1));
}

// Takes the next usable index and brings its particle to life, or returns false when the stack is
// empty. Tag, layer and position are set while the object is still inactive, so its body appears
// in the right place; the velocity follows activation, once there is a body to move.
bool FluidEmitter::Release(Vec2 position, Vec2 velocity) {
  while (!free_.empty()) {
    const int index = free_.back();
    free_.pop_back();
    FluidParticle* p = particles_[static_cast<std::size_t>(index)].Get();
    if (!p) continue;  // destroyed by level code; the pool just shrinks
    GameObject& object = p->gameObject();
    object.SetTag(gameObject().tag());
    object.SetLayer(gameObject().layer());
    object.transform().SetPosition(position);
    p->lifeTime_ = lifeTime > 0.0f ? lifeTime : kForever;
    p->alive_ = true;
    object.SetActive(true);
    p->body_->SetVelocity(velocity);
    ++aliveCount_;
    return true;
  }
  return false;
}

// Stops at the first failed release, since an empty pool would fail for the rest too. A count of
// zero or less releases nothing.
void FluidEmitter::Emit(int count) {
  BuildPool();
  const Vec2 origin = transform().position();
  for (int i = 0; i < count; ++i) {
    // Each attempt draws three numbers in a fixed order: x jitter, y jitter, then offset.
    // Reordering them changes what a given seed produces. A spawnWidth of 2 spreads births from -1
    // to 1 around the origin.
    const Vec2 jitter{random_.Range(-1.0f, 1.0f) * velocityJitter, random_.Range(-1.0f, 1.0f) * velocityJitter};
    const Vec2 offset{random_.Range(-0.5f, 0.5f) * spawnWidth, 0.0f};
    if (!Release(origin + offset, startVelocity + jitter)) break;
  }
}

// Lays out a grid one particle diameter apart. With the default 1 by 1 box and radius 0.07 the
// step is 0.14, so 7 columns and 7 rows fit and 49 particles are wanted. Rows fill from the lowest
// y, so a pool that is too small leaves the last rows out.
void FluidEmitter::FillBox() {
  BuildPool();
  const float step = particleRadius * 2.0f;
  // A box narrower than one particle still gets one column, and a negative size counts by its
  // magnitude.
  const int columns = std::max(1, static_cast<int>(std::floor(std::abs(fillSize.x) / step)));
  const int rows = std::max(1, static_cast<int>(std::floor(std::abs(fillSize.y) / step)));
  const Vec2 origin = transform().position();
  // Half the grid's span is taken off so the centres straddle the origin: 7 columns start at 6 *
  // 0.14 / 2 = 0.42 to its left.
  const Vec2 first{origin.x - (static_cast<float>(columns) - 1.0f) * step * 0.5f,
                   origin.y - (static_cast<float>(rows) - 1.0f) * step * 0.5f};
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // A hair of sideways offset per row, so a column does not stand balanced forever.
      const float shift = (row % 2 == 0) ? 0.0f : step * 0.05f;
      const Vec2 at{first.x + static_cast<float>(column) * step + shift, first.y + static_cast<float>(row) * step};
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
  // Asking for the current mode does nothing, so repeating FillShape does not fill the box again.
  if (next == emissionMode) return;
  emissionMode = next;
  // Before the pool is built the fill is left to OnStart, which would otherwise do it a second
  // time. Switching to Burst releases nothing until Emit is called.
  if (emissionMode == FluidEmissionMode::FillShape && built_) FillBox();
}

void FluidEmitter::SwitchOffAll() {
  for (const Ref<FluidParticle>& ref : particles_)
    if (FluidParticle* p = ref.Get()) p->SwitchOff();
}

// The index goes to ended_ and not straight to free_, because its object is still active and must
// not be released again before it is deactivated.
void FluidEmitter::ParticleEnded(FluidParticle& particle) {
  --aliveCount_;
  ended_.push_back(particle.poolIndex_);
}

// A particle destroyed in the meantime is skipped, so its index never returns to the stack.
void FluidEmitter::ReturnEnded() {
  for (const int index : ended_) {
    if (FluidParticle* p = particles_[static_cast<std::size_t>(index)].Get()) {
      p->gameObject().SetActive(false);
      free_.push_back(index);
    }
  }
  ended_.clear();
}

// The first ReturnEnded collects particles switched off since the last one. The second collects
// those that expired in this step, so their slots can serve this step's births even when the pool
// was full.
void FluidEmitter::OnFixedUpdate() {
  ReturnEnded();
  const float dt = engine().time().fixedDeltaTime;
  for (const Ref<FluidParticle>& ref : particles_) {
    FluidParticle* p = ref.Get();
    if (!p || !p->alive_) continue;
    p->lifeTime_ -= dt;
    if (p->lifeTime_ <= 0.0f) p->SwitchOff();
  }
  ReturnEnded();
  if (emissionMode == FluidEmissionMode::ParticleSystem && emitting && rate > 0.0f) {
    // Carries the fraction between steps: at rate 30 and a step of 0.02 each step adds 0.6, so the
    // first gives no birth and the second reaches 1.2, giving one and keeping 0.2.
    pending_ += rate * dt;
    const int births = static_cast<int>(pending_);
    pending_ -= static_cast<float>(births);
    if (births > 0) Emit(births);
    // Births the pool could not serve are dropped, not saved up for a later flood.
  }
}

void FluidEmitter::OnLateUpdate() { ReturnEnded(); }

// The particles are separate world objects, so they are destroyed one by one here; those already
// gone are skipped.
void FluidEmitter::OnDestroy() {
  World& world = engine().world();
  for (const Ref<FluidParticle>& ref : particles_)
    if (FluidParticle* p = ref.Get()) world.Destroy(p->gameObject());
  particles_.clear();
  free_.clear();
  ended_.clear();
  aliveCount_ = 0;
}

// Solid and trigger contacts both end here, so handlers receive them through one list, with the
// particle's own collider first.
void FluidEmitter::ReportContact(FluidParticle& particle, Collider2D& other) {
  if (particle.circle_) OnParticleCollision.Invoke(*particle.circle_, other);
}

PF_REGISTER_ENUM(FluidEmissionMode) {
  return pf::DescribeEnum<FluidEmissionMode>("FluidEmissionMode")
      .Value("ParticleSystem", FluidEmissionMode::ParticleSystem)
      .Value("Burst", FluidEmissionMode::Burst)
      .Value("FillShape", FluidEmissionMode::FillShape);
}

// The quoted names are what scene files use for fields and callback targets, so renaming one
// breaks existing level data even if the member keeps its name.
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
      .Field("seed", &FluidEmitter::seed)
      .Field("OnParticleCollision", &FluidEmitter::OnParticleCollision)
      .Operation("Emit", &FluidEmitter::Emit)
      .Operation("StartEmitting", &FluidEmitter::StartEmitting)
      .Operation("StopEmitting", &FluidEmitter::StopEmitting)
      .Operation("SetEmissionMode", &FluidEmitter::SetEmissionMode)
      .Operation("SwitchOffAll", &FluidEmitter::SwitchOffAll);
}

PF_REGISTER_COMPONENT(FluidEmitter) { return FluidEmitter::Description(); }
PF_REGISTER_COMPONENT(FluidParticle) { return pf::Describe<FluidParticle>("FluidParticle"); }

}  // namespace pf
