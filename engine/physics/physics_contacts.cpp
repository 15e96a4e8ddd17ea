// The contact side of the physics world: the pair pool, the Box2D callbacks (counting
// only: the world is locked while they run), the events collected after a step and
// their delivery to behaviours.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/physics_world_state.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"

namespace pf::physics_detail {

// ---------------------------------------------------------------------------------------
// Contact pairs
// ---------------------------------------------------------------------------------------

int ContactPairs::Find(const Collider2D* a, const Collider2D* b) const {
  // Walks the shorter of the two pair lists: with 40 pairs on `a` and 2 on `b`, only b's two are
  // looked at. The order of the arguments does not matter, which OnEndContact relies on.
  const Collider2D* walk = a->pairCount_ <= b->pairCount_ ? a : b;
  const Collider2D* other = walk == a ? b : a;
  for (int i = walk->pairHead_; i >= 0; i = Next(i, walk))
    if (pool_[static_cast<std::size_t>(i)].Other(walk) == other) return i;
  return -1;
}

// Does not look for an existing pair, so callers must call Find first or the two colliders would
// be listed twice. The pool may grow here, which can move it: references to pairs taken before the
// call must not be used after it.
int ContactPairs::Add(Collider2D* a, Collider2D* b) {
  int index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<int>(pool_.size());
    pool_.emplace_back();
  }
  ContactPair& p = pool_[static_cast<std::size_t>(index)];
  p = ContactPair{};
  p.a = a;
  p.b = b;
  p.uid = nextUid_++;
  if (nextUid_ == 0) nextUid_ = 1;
  Collider2D* ends[2] = {a, b};
  // Each pair sits in two linked lists at once, one per collider: next[0]/prev[0] belong to a's
  // list, next[1]/prev[1] to b's. The new pair becomes the head of both.
  for (int side = 0; side < 2; ++side) {
    Collider2D* c = ends[side];
    p.next[side] = c->pairHead_;
    p.prev[side] = -1;
    if (c->pairHead_ >= 0) {
      ContactPair& head = pool_[static_cast<std::size_t>(c->pairHead_)];
      // The same collider can be `a` in one pair and `b` in another, so the side has to be looked
      // up for each neighbour.
      head.prev[head.Side(c)] = index;
    }
    c->pairHead_ = index;
    ++c->pairCount_;
  }
  ++live_;
  return index;
}

// Unlinks the pair from both colliders' lists and keeps the slot for reuse. The pool never
// shrinks, so the indices of other pairs stay good.
void ContactPairs::Remove(int index) {
  ContactPair& p = pool_[static_cast<std::size_t>(index)];
  Collider2D* ends[2] = {p.a, p.b};
  for (int side = 0; side < 2; ++side) {
    Collider2D* c = ends[side];
    const int prev = p.prev[side], next = p.next[side];
    if (prev >= 0) {
      ContactPair& q = pool_[static_cast<std::size_t>(prev)];
      q.next[q.Side(c)] = next;
    } else {
      c->pairHead_ = next;
    }
    if (next >= 0) {
      ContactPair& q = pool_[static_cast<std::size_t>(next)];
      q.prev[q.Side(c)] = prev;
    }
    --c->pairCount_;
  }
  p = ContactPair{};
  free_.push_back(index);
  --live_;
}

// ---------------------------------------------------------------------------------------
// Box2D callbacks (only counting happens here: the world is locked)
// ---------------------------------------------------------------------------------------

void ContactCounter::BeginContact(b2Contact* contact) { state_.OnBeginContact(contact); }
void ContactCounter::EndContact(b2Contact* contact) { state_.OnEndContact(contact); }

// Fixtures without a collider behind them are let through; for the others the world's own rules
// decide.
bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return true;
  return state_.ShouldCollide(*ca, *cb);
}

// Box2D calls these two only for joints and fixtures that die along with a body, not for those
// destroyed by a direct call. They clear the component's pointer before it dangles.
void DestructionWatch::SayGoodbye(b2Joint* joint) {
  if (auto* j = reinterpret_cast<DistanceJoint2D*>(joint->GetUserData().pointer)) WorldState::JointGone(*j);
}

void DestructionWatch::SayGoodbye(b2Fixture* fixture) {
  if (Collider2D* c = ColliderOf(fixture)) WorldState::FixtureGone(*c, fixture);
}

// The flag keeps a pair in the list once, however many of its contacts change before
// CollectEvents. A reference is stored rather than the bare index because the pair may be removed,
// and its slot reused, before the list is read.
void WorldState::MarkDirty(int index) {
  ContactPair& p = pairs[index];
  if (p.dirty) return;
  p.dirty = true;
  dirty.push_back(pairs.RefOf(index));
}

void WorldState::OnBeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  // The collider with the lower serial becomes `a`, whatever order Box2D has the fixtures in. With
  // serials 7 and 3 on fixtures A and B, `flip` is true and `a` is the collider with serial 3.
  const bool flip = ca->serial_ > cb->serial_;
  Collider2D* a = flip ? cb : ca;
  Collider2D* b = flip ? ca : cb;
  int index = pairs.Find(a, b);
  if (index < 0) index = pairs.Add(a, b);
  ContactPair& p = pairs[index];
  // Counts Box2D contacts, not colliders: a body lying across two segments of one edge collider
  // brings this to 2. Only the first contact of an unreported pair fills the snapshot.
  ++p.touching;
  if (p.touching == 1 && !p.reported && !p.manual) {
    // The velocities are still those from before this step's solve.
    CollisionSnapshot& s = p.snapshot;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    s.count = std::min(contact->GetManifold()->pointCount, 2);
    const Vec2 n = FromB2(wm.normal);
    // Box2D's normal points from fixture A to fixture B; after the flip it points from `a` to `b`.
    s.normal = flip ? -n : n;
    for (int i = 0; i < s.count; ++i) {
      s.points[i] = FromB2(wm.points[i]);
      s.separations[i] = wm.separations[i];
    }
    const Vec2 va = FromB2((flip ? fb : fa)->GetBody()->GetLinearVelocity());
    const Vec2 vb = FromB2((flip ? fa : fb)->GetBody()->GetLinearVelocity());
    s.relativeVelocity = vb - va;
  }
  MarkDirty(index);
}

void WorldState::OnEndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  const int index = pairs.Find(ca, cb);
  if (index < 0) return;  // its collider was taken out of the world and its pairs ended
  ContactPair& p = pairs[index];
  // A count of 0 does not end the pair yet. If another contact begins before CollectEvents, the
  // pair is still reported and no event is made.
  if (p.touching > 0) --p.touching;
  MarkDirty(index);
}

// Only queues the end events; the caller decides when to call Deliver. It must run while the
// colliders still have their rigidbody, since that is copied into the event. Pairs that were never
// reported go silently, and references to them left in `dirty` are skipped later.
void WorldState::EndPairsOf(Collider2D& c) {
  while (c.pairHead_ >= 0) {
    const int index = c.pairHead_;
    const ContactPair& p = pairs[index];
    if (p.reported) {
      ContactEvent e;
      e.kind = p.trigger ? ContactEventKind::TriggerEnd : ContactEventKind::CollisionEnd;
      e.a = p.a;
      e.b = p.b;
      e.rigidbodyA = p.a->rigidbody_;
      e.rigidbodyB = p.b->rigidbody_;
      events.push_back(e);
    }
    pairs.Remove(index);
  }
}

namespace {

// Finds the fixtures overlapping one trigger shape, among non-dynamic bodies.
class ManualOverlapQuery final : public b2QueryCallback {
 public:
  ManualOverlapQuery(WorldState& state, Collider2D& trigger, b2Fixture* fixture, int child)
      : state_(state), trigger_(trigger), fixture_(fixture), child_(child) {}

  bool ReportFixture(b2Fixture* other) override {
    Collider2D* c = ColliderOf(other);
    const b2Body* body = other->GetBody();
    // Returning true keeps the query going. Dynamic bodies are left out because Box2D makes
    // contacts itself as soon as one of two bodies is dynamic.
    if (!c || c == &trigger_ || body == fixture_->GetBody() || body->GetType() == b2_dynamicBody) return true;
    if (!state_.ShouldCollide(trigger_, *c)) return true;
    bool overlap = false;
    // The query matches bounding boxes only, so the shapes themselves are tested, child by child,
    // until one overlaps.
    for (int j = 0, n = other->GetShape()->GetChildCount(); j < n && !overlap; ++j)
      overlap = b2TestOverlap(fixture_->GetShape(), child_, other->GetShape(), j, fixture_->GetBody()->GetTransform(),
                              body->GetTransform());
    if (!overlap) return true;
    // Same serial order as in OnBeginContact.
    Collider2D* a = WorldState::SerialOf(trigger_) < WorldState::SerialOf(*c) ? &trigger_ : c;
    Collider2D* b = a == c ? &trigger_ : c;
    int index = state_.pairs.Find(a, b);
    if (index < 0) index = state_.pairs.Add(a, b);
    ContactPair& p = state_.pairs[index];
    if (!p.manual) {
      p.manual = true;
      if (!p.reported && p.touching == 0) p.snapshot = CollisionSnapshot{};
      state_.MarkDirty(index);
    }
    // Several shapes of one trigger can hit the same collider; the pass number lists the pair once
    // per pass.
    if (p.manualPass != state_.manualPass) {
      p.manualPass = state_.manualPass;
      state_.manualScratch.push_back(state_.pairs.RefOf(index));
    }
    return true;
  }

 private:
  WorldState& state_;
  Collider2D& trigger_;
  b2Fixture* fixture_;
  int child_;
};

}  // namespace

// Box2D makes no contacts between two non-dynamic bodies, so a trigger on a static or kinematic
// body is tested here against others of that sort. Each pair found is stamped with the pass
// number; pairs of the previous pass without the new stamp have stopped overlapping.
void WorldState::FindManualOverlaps() {
  ++manualPass;
  if (manualPass == 0) manualPass = 1;
  manualScratch.clear();
  for (Collider2D* t : triggers) {
    b2Body* body = t->body_;
    if (!body || !body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
    for (b2Fixture* f : t->fixtures_)
      for (int child = 0, n = f->GetShape()->GetChildCount(); child < n; ++child) {
        ManualOverlapQuery query(*this, *t, f, child);
        world.QueryAABB(&query, f->GetAABB(child));
      }
  }
  for (const PairRef& ref : manualPairs) {
    if (!pairs.Valid(ref)) continue;
    ContactPair& p = pairs[ref.index];
    if (p.manual && p.manualPass != manualPass) {
      p.manual = false;
      MarkDirty(ref.index);
    }
  }
  // This pass's pairs become the list to compare with next time; the old list is cleared at the
  // start of the next pass.
  std::swap(manualPairs, manualScratch);
}

// Compares the state now with what was last reported, so only the net change makes an event. A
// reported pair going 1, 0, 1 gives none; a new one going 0, 1, 0 is dropped without a word.
void WorldState::CollectEvents() {
  for (const PairRef& ref : dirty) {
    if (!pairs.Valid(ref)) continue;
    ContactPair& p = pairs[ref.index];
    p.dirty = false;
    const bool touching = p.IsTouching();
    if (touching && !p.reported) {
      p.reported = true;
      // Fixed when the pair begins, so its end is reported as the same kind even if a collider's
      // trigger setting changes in between.
      p.trigger = p.a->isTrigger_ || p.b->isTrigger_;
      ContactEvent e;
      e.kind = p.trigger ? ContactEventKind::TriggerBegin : ContactEventKind::CollisionBegin;
      e.a = p.a;
      e.b = p.b;
      e.rigidbodyA = p.a->rigidbody_;
      e.rigidbodyB = p.b->rigidbody_;
      e.snapshot = p.snapshot;
      events.push_back(e);
    } else if (!touching && p.reported) {
      p.reported = false;
      ContactEvent e;
      e.kind = p.trigger ? ContactEventKind::TriggerEnd : ContactEventKind::CollisionEnd;
      e.a = p.a;
      e.b = p.b;
      e.rigidbodyA = p.a->rigidbody_;
      e.rigidbodyB = p.b->rigidbody_;
      events.push_back(e);
    }
    if (!touching) pairs.Remove(ref.index);
  }
  dirty.clear();
}

namespace {

Vec2 VelocityOf(const Rigidbody2D* rb) { return rb ? rb->velocity() : Vec2{}; }

// Calls `hook` on every running behaviour of the collider's object and, when its body is
// on another object, of that object too.
template <typename Hook>
void ForEachReceiver(Collider2D& self, const Rigidbody2D* body, Hook&& hook) {
  GameObject* objects[2] = {&self.gameObject(), body ? &body->gameObject() : nullptr};
  // A collider on the same object as its body must not get the callback twice.
  if (objects[1] == objects[0]) objects[1] = nullptr;
  for (GameObject* o : objects) {
    if (!o || !o->activeInHierarchy() || o->IsPendingDestroy()) continue;
    // By index: a callback may add components to the object.
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(o->components()[i].get());
      if (b && b->isActiveAndEnabled() && !b->IsPendingDestroy()) hook(*b);
    }
  }
}

// Tells one side of the pair, with everything seen from `self`. A null body leaves the collider's
// own object as the only receiver.
void DeliverSide(const ContactEvent& e, Collider2D& self, Collider2D& other, bool selfIsA) {
  Rigidbody2D* selfBody = (selfIsA ? e.rigidbodyA : e.rigidbodyB).Get();
  Rigidbody2D* otherBody = (selfIsA ? e.rigidbodyB : e.rigidbodyA).Get();
  switch (e.kind) {
    case ContactEventKind::TriggerBegin:
      ForEachReceiver(self, selfBody, [&](Behaviour& b) { b.OnTriggerBegin(other); });
      return;
    case ContactEventKind::TriggerEnd:
      ForEachReceiver(self, selfBody, [&](Behaviour& b) { b.OnTriggerEnd(other); });
      return;
    case ContactEventKind::CollisionBegin:
    case ContactEventKind::CollisionEnd: break;
  }
  Collision2D collision;
  collision.collider = &other;
  collision.otherCollider = &self;
  collision.rigidbody = otherBody;
  collision.otherRigidbody = selfBody;
  collision.gameObject = &other.gameObject();
  collision.transform = &other.transform();
  if (e.kind == ContactEventKind::CollisionBegin) {
    const CollisionSnapshot& s = e.snapshot;
    // The snapshot holds b's velocity minus a's. If `a` falls at (0, -5) onto a resting `b`, it
    // holds (0, 5): `a` is given (0, 5) and `b` (0, -5), each time other minus self.
    collision.relativeVelocity = selfIsA ? s.relativeVelocity : -s.relativeVelocity;
    collision.contactCount = s.count;
    for (int i = 0; i < s.count; ++i) {
      // The stored normal runs from `a` to `b`; each side gets it pointing towards itself. For a
      // box `a` on ground `b` it is (0, -1), so the box sees (0, 1).
      collision.contacts[static_cast<std::size_t>(i)] = {s.points[i], selfIsA ? -s.normal : s.normal, s.separations[i]};
    }
    ForEachReceiver(self, selfBody, [&](Behaviour& b) { b.OnCollisionBegin(collision); });
  } else {
    // End events carry no snapshot: the velocities are those at delivery, and no contact points
    // are filled in.
    collision.relativeVelocity = VelocityOf(otherBody) - VelocityOf(selfBody);
    ForEachReceiver(self, selfBody, [&](Behaviour& b) { b.OnCollisionEnd(collision); });
  }
}

}  // namespace

void WorldState::Deliver() {
  if (delivering) return;  // the outer delivery reaches the events added meanwhile
  delivering = true;
  // Callbacks can add events while this runs, so the size is read again on each turn and the event
  // is copied: growth of the vector would leave a reference dangling.
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ContactEvent e = events[i];
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a || !b) continue;
    DeliverSide(e, *a, *b, true);
    // The first side's callbacks may have destroyed either collider, so both are looked up again
    // before the second side is told.
    if ((a = e.a.Get()) == nullptr || (b = e.b.Get()) == nullptr) continue;
    DeliverSide(e, *b, *a, false);
  }
  events.clear();
  delivering = false;
}

// --- Joints and effectors --------------------------------------------------------------

}  // namespace pf::physics_detail
