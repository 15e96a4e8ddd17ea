// AnchorsPosition: pins world objects (a level's corner decorations, off-screen walls) to
// points of the camera's view, such as its top-left corner or the middle of its bottom
// edge, so they stay at the screen's edges whatever the phone's shape. Once before the
// first frame each entry goes to its anchor point plus its offset.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace pf {
class Camera;
}

namespace pinfall {

/// A point of the camera's view.
enum class AnchorsType : std::int32_t {
  Top_Left = 0,
  Top_Right = 1,
  Bottom_Left = 2,
  Bottom_Right = 3,
  Center_Left = 4,
  Center_Right = 5,
  Center_Top = 6,
  Center_Bot = 7,
};

/// A 3D offset; z is the object's absolute depth.
struct Vector3 {
  float x = 0, y = 0, z = 0;
};

/// One object to place.
struct AnchorsObject {
  AnchorsType anchorsType = AnchorsType::Top_Left;
  /// The object placed; may be null (skipped).
  pf::Ref<pf::Transform> transform;
  /// Offset from the anchor point (x, y) and the depth (z).
  Vector3 originPosition;
};

/// Places its entries at anchor points of a camera's view.
class AnchorsPosition final : public pf::Behaviour {
 public:
  /// The camera whose view is used; the main camera when unset.
  pf::Ref<pf::Camera> cameraOrigin;
  std::vector<AnchorsObject> anchorsObjects;

  /// The anchor point of `type` for a view of half-height `size`, aspect `aspect`
  /// (width / height) centred on `center`; false for a type outside 0 to 7.
  static bool AnchorPoint(AnchorsType type, float size, float aspect, pf::Vec2 center, pf::Vec2& out);

  /// Moves every entry to its anchor point plus its offset.
  void ApplyPositions();
  /// Designer tool: stores each entry's current place relative to its anchor as its offset.
  void GetOriginPositionFollowAnchors();

  void OnStart() override;

 private:
  pf::Camera* ViewCamera() const;
};

}  // namespace pinfall
