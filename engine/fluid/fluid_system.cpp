// Sections: groups and particles — the step — grid and neighbours — pressure and
// viscosity — shapes — contacts.
#include "engine/fluid/fluid_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/assert.h"
#include "engine/fluid/fluid_emitter.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"

namespace pf {

namespace {

constexpr float kTouchSlop = 0.15f;  // share of the radius within which a particle still touches

// Gathers rather than scatters: slot k receives the old element order[k], so order {2, 0, 1} turns
// {a, b, c} into {c, a, b}. The swap leaves the old data in the scratch vector, whose contents
// must not be needed afterwards.
template <typename T>
void Permute(std::vector<T>& data, const std::vector<std::uint32_t>& order, std::vector<T>& scratch) {
  scratch.resize(data.size());
  for (std::size_t k = 0; k < order.size(); ++k) scratch[k] = data[order[k]];
  data.swap(scratch);
}

// Puts the smaller id in the high half, so a pair gives the same key whichever particle comes
// first: (7, 3) and (3, 7) both become 3 << 32 | 7.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Groups and particles
// ---------------------------------------------------------------------------------------

FluidSystem::FluidSystem(Engine& engine) : engine_(engine) {}
FluidSystem::~FluidSystem() = default;

FluidSystem* FluidSystem::Find(Engine& engine) { return engine.GetSystem<FluidSystem>(); }

// Creates the system on first use. Callers that must not create one go through Find and handle
// null.
FluidSystem& FluidSystem::Of(Engine& engine) {
  if (FluidSystem* found = Find(engine)) return *found;
  return engine.AddSystem(std::make_unique<FluidSystem>(engine));
}

// Takes the first slot without an emitter before adding a new one. The slot number is the group's
// identity in every particle, so slots are emptied and reused but not erased. Dead particles of a
// former owner may still carry the number until Compact runs, which drops them without touching
// the new owner's count.
int FluidSystem::AddGroup(FluidEmitter& emitter, const FluidGroupSettings& group) {
  std::size_t slot = 0;
  while (slot < groups_.size() && groups_[slot].emitter) ++slot;
  // Particles store their group as 16 bits, so a larger slot number would be cut short in Spawn.
  PF_ASSERT(slot < std::numeric_limits<std::uint16_t>::max(), "FluidSystem: too many emitters at once");
  if (slot == groups_.size()) groups_.emplace_back();
  Group& g = groups_[slot];
  // Resets everything the former owner left, including the live count and the cached rest density
  // that Relax keeps per group.
  g = Group{};
  g.emitter = &emitter;
  g.settings = group;
  // A negative capacity becomes 0, which makes Spawn refuse every particle and keeps the cast to
  // size_t below from wrapping to a huge sum.
  g.settings.capacity = std::max(0, group.capacity);
  // Reserve for every live group, so releases never grow the arrays in a step.
  std::size_t total = 0;
  for (const Group& each : groups_)
    if (each.emitter) total += static_cast<std::size_t>(each.settings.capacity);
  for (auto* v : {&pos_, &prev_, &vel_, &tmpVec_}) v->reserve(total);
  for (auto* v : {&life_, &tmpFloat_}) v->reserve(total);
  // One extra element because neighbourStart_ holds n + 1 offsets, the last one closing the final
  // particle's range.
  for (auto* v : {&uid_, &order_, &tmpU32_, &fill_, &neighbourStart_}) v->reserve(total + 1);
  for (auto* v : {&cellX_, &cellY_, &tmpI32_}) v->reserve(total);
  group_.reserve(total);
  tmpU16_.reserve(total);
  alive_.reserve(total);
  tmpU8_.reserve(total);
  return static_cast<int>(slot);
}

// The particles go first, while the slot still has its emitter. They stay in the arrays as dead
// entries until the next Compact, so indices held by others do not shift.
void FluidSystem::RemoveGroup(int group) {
  if (group < 0 || group >= static_cast<int>(groups_.size())) return;
  SwitchOffGroup(group);
  groups_[static_cast<std::size_t>(group)].emitter = nullptr;
}

// The group must be a slot returned by AddGroup, as it is not range checked. Returns false for a
// slot without an emitter, a full group or a position that is not finite. Otherwise one entry is
// appended to each parallel array, and these must stay equal in length because Compact and
// BuildGrid move them together.
bool FluidSystem::Spawn(int group, Vec2 position, Vec2 velocity, float life) {
  Group& g = groups_[static_cast<std::size_t>(group)];
  if (!g.emitter || g.alive >= g.settings.capacity) return false;
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return false;
  ++g.alive;
  pos_.push_back(position);
  prev_.push_back(position);
  vel_.push_back(velocity);
  life_.push_back(life);
  uid_.push_back(nextUid_++);
  // When the id counter wraps to 0 it moves on to 1, so a wrap does not hand out 0.
  if (nextUid_ == 0) nextUid_ = 1;
  group_.push_back(static_cast<std::uint16_t>(group));
  alive_.push_back(1);
  // Placeholder cells that keep the arrays level; BuildGrid computes the real ones before any
  // lookup reads them.
  cellX_.push_back(0);
  cellY_.push_back(0);
  return true;
}

// NaN is refused because it would fail the expiry test in Compact for good. Infinity is accepted
// and means no expiry, while zero or less ends the particle at the next step.
void FluidSystem::SetLifeTime(int i, float seconds) {
  if (std::isnan(seconds) || i < 0 || i >= particleCount()) return;
  life_[static_cast<std::size_t>(i)] = seconds;
}

// Marks the particle dead and frees its place in the group's capacity at once, but leaves the
// entry for Compact to remove. Indices therefore stay valid while Deliver runs callbacks. The
// alive test makes a second call harmless to the count.
void FluidSystem::SwitchOff(int i) {
  if (i < 0 || i >= particleCount() || !alive_[static_cast<std::size_t>(i)]) return;
  alive_[static_cast<std::size_t>(i)] = 0;
  --groups_[group_[static_cast<std::size_t>(i)]].alive;
}

void FluidSystem::SwitchOffGroup(int group) {
  for (int i = 0; i < particleCount(); ++i)
    if (group_[static_cast<std::size_t>(i)] == group) SwitchOff(i);
}

// The velocity is left alone, and prev_ moves along so the jump does not look like motion between
// the two positions.
void FluidSystem::SetPosition(int i, Vec2 position) {
  if (i < 0 || i >= particleCount() || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
  pos_[static_cast<std::size_t>(i)] = position;
  prev_[static_cast<std::size_t>(i)] = position;
}

// ---------------------------------------------------------------------------------------
// The step
// ---------------------------------------------------------------------------------------

void FluidSystem::FixedStep(float fixedDeltaTime) {
  // Written as a negation so that NaN is turned away along with zero and negative steps; the
  // substep length is later a divisor.
  if (!(fixedDeltaTime > 0.0f)) return;
  // Has to come first: the stages below treat every array entry as a live particle and do not test
  // alive_ themselves.
  Compact(fixedDeltaTime);
  contacts_.clear();
  if (pos_.empty()) {
    // With no particles nothing is touching, so the next contact of any kind counts as new.
    touching_.clear();
    return;
  }
  float maxRadius = 0;
  for (Group& g : groups_) {
    if (!g.emitter) continue;
    maxRadius = std::max(maxRadius, g.settings.radius);
    // Read again each step, so a layer changed on the emitter's object takes effect in the tables
    // built below.
    g.layer = g.emitter->gameObject().layer();
  }
  PhysicsWorld* physics = PhysicsWorld::Find(engine_);
  const std::size_t groupCount = groups_.size();
  // A square table indexed a * groupCount + b. The diagonal matters too: a group whose layer does
  // not collide with itself gets no pairs, hence no pressure or viscosity among its own particles.
  // Without a physics world all live groups interact.
  groupPairs_.assign(groupCount * groupCount, 0);
  for (std::size_t a = 0; a < groupCount; ++a)
    for (std::size_t b = 0; b < groupCount; ++b)
      if (groups_[a].emitter && groups_[b].emitter)
        groupPairs_[a * groupCount + b] =
            physics ? physics->settings().LayersCollide(groups_[a].layer, groups_[b].layer) : 1;

  // One interaction distance for the whole grid, taken from the largest radius, so no smaller
  // group's reach exceeds a cell.
  const float h = maxRadius * settings.interactionScale;
  const int substeps = std::max(1, settings.substeps);
  const float dt = fixedDeltaTime / static_cast<float>(substeps);
  const Vec2 gravity = physics ? physics->gravity() : Vec2{0, -9.81f};

  // The shapes near the fluid, once per step: bodies do not move between substeps.
  Vec2 lo = pos_[0], hi = pos_[0];
  for (const Vec2 p : pos_) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const float reach = h + 1.0f;  // particles move at most this far in one step
  obstacles_.clear();
  if (physics) physics->CollectFluidObstacles(lo - Vec2{reach, reach}, hi + Vec2{reach, reach}, obstacles_);
  // One row per obstacle, one column per group. Without a physics world obstacles_ is empty, so
  // the loop body that uses the physics pointer does not run.
  obstacleGroups_.assign(obstacles_.size() * groupCount, 0);
  for (std::size_t o = 0; o < obstacles_.size(); ++o)
    for (std::size_t g = 0; g < groupCount; ++g)
      if (groups_[g].emitter)
        obstacleGroups_[o * groupCount + g] =
            physics->settings().LayersCollide(groups_[g].layer, obstacles_[o].layer) ? 1 : 0;

  // The order inside a substep is fixed by shared data. BuildGrid reorders the particles, so pairs
  // and bucket ranges hold just until its next call, and Relax leaves the positions from before
  // pressure in tmpVec_, which the velocity update reads.
  for (int s = 0; s < substeps; ++s) {
    // Contacts store particle indices, and the next substep's sort would make them stale, so they
    // are recorded in the final substep alone.
    const bool last = s == substeps - 1;
    for (std::size_t i = 0; i < pos_.size(); ++i) {
      vel_[i] += gravity * (groups_[group_[i]].settings.gravityScale * dt);
      prev_[i] = pos_[i];
      pos_[i] += vel_[i] * dt;
    }
    BuildGrid(h);
    FindPairs(h);
    Relax(h);
    // Velocity from the motion, taking only part of what pressure moved: the rest of
    // that move is a correction, and fed back in full it sets a deep pool ringing.
    const float inverse = 1.0f / dt;
    // Example: a particle goes from 0 to a predicted 0.10 and pressure takes it on to 0.12. With a
    // share of 0.5 and dt of 0.01 its velocity is (0.10 + 0.01) / 0.01 = 11, where the full move
    // would give 12.
    const float share = std::clamp(settings.pressureVelocityShare, 0.0f, 1.0f);
    for (std::size_t i = 0; i < pos_.size(); ++i)
      vel_[i] = ((tmpVec_[i] - prev_[i]) + (pos_[i] - tmpVec_[i]) * share) * inverse;
    Viscosity(dt);
    Collide(last);
  }
  // Uses the last substep's pairs, whose indices still match because nothing has reordered the
  // particles since.
  RecordParticleContacts();
  Deliver();
}

// Ages the particles and closes the gaps left by dead ones, keeping their order. The write index
// does not pass the read index, so copying in place loses no unread entry.
void FluidSystem::Compact(float dt) {
  const float limit = settings.worldLimit;
  std::size_t out = 0;
  for (std::size_t i = 0; i < pos_.size(); ++i) {
    if (alive_[i]) {
      life_[i] -= dt;
      // Tested per axis, so the limit is a square around the world origin, not a circle.
      const bool away = std::abs(pos_[i].x) > limit || std::abs(pos_[i].y) > limit;
      // Goes through SwitchOff so the group's live count drops as well. Particles switched off
      // earlier were already counted out and are just skipped below.
      if (life_[i] <= 0.0f || away) SwitchOff(static_cast<int>(i));
    }
    if (!alive_[i]) continue;
    if (out != i) {
      pos_[out] = pos_[i];
      prev_[out] = prev_[i];
      vel_[out] = vel_[i];
      life_[out] = life_[i];
      uid_[out] = uid_[i];
      group_[out] = group_[i];
      alive_[out] = 1;
      cellX_[out] = cellX_[i];
      cellY_[out] = cellY_[i];
    }
    ++out;
  }
  for (auto* v : {&pos_, &prev_, &vel_}) v->resize(out);
  life_.resize(out);
  uid_.resize(out);
  group_.resize(out);
  alive_.resize(out);
  cellX_.resize(out);
  cellY_.resize(out);
}

// ---------------------------------------------------------------------------------------
// Grid and neighbours
// ---------------------------------------------------------------------------------------

int FluidSystem::CellHash(int cx, int cy) const {
  // Unsigned arithmetic makes overflow wrap in a defined way and gives negative cell coordinates a
  // usable value.
  const auto hx = static_cast<std::uint32_t>(cx) * 73856093u;
  const auto hy = static_cast<std::uint32_t>(cy) * 19349663u;
  // The mask works as a modulo because the bucket count is a power of two. Different cells can
  // land in one bucket, so lookups must also compare cellX_ and cellY_.
  return static_cast<int>((hx ^ hy) & static_cast<std::uint32_t>(bucketMask_));
}

void FluidSystem::BuildGrid(float cellSize) {
  cellSize_ = cellSize;
  const std::size_t n = pos_.size();
  // Starts at 64 and doubles until there are at least two buckets per particle: 100 particles need
  // 200, which gives 256.
  std::size_t buckets = 64;
  while (buckets < 2 * n) buckets *= 2;
  bucketMask_ = static_cast<int>(buckets - 1);
  bucketStart_.assign(buckets + 1, 0);
  const float inverse = 1.0f / cellSize;
  tmpU32_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Floor, not a plain cast: -0.3 must fall in cell -1, whereas truncation would merge the cells
    // on both sides of zero.
    cellX_[i] = static_cast<std::int32_t>(std::floor(pos_[i].x * inverse));
    cellY_[i] = static_cast<std::int32_t>(std::floor(pos_[i].y * inverse));
    const auto b = static_cast<std::uint32_t>(CellHash(cellX_[i], cellY_[i]));
    tmpU32_[i] = b;
    ++bucketStart_[b + 1];
  }
  // Counts were stored one place up, so the running sum turns them into start offsets. Counts 2,
  // 0, 3 become 0, 2, 2, 5, and bucket b spans from entry b up to entry b + 1.
  for (std::size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  // A stable counting sort: particles of one cell sit together, in their old order.
  order_.resize(n);
  {
    std::vector<std::uint32_t>& fill = fill_;
    // A separate set of write cursors, because bucketStart_ must survive unchanged for the lookups
    // in FindPairs and Collide.
    fill.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) order_[fill[tmpU32_[i]]++] = static_cast<std::uint32_t>(i);
  }
  // All parallel arrays take the same order, so that bucket offsets index the particles directly.
  // An index taken before this point no longer names the same particle.
  Permute(pos_, order_, tmpVec_);
  Permute(prev_, order_, tmpVec_);
  Permute(vel_, order_, tmpVec_);
  Permute(life_, order_, tmpFloat_);
  // Overwrites the bucket numbers held in tmpU32_, so it has to follow the counting sort that
  // reads them.
  Permute(uid_, order_, tmpU32_);
  Permute(group_, order_, tmpU16_);
  Permute(alive_, order_, tmpU8_);
  Permute(cellX_, order_, tmpI32_);
  Permute(cellY_, order_, tmpI32_);
}

// Cells are h wide, so whatever lies within h of a particle is in its own cell or one of the eight
// around it.
void FluidSystem::FindPairs(float h) {
  pairs_.clear();
  const float h2 = h * h;
  const float inverseH = 1.0f / h;
  const std::size_t groupCount = groups_.size();
  const auto n = static_cast<std::uint32_t>(pos_.size());
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::int32_t cx = cellX_[i], cy = cellY_[i];
    const Vec2 pi = pos_[i];
    const std::size_t gi = group_[i] * groupCount;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const std::int32_t nx = cx + dx, ny = cy + dy;
        const auto b = static_cast<std::size_t>(CellHash(nx, ny));
        for (std::uint32_t j = bucketStart_[b], end = bucketStart_[b + 1]; j < end; ++j) {
          // Each pair once; other cells that share the bucket are not neighbours.
          if (j <= i || cellX_[j] != nx || cellY_[j] != ny) continue;
          const Vec2 d = pos_[j] - pi;
          const float r2 = d.LengthSquared();
          if (r2 >= h2 || !groupPairs_[gi + group_[j]]) continue;
          // The stored closeness runs from 1 at the same spot towards 0 at distance h: with h =
          // 0.4, a distance of 0.1 gives 0.75. RecordParticleContacts turns it back into a
          // distance.
          pairs_.push_back({i, j, 1.0f - std::sqrt(r2) * inverseH});
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// Pressure and viscosity
// ---------------------------------------------------------------------------------------

float FluidSystem::RestDensity(float h, float spacing) const {
  // The density a particle sees inside a resting hexagonal packing of this spacing.
  float sum = 0;
  // The row height of a hexagonal packing is the spacing times half the square root of 3.
  const float rowStep = spacing * 0.8660254f;
  const int reach = static_cast<int>(std::ceil(h / rowStep)) + 1;
  for (int row = -reach; row <= reach; ++row) {
    const float y = static_cast<float>(row) * rowStep;
    // Odd rows sit half a step aside. For negative odd rows the remainder is -1, which is also not
    // 0, so they shift too.
    const float shift = (row % 2 == 0) ? 0.0f : spacing * 0.5f;
    for (int col = -reach - 1; col <= reach + 1; ++col) {
      const float x = static_cast<float>(col) * spacing + shift;
      const float r = std::sqrt(x * x + y * y);
      // Leaves out the particle itself and anything out of reach. The sum uses the same squared
      // falloff as Relax, which makes the two densities comparable. With spacing 1 and h 1.5, six
      // neighbours at distance 1 add 1/9 each, about 0.67 in all.
      if (r <= 1e-6f || r >= h) continue;
      const float q = 1.0f - r / h;
      sum += q * q;
    }
  }
  return sum;
}

void FluidSystem::Relax(float h) {
  const std::size_t n = pos_.size();
  // Each group sees its neighbours within its own reach and rests at its own packing:
  // small drops sit closer than big ones. The grid's cells fit the largest reach.
  for (Group& g : groups_) {
    // The packing sum is costly, so it is kept and redone when the group's radius differs from the
    // one it was made for.
    if (!g.emitter || g.restRadius == g.settings.radius) continue;
    g.reach = settings.interactionScale * g.settings.radius;
    // A spacing of one diameter means resting particles just touch. The lower bound keeps the
    // divisions by rest density below finite when no neighbour is in reach.
    g.restDensity = std::max(RestDensity(g.reach, g.settings.radius * 2.0f), 1e-6f);
    g.restRadius = g.settings.radius;
  }
  // Both ends of every pair, grouped by particle.
  neighbourStart_.assign(n + 1, 0);
  for (const Pair& p : pairs_) {
    ++neighbourStart_[p.i + 1];
    ++neighbourStart_[p.j + 1];
  }
  for (std::size_t i = 0; i < n; ++i) neighbourStart_[i + 1] += neighbourStart_[i];
  neighbours_.resize(pairs_.size() * 2);
  // Write cursors again, so neighbourStart_ keeps the true start of each particle's range.
  fill_.assign(neighbourStart_.begin(), neighbourStart_.end() - 1);
  for (const Pair& p : pairs_) {
    neighbours_[fill_[p.i]++] = p.j;
    neighbours_[fill_[p.j]++] = p.i;
  }
  // Double density relaxation, one particle after the other: each sees the moves its
  // neighbours already made, which is what lets a deep pool settle instead of ringing.
  // Stiffness is a share of the neighbour radius moved per unit of relative excess
  // density, independent of the step length.
  (void)h;
  // The positions before pressure, needed by the shift limit below and by FixedStep for the
  // velocity, so tmpVec_ must not serve as scratch in between.
  tmpVec_.assign(pos_.begin(), pos_.end());
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t first = neighbourStart_[i], last = neighbourStart_[i + 1];
    if (first == last) continue;
    const Vec2 pi = pos_[i];
    const Group& own = groups_[group_[i]];
    const float rest = own.restDensity;
    const float reach = own.reach;
    const float h2 = reach * reach;
    const float inverseH = 1.0f / reach;
    // At twice the rest density the pressure comes to exactly stiffness * reach, whatever the
    // packing.
    const float k = settings.stiffness * reach / rest;
    const float kNear = settings.nearStiffness * reach / rest;
    float density = 0, nearDensity = 0;
    for (std::uint32_t m = first; m < last; ++m) {
      // Distances are measured afresh instead of taken from the pair list, since neighbours may
      // have been moved earlier in this loop.
      const float r2 = (pos_[neighbours_[m]] - pi).LengthSquared();
      if (r2 >= h2) continue;
      const float q = 1.0f - std::sqrt(r2) * inverseH;
      density += q * q;
      nearDensity += q * q * q;
    }
    // Thin fluid (a stream, a spray) pulls itself together only gently: a full pull
    // makes a falling stream snap into drops flung sideways.
    const float pressure = k * std::max(density - rest, -settings.maxTension * rest);
    // This term ignores the rest density, so it still pushes close neighbours apart when the
    // pressure above is negative and pulls.
    const float nearPressure = kNear * nearDensity;
    Vec2 moved;
    for (std::uint32_t m = first; m < last; ++m) {
      const std::uint32_t j = neighbours_[m];
      const Vec2 d = pos_[j] - pi;
      const float r2 = d.LengthSquared();
      if (r2 >= h2) continue;
      const float r = std::sqrt(r2);
      const float q = 1.0f - r * inverseH;
      // Particles at the same spot have no direction between them, so they are parted vertically.
      const Vec2 unit = r > 1e-6f ? d / r : Vec2{0.0f, 1.0f};
      // Each side takes half and the two moves are opposite, so the middle of the pair stays put.
      const float push = 0.5f * (pressure * q + nearPressure * q * q);
      pos_[j] += unit * push;
      moved -= unit * push;
    }
    pos_[i] = pi + moved;
  }
  // A bound on how far pressure moves a particle in one substep keeps a deep, squeezed
  // pool from overshooting and from pressing drops through a wall.
  for (std::size_t i = 0; i < n; ++i) {
    // The bound is a share of the particle's diameter. With maxShift 0.5 and radius 0.1 it is 0.1,
    // so a shift of 0.3 is cut to a third in the same direction.
    const float limit = settings.maxShift * 2.0f * groups_[group_[i]].settings.radius;
    const Vec2 d = pos_[i] - tmpVec_[i];
    const float len2 = d.LengthSquared();
    if (len2 > limit * limit) pos_[i] = tmpVec_[i] + d * (limit / std::sqrt(len2));
  }
}

void FluidSystem::Viscosity(float dt) {
  const float sigma = settings.viscosity;
  const float beta = settings.viscosityQuadratic;
  if (sigma <= 0.0f && beta <= 0.0f) return;
  const float h = cellSize_;
  for (const Pair& p : pairs_) {
    const Vec2 d = pos_[p.j] - pos_[p.i];
    const float r = d.Length();
    if (r <= 1e-6f) continue;
    const Vec2 unit = d / r;
    // The speed at which the two close in on each other. Pairs that are parting or sliding past
    // are left alone by the test below.
    const float u = Vec2::Dot(vel_[p.i] - vel_[p.j], unit);
    if (u <= 0.0f) continue;
    // The cap of u / 2 keeps a large viscosity or step from reversing the motion. Each particle
    // takes half the impulse, so a pair closing at 2 still closes at 1 or more after its turn.
    const float impulse = std::min(u * 0.5f, dt * p.q * (sigma * u + beta * u * u) / std::max(h, 1e-6f) * h);
    vel_[p.i] -= unit * (impulse * 0.5f);
    vel_[p.j] += unit * (impulse * 0.5f);
  }
}

// ---------------------------------------------------------------------------------------
// Shapes
// ---------------------------------------------------------------------------------------

namespace {

// Distance from `p` to the shape's surface (negative inside) and the outward normal there.
bool SurfaceDistance(const FluidObstacle& o, Vec2 p, Vec2 from, float& distance, Vec2& normal) {
  switch (o.kind) {
    case FluidObstacle::Kind::Circle: {
      const Vec2 d = p - o.points[0];
      const float len = d.Length();
      // At the very centre no direction is better than another, so up is used to keep the normal
      // at unit length.
      normal = len > 1e-6f ? d / len : Vec2{0.0f, 1.0f};
      distance = len - o.radius;
      return true;
    }
    case FluidObstacle::Kind::Segment: {
      const Vec2 a = o.points[0], b = o.points[1];
      const Vec2 ab = b - a;
      const float len2 = ab.LengthSquared();
      // The clamp makes the ends round, as the nearest point stays on the segment. A segment of
      // zero length uses its first point.
      const float t = len2 > 0.0f ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
      const Vec2 d = p - (a + ab * t);
      const float len = d.Length();
      normal = len > 1e-6f ? d / len : Vec2{-ab.y, ab.x}.Normalized();
      distance = len - o.radius;
      return true;
    }
    case FluidObstacle::Kind::Polygon: {
      int best = 0;
      float separation = -std::numeric_limits<float>::infinity();
      for (int k = 0; k < o.count; ++k) {
        // Face k starts at point k and has normal k. The largest signed distance decides: above
        // zero the point is outside, otherwise it is the face nearest to an inside point.
        const float s = Vec2::Dot(o.normals[static_cast<std::size_t>(k)], p - o.points[static_cast<std::size_t>(k)]);
        if (s > separation) {
          separation = s;
          best = k;
        }
      }
      if (separation <= 0.0f) {
        // Inside: leave through the face it came in by, not the nearest one, so a drop
        // pressed deep into a thin floor does not come out underneath.
        float entry = -std::numeric_limits<float>::infinity();
        int face = best;
        for (int k = 0; k < o.count; ++k) {
          const float s =
              Vec2::Dot(o.normals[static_cast<std::size_t>(k)], from - o.points[static_cast<std::size_t>(k)]);
          if (s > entry) {
            entry = s;
            face = k;
          }
        }
        // If the earlier position was inside as well, there is no entry face and the nearest one
        // stands. Example: a slab from y = -0.2 to 0 and a drop going from 0.05 to -0.15. The
        // bottom is nearer, but the drop was above the top face, so the distance is -0.15 with the
        // normal up.
        if (entry > 0.0f) {
          best = face;
          separation =
              Vec2::Dot(o.normals[static_cast<std::size_t>(best)], p - o.points[static_cast<std::size_t>(best)]);
        }
        normal = o.normals[static_cast<std::size_t>(best)];
        distance = separation - o.radius;
        return true;
      }
      // Outside: the nearest point is on the best face or one of its corners.
      const Vec2 a = o.points[static_cast<std::size_t>(best)];
      const Vec2 b = o.points[static_cast<std::size_t>((best + 1) % o.count)];
      const Vec2 ab = b - a;
      const float t = std::clamp(Vec2::Dot(p - a, ab) / std::max(ab.LengthSquared(), 1e-12f), 0.0f, 1.0f);
      const Vec2 d = p - (a + ab * t);
      const float len = d.Length();
      normal = len > 1e-6f ? d / len : o.normals[static_cast<std::size_t>(best)];
      distance = len - o.radius;
      return true;
    }
  }
  // Reached for a kind without a case above; CollideOne then treats the shape as not touching and
  // ignores the outputs.
  return false;
}

}  // namespace

void FluidSystem::Collide(bool record) {
  const std::size_t groupCount = groups_.size();
  const float inverse = 1.0f / cellSize_;
  for (std::size_t oi = 0; oi < obstacles_.size(); ++oi) {
    const FluidObstacle& o = obstacles_[oi];
    bool any = false;
    // An obstacle that no group's layer collides with is dropped before any cell is walked.
    for (std::size_t g = 0; g < groupCount; ++g) any = any || obstacleGroups_[oi * groupCount + g];
    if (!any) continue;
    float margin = 0;
    for (const Group& g : groups_)
      if (g.emitter) margin = std::max(margin, g.settings.radius * (1.0f + kTouchSlop) + o.radius);
    const int x0 = static_cast<int>(std::floor((o.min.x - margin) * inverse));
    const int x1 = static_cast<int>(std::floor((o.max.x + margin) * inverse));
    const int y0 = static_cast<int>(std::floor((o.min.y - margin) * inverse));
    const int y1 = static_cast<int>(std::floor((o.max.y + margin) * inverse));
    // Counted in double because a very wide shape could overflow an int product.
    const double cells = (static_cast<double>(x1) - x0 + 1) * (static_cast<double>(y1) - y0 + 1);
    if (cells > static_cast<double>(pos_.size())) {
      // A shape wider than the fluid: walking the particles is cheaper than the cells.
      for (std::size_t i = 0; i < pos_.size(); ++i)
        if (cellX_[i] >= x0 && cellX_[i] <= x1 && cellY_[i] >= y0 && cellY_[i] <= y1)
          CollideOne(o, static_cast<int>(oi), static_cast<int>(i), record);
      continue;
    }
    for (int cy = y0; cy <= y1; ++cy)
      for (int cx = x0; cx <= x1; ++cx) {
        const auto b = static_cast<std::size_t>(CellHash(cx, cy));
        for (std::uint32_t i = bucketStart_[b], end = bucketStart_[b + 1]; i < end; ++i)
          if (cellX_[i] == cx && cellY_[i] == cy) CollideOne(o, static_cast<int>(oi), static_cast<int>(i), record);
      }
  }
}

// Handles one particle against one shape: record the contact if asked, push the particle out, then
// take away its inward speed and pass the lost momentum to the body.
void FluidSystem::CollideOne(const FluidObstacle& o, int obstacleIndex, int index, bool record) {
  const auto i = static_cast<std::size_t>(index);
  const std::size_t groupCount = groups_.size();
  if (!obstacleGroups_[static_cast<std::size_t>(obstacleIndex) * groupCount + group_[i]]) return;
  const Group& g = groups_[group_[i]];
  const float r = g.settings.radius;
  float distance = 0;
  Vec2 normal;
  if (!SurfaceDistance(o, pos_[i], prev_[i], distance, normal) || distance >= r * (1.0f + kTouchSlop)) return;
  if (record) {
    const Vec2 at = pos_[i] - normal * (distance + o.radius);
    // The key joins the particle's lasting id to the shape's serial, as array indices change
    // between steps. The separation is taken before the push, so an overlap shows as a negative
    // value.
    contacts_.push_back(
        {(static_cast<std::uint64_t>(uid_[i]) << 32) | o.serial, index, obstacleIndex, at, normal, distance - r});
  }
  // Triggers, and particles that are merely within the slack, are reported but not moved.
  if (o.trigger || distance >= r) return;
  pos_[i] += normal * (r - distance);
  const Vec2 bodyVelocity = o.VelocityAt(pos_[i]);
  const Vec2 relative = vel_[i] - bodyVelocity;
  const float vn = Vec2::Dot(relative, normal);
  // A particle already moving away from the surface keeps its velocity and has just its position
  // corrected.
  if (vn >= 0.0f) return;
  Vec2 tangent = relative - normal * vn;
  const float vt = tangent.Length();
  // Friction removes sliding speed in proportion to the inward speed, down to a stop at most. With
  // friction 0.5 and an inward speed of 2, a slide of 3 drops to 2 and a slide of 0.8 ends.
  const float drop = std::min(vt, o.friction * -vn);
  if (vt > 1e-6f) tangent *= (vt - drop) / vt;
  const Vec2 next = bodyVelocity + tangent;
  if (o.dynamic && o.rigidbody && !g.settings.unpushedLayers.Contains(o.layer)) {
    // The impulse is the momentum the particle loses, so it must be computed before vel_ is
    // overwritten below.
    o.rigidbody->AddForceAtPosition((vel_[i] - next) * g.settings.mass, pos_[i], ForceMode2D::Impulse);
  }
  vel_[i] = next;
}

// ---------------------------------------------------------------------------------------
// Contacts
// ---------------------------------------------------------------------------------------

void FluidSystem::RecordParticleContacts() {
  // Particles of different groups touch when their circles do; each such pair is one
  // contact for both emitters.
  const std::size_t groupCount = groups_.size();
  // The same distance FindPairs scaled its closeness by, which is what makes the conversion back
  // valid.
  const float h = cellSize_;
  for (const Pair& p : pairs_) {
    const std::uint16_t ga = group_[p.i], gb = group_[p.j];
    if (ga == gb || !groupPairs_[ga * groupCount + gb]) continue;
    const float reach = (groups_[ga].settings.radius + groups_[gb].settings.radius) * (1.0f + kTouchSlop);
    // Radii of 0.1 and 0.15 touch below 0.2875, the sum plus 15 percent.
    if ((1.0f - p.q) * h >= reach) continue;
    // The top bit marks a particle pair, and Deliver tests it to tell what the other index refers
    // to.
    contacts_.push_back({PairKey(uid_[p.i], uid_[p.j]) | (1ull << 63),
                         static_cast<int>(p.i),
                         static_cast<int>(p.j),
                         (pos_[p.i] + pos_[p.j]) * 0.5f,
                         {},
                         0.0f});
  }
}

// Works in two passes: new contacts are first copied into deliveries_, then the callbacks run. A
// callback can thus switch particles off without disturbing the comparison with the last step.
void FluidSystem::Deliver() {
  // A contact begins when its key was not among the last step's; keys are compared as a
  // set, and delivery keeps the order the contacts were found in.
  touchingNext_.clear();
  deliveries_.clear();
  for (const Contact& c : contacts_) {
    touchingNext_.push_back(c.key);
    // The search relies on touching_ being sorted, which the end of this pass ensures for the next
    // step.
    if (std::binary_search(touching_.begin(), touching_.end(), c.key)) continue;
    Delivery d;
    d.particle = c.particle;
    if (c.key >> 63) {
      d.otherParticle = c.other;
      d.trigger = false;
    } else {
      const FluidObstacle& o = obstacles_[static_cast<std::size_t>(c.other)];
      d.otherParticle = -1;
      d.collider = Ref<Collider2D>(o.collider);
      d.trigger = o.trigger;
      d.point = c.point;
      d.normal = c.normal;
      d.separation = c.separation;
      // The velocity has already been through Collide, so for a solid hit this is the speed after
      // the response, not the impact speed.
      d.relativeVelocity = vel_[static_cast<std::size_t>(c.particle)] - o.VelocityAt(c.point);
    }
    deliveries_.push_back(d);
  }
  std::sort(touchingNext_.begin(), touchingNext_.end());
  touchingNext_.erase(std::unique(touchingNext_.begin(), touchingNext_.end()), touchingNext_.end());
  // Takes over the full set before any callback, so a contact whose delivery is skipped below
  // still counts as touching in the next step.
  touching_.swap(touchingNext_);

  for (const Delivery& d : deliveries_) {
    // Checked again here because an earlier callback in this loop may have switched the particle
    // off. Its index is still good, as removal waits for Compact.
    if (!alive(d.particle)) continue;
    FluidEmitter* emitter = groups_[group_[static_cast<std::size_t>(d.particle)]].emitter;
    if (!emitter) continue;
    if (d.otherParticle >= 0) {
      if (!alive(d.otherParticle)) continue;  // switched off by an earlier contact of this step
      FluidEmitter* other = groups_[group_[static_cast<std::size_t>(d.otherParticle)]].emitter;
      if (!other) continue;
      emitter->DeliverParticleContact(d.particle, *other, d.otherParticle);
      continue;
    }
    // The collider may have gone or been disabled since the contact was found, so it is looked up
    // at the moment of delivery.
    Collider2D* collider = d.collider.Get();
    if (!collider || !collider->isActiveAndEnabled()) continue;
    emitter->DeliverShapeContact(d.particle, *collider, d.trigger, d.point, d.normal, d.separation, d.relativeVelocity);
  }
}

}  // namespace pf
