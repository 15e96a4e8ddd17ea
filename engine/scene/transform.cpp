/*
 * Keeps local pose values as the source of truth and derives world values from them on demand.
 * Each setter writes a local value and calls MarkDirty, which flags and restamps the whole
 * subtree; the world getters call UpdateWorld, which recomputes only what is flagged. World
 * setters convert through the parent and end in the local ones. SetParent and SetSiblingIndex edit
 * the sibling lists: a parent's children, or the scene's roots for a transform without a parent.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace pf {
namespace {
// One counter serves all transforms and its first value is 1, so a stamp handed out here differs
// from the initial 0 and from earlier ones.
std::uint64_t NextStamp() {
  static std::uint64_t stamp = 0;
  return ++stamp;
}

// Scales, then rotates, then translates. With p (5, 0), 90 degrees and scale (2, 1) the columns
// are about (0, 2) and (-1, 0), so local (1, 0) lands on (5, 2).
Affine2 LocalMatrix(Vec2 p, float degrees, Vec2 s) {
  const double r = static_cast<double>(degrees) * static_cast<double>(kDeg2Rad);
  const float c = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
  return {c * s.x, sn * s.x, -sn * s.y, c * s.y, p.x, p.y};
}

}  // namespace

// The right operand applies first: parent * local takes a point through the child's pose, then the
// parent's.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  const float det = a * d - b * c;
  // Very small scales count as singular too: a uniform 1e-7 gives a determinant near 1e-14 and
  // yields the identity.
  if (std::fabs(det) < 1e-12f) return {};
  const float inv = 1.0f / det;
  const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void Transform::SetLocalPosition(Vec2 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalZ(float z) {
  localZ_ = z;
  MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkDirty();
}
void Transform::SetLocalScale(Vec2 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::MarkDirty() {
  worldStamp_ = NextStamp();
  // A dirty transform's descendants are dirty too, so the walk can stop there, but each
  // still needs a fresh stamp for observers that compare stamps.
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  // Stopping here relies on a clean transform having clean ancestors: MarkDirty flags downwards,
  // and the parent is updated before its child is cleared.
  if (!dirty_) return;
  const Affine2 local = LocalMatrix(localPosition_, localRotation_, localScale_);
  if (parent_) {
    parent_->UpdateWorld();
    world_ = parent_->world_ * local;
    // Angles are summed without wrapping: 270 under 180 reads 450.
    worldRotation_ = parent_->worldRotation_ + localRotation_;
    worldScale_ = Vec2::Scale(parent_->worldScale_, localScale_);
    worldZ_ = parent_->worldZ_ + localZ_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldZ_ = localZ_;
  }
  dirty_ = false;
}

Vec2 Transform::position() const {
  UpdateWorld();
  return {world_.tx, world_.ty};
}
float Transform::z() const {
  UpdateWorld();
  return worldZ_;
}
float Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}
Vec2 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}
const Affine2& Transform::localToWorld() const {
  UpdateWorld();
  return world_;
}

void Transform::SetPosition(Vec2 worldPosition) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A cycle would leave root() looping and MarkDirty recursing without end.
  PF_ASSERT(newParent != this && (newParent == nullptr || !newParent->IsChildOf(*this)),
            "SetParent would make a cycle; a transform cannot be parented under itself");
  GameObject& self = gameObject();
  PF_ASSERT(newParent == nullptr || &newParent->gameObject().world() == &self.world(),
            "SetParent across worlds is not possible");
  // The world pose is read before unlinking, because a dirty transform computes it through the
  // parent it still has.
  const Vec2 worldPos = position();
  const float worldRot = rotation();
  const Vec2 worldScale = lossyScale();
  const float worldZ = z();

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    auto& roots = self.scene().roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &self), roots.end());
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
    // A child lives in its parent's scene, so it may have to move; one that becomes a root stays
    // in its current scene.
    if (&parent_->gameObject().scene() != &self.scene()) self.world().MoveToScene(self, parent_->gameObject().scene());
  } else {
    self.scene().roots_.push_back(&self);
  }

  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = worldRot - parent_->rotation();
      const Vec2 ps = parent_->lossyScale();
      // World scale 6 under a parent scale of 2 becomes 3; an axis the parent flattens to zero
      // gets 0 rather than a division by zero.
      localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
      localZ_ = worldZ - parent_->z();
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
      localZ_ = worldZ;
    }
  }
  // Needed even when local values are kept, since the new parent alone changes the world pose.
  // Active state is refreshed last, once links and pose are settled.
  MarkDirty();
  self.world().RefreshActive(self);
}

Transform* Transform::GetChild(int index) const {
  PF_ASSERT(index >= 0 && index < childCount(), "GetChild index out of range; check childCount()");
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
  }
  const auto& roots = gameObject().scene().roots();
  return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped against the list without the item, so the index is its final place: moving A to 2 in
    // A B C D gives B C A D. Negative values go to the front.
    const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list.size()));
    list.insert(list.begin() + clamped, item);
  };
  if (parent_) move(parent_->children_, this);
  else move(gameObject().scene().roots_, &gameObject());
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty segments are skipped, so "arm//hand" equals "arm/hand", and an empty path returns this
    // transform.
    if (head.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->gameObject().name() == head) {
        // Among children sharing a name the first in sibling order wins, and the search does not
        // come back to try the others.
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace pf
