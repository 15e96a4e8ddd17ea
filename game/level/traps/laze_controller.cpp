#include "game/level/traps/laze_controller.h"

#include "engine/data/component_registry.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"
#include "game/core/vector_and_angle.h"

namespace pinfall {
namespace {

// Shorter vectors count as no direction at all.
pf::Vec2 NormalizedOrZero(pf::Vec2 v) {
  const float length = v.Length();
  return length < 0.00001f ? pf::Vec2{} : pf::Vec2{v.x / length, v.y / length};
}

// d' = d - 2 (d . n) n, about the mirror's up vector.
pf::Vec2 ReflectAboutUp(pf::Vec2 d, const pf::Transform& mirror) {
  const pf::Vec2 n = mirror.up();
  const float along = pf::Vec2::Dot(d, n);
  return {d.x - 2.0f * along * n.x, d.y - 2.0f * along * n.y};
}

bool IsMirror(const pf::RaycastHit2D& hit) { return hit.collider->gameObject().tag() == GameConfig::Mirror; }

}  // namespace

void LazeController::OnStart() {
  if (pf::EdgeCollider2D* edge = edgeCollider.Get()) edge->gameObject().SetActive(_activeLaze);
  CountPoint.reserve(kMaxPoints);
  CountPointCollider.reserve(kMaxPoints);
}

void LazeController::OnUpdate() {
  if (_activeLaze) RebuildBeam();
}

void LazeController::SetActiveLaze(bool active) {
  _activeLaze = active;
  if (pf::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(0);
  if (pf::EdgeCollider2D* edge = edgeCollider.Get()) edge->gameObject().SetActive(active);
}

void LazeController::RebuildBeam() {
  pf::LineRenderer* line = lineRenderer.Get();
  pf::PhysicsWorld* physics = pf::PhysicsWorld::Find(engine());
  if (!line || !physics) return;
  CountPoint.clear();
  const pf::Transform& emitter = line->transform();
  CountPoint.push_back(emitter.position());

  pf::Vec2 direction = VectorAndAngle::RotateBy({1, 0}, emitter.localRotation());
  pf::RaycastHit2D hit = physics->Raycast(CountPoint.back(), direction, kRayLength, LayerHit);
  // Only a mirror sends the beam on; anything else ends it where it was hit.
  while (hit) {
    CountPoint.push_back(hit.point);
    if (!IsMirror(hit) || static_cast<int>(CountPoint.size()) == kMaxPoints) break;
    direction = ReflectAboutUp(direction, *hit.transform);
    const pf::Vec2 step = NormalizedOrZero(direction);
    const pf::Vec2 start{CountPoint.back().x + kMirrorStep * step.x, CountPoint.back().y + kMirrorStep * step.y};
    hit = physics->Raycast(start, direction, kRayLength, LayerHit);
  }

  line->SetPositions(CountPoint);
  LayEdge();
}

void LazeController::LayEdge() {
  pf::EdgeCollider2D* edge = edgeCollider.Get();
  if (!edge) return;
  // The edge's own transform, rotation and scale included, so the body lies on the drawn
  // beam wherever its object is placed.
  const pf::Transform& body = edge->transform();
  CountPointCollider.clear();
  for (const pf::Vec2& corner : CountPoint) CountPointCollider.push_back(body.InverseTransformPoint(corner));
  // A still beam keeps its shape, so the physics does not rebuild it every frame.
  if (edge->points() != CountPointCollider) edge->SetPoints(CountPointCollider);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::LazeController) {
  using pinfall::LazeController;
  return pf::Describe<LazeController>("LazeController")
      .Field("LayerHit", &LazeController::LayerHit)
      .Field("lineRenderer", &LazeController::lineRenderer)
      .Field("edgeCollider", &LazeController::edgeCollider)
      .Field("_activeLaze", &LazeController::_activeLaze)
      .Operation("SetActiveLaze", &LazeController::SetActiveLaze);
}
