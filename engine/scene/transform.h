// Transform: position, rotation and scale of a GameObject, local to its parent, with the
// world values derived and cached. Every object has exactly one, as its first component.
// Parenting is how carriers carry things: a child follows its parent's world pose.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/component.h"

namespace pf {

/// A 2D affine matrix: world = (a c; b d) * p + (tx, ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  /// The inverse; a singular matrix (zero scale) inverts to the identity.
  Affine2 Inverse() const;
};

/// The pose of a GameObject. Angles are degrees counter-clockwise; facing is the sign of
/// the horizontal scale. World values are cached and recomputed lazily.
class Transform final : public Component {
 public:
  // --- Local values (relative to the parent) ---
  Vec2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p);
  /// Depth: only orders drawing of otherwise equal sprites; never affects physics.
  float localZ() const { return localZ_; }
  void SetLocalZ(float z);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec2 localScale() const { return localScale_; }
  void SetLocalScale(Vec2 s);

  // --- World values ---
  Vec2 position() const;
  void SetPosition(Vec2 worldPosition);
  float z() const;
  /// World rotation in degrees: the parent's world rotation plus the local one.
  float rotation() const;
  void SetRotation(float worldDegrees);
  /// Product of the local scales up the hierarchy (exact unless a parent is rotated and
  /// non-uniformly scaled, when the true matrix has shear).
  Vec2 lossyScale() const;
  /// The full local-to-world matrix (what the renderer draws with).
  const Affine2& localToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return localToWorld().Inverse().Apply(world); }
  Vec2 TransformDirection(Vec2 local) const { return Rotate(local, rotation()); }
  /// Unit vectors of the local x and y axes in world space (rotation only).
  Vec2 right() const { return Rotate({1, 0}, rotation()); }
  Vec2 up() const { return Rotate({0, 1}, rotation()); }

  /// Changes whenever this transform's world pose may have changed (its own or an
  /// ancestor's change). The physics layer compares it to spot moves made by code.
  std::uint64_t worldStamp() const { return worldStamp_; }

  // --- Hierarchy ---
  Transform* parent() const { return parent_; }
  /// Reparents this transform (null = root). With `worldPositionStays` the world pose is
  /// kept; otherwise the local values are kept. Both must belong to the same world;
  /// a persistent object's children follow it into its scene.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// Index among the parent's children (or among the scene roots).
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// The descendant reached by a name path ("arm/hand"), or null.
  Transform* Find(std::string_view path) const;
  /// The topmost ancestor (itself when it is a root).
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class World;
  void MarkDirty();
  void UpdateWorld() const;

  Vec2 localPosition_;
  float localZ_ = 0;
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable bool dirty_ = true;
  mutable Affine2 world_;
  mutable float worldRotation_ = 0;
  mutable float worldZ_ = 0;
  mutable Vec2 worldScale_{1, 1};
  std::uint64_t worldStamp_ = 0;
};

}  // namespace pf
