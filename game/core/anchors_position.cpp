/*
 * Turns a camera's half-height, aspect and centre into points on the edge of its view and places
 * listed transforms relative to them. ApplyPositions adds each entry's stored offset to its point;
 * GetOriginPositionFollowAnchors goes the other way and reads the offset off the object's present
 * place. Both share ViewCamera and AnchorPoint, so a captured offset leads back to the same place
 * while the view is unchanged.
 */
#include "game/core/anchors_position.h"

#include "engine/data/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace pinfall {

// The half-width is size * aspect. With size 5, aspect 0.5 and centre (1, 2), left is -1.5 and top
// is 7, so Top_Left gives (-1.5, 7).
bool AnchorsPosition::AnchorPoint(AnchorsType type, float size, float aspect, pf::Vec2 center, pf::Vec2& out) {
  const float left = center.x - size * aspect;
  const float right = center.x + size * aspect;
  const float top = center.y + size;
  const float bottom = center.y - size;
  switch (type) {
    case AnchorsType::Top_Left: out = {left, top}; return true;
    case AnchorsType::Top_Right: out = {right, top}; return true;
    case AnchorsType::Bottom_Left: out = {left, bottom}; return true;
    case AnchorsType::Bottom_Right: out = {right, bottom}; return true;
    case AnchorsType::Center_Left: out = {left, center.y}; return true;
    case AnchorsType::Center_Right: out = {right, center.y}; return true;
    case AnchorsType::Center_Top: out = {center.x, top}; return true;
    case AnchorsType::Center_Bot: out = {center.x, bottom}; return true;
  }
  // Reached only by a value outside the enumerators; `out` keeps its old content, so callers must
  // test the result before reading it.
  return false;
}

// A cameraOrigin that reads null falls back to the main camera, and the result can still be null,
// which both callers check.
pf::Camera* AnchorsPosition::ViewCamera() const {
  if (pf::Camera* camera = cameraOrigin.Get()) return camera;
  return pf::Camera::Main(gameObject().world());
}

void AnchorsPosition::ApplyPositions() {
  pf::Camera* camera = ViewCamera();
  if (camera == nullptr) return;
  const float size = camera->orthographicSize();
  const float aspect = camera->aspect();
  const pf::Vec2 center = camera->transform().position();
  for (const AnchorsObject& entry : anchorsObjects) {
    pf::Transform* target = entry.transform.Get();
    pf::Vec2 anchor;
    if (target == nullptr || !AnchorPoint(entry.anchorsType, size, aspect, center, anchor)) continue;
    target->SetPosition({anchor.x + entry.originPosition.x, anchor.y + entry.originPosition.y});
    // The depth is absolute: take the parents' depth out of the local value.
    const float parentZ = target->z() - target->localZ();
    // If the parents add 2 to the depth and the entry asks for 5, the local value becomes 3.
    target->SetLocalZ(entry.originPosition.z - parentZ);
  }
}

void AnchorsPosition::GetOriginPositionFollowAnchors() {
  pf::Camera* camera = ViewCamera();
  if (camera == nullptr) return;
  const float size = camera->orthographicSize();
  const float aspect = camera->aspect();
  const pf::Vec2 center = camera->transform().position();
  for (AnchorsObject& entry : anchorsObjects) {
    pf::Transform* target = entry.transform.Get();
    pf::Vec2 anchor;
    if (target == nullptr || !AnchorPoint(entry.anchorsType, size, aspect, center, anchor)) continue;
    const pf::Vec2 p = target->position();
    // For an anchor at (-1.5, 7) and an object at (-1, 6) the offset is (0.5, -1). The depth is
    // stored as it is, not relative to the camera, matching what ApplyPositions expects. Skipped
    // entries keep their old offset.
    entry.originPosition = {p.x - anchor.x, p.y - anchor.y, target->z()};
  }
}

void AnchorsPosition::OnStart() { ApplyPositions(); }

}  // namespace pinfall

PF_REGISTER_ENUM(pinfall::AnchorsType) {
  using pinfall::AnchorsType;
  return pf::DescribeEnum<AnchorsType>("AnchorsType")
      .Value("Top_Left", AnchorsType::Top_Left)
      .Value("Top_Right", AnchorsType::Top_Right)
      .Value("Bottom_Left", AnchorsType::Bottom_Left)
      .Value("Bottom_Right", AnchorsType::Bottom_Right)
      .Value("Center_Left", AnchorsType::Center_Left)
      .Value("Center_Right", AnchorsType::Center_Right)
      .Value("Center_Top", AnchorsType::Center_Top)
      .Value("Center_Bot", AnchorsType::Center_Bot);
}
PF_REGISTER_STRUCT(pinfall::Vector3) {
  return pf::Describe<pinfall::Vector3>("Vector3")
      .Field("x", &pinfall::Vector3::x)
      .Field("y", &pinfall::Vector3::y)
      .Field("z", &pinfall::Vector3::z);
}
PF_REGISTER_STRUCT(pinfall::AnchorsObject) {
  return pf::Describe<pinfall::AnchorsObject>("AnchorsObject")
      .Field("anchorsType", &pinfall::AnchorsObject::anchorsType)
      .Field("transform", &pinfall::AnchorsObject::transform)
      .Field("originPosition", &pinfall::AnchorsObject::originPosition);
}
// Only the capture method is registered as an operation; ApplyPositions is reached from code,
// through OnStart.
PF_REGISTER_COMPONENT(pinfall::AnchorsPosition) {
  return pf::Describe<pinfall::AnchorsPosition>("AnchorsPosition")
      .Field("cameraOrigin", &pinfall::AnchorsPosition::cameraOrigin)
      .Field("anchorsObjects", &pinfall::AnchorsPosition::anchorsObjects)
      .Operation("GetOriginPositionFollowAnchors", &pinfall::AnchorsPosition::GetOriginPositionFollowAnchors);
}
