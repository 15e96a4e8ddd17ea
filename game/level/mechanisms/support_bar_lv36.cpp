/*
 * Moves rope loops in answer to a bar's displacement and hands the bar to physics when a rock ball
 * strikes it. OnCreate records the starting local positions; OnUpdate derives each loop's place
 * from those starts and the bar's current offset, so no error builds up over frames. The collision
 * only changes the body type, and the loops go on following as the bar falls.
 */
#include "game/level/mechanisms/support_bar_lv36.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"

namespace pinfall {

namespace {
Vector3 LocalOf(const pf::Transform& t) { return {t.localPosition().x, t.localPosition().y, t.localZ()}; }
Vector3 Minus(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
}  // namespace

void Support_barLv36::OnCreate() {
  _startPoss = LocalOf(transform());
  // Sized to the loop list and filled with zeros, so indexes still match when an entry is empty.
  _startRopeLoopY.assign(RopeLoopY.size(), Vector3{});
  for (std::size_t i = 0; i < RopeLoopY.size(); ++i)
    if (const pf::Transform* loop = RopeLoopY[i].Get()) _startRopeLoopY[i] = LocalOf(*loop);
  _startRopeLoopX.assign(RopeLoopCenterX.size(), Vector3{});
  for (std::size_t i = 0; i < RopeLoopCenterX.size(); ++i)
    if (const pf::Transform* loop = RopeLoopCenterX[i].Get()) _startRopeLoopX[i] = LocalOf(*loop);
}

void Support_barLv36::OnUpdate() {
  const Vector3 d = Minus(LocalOf(transform()), _startPoss);
  // Also bounded by the recorded starts, so a loop added after OnCreate is left alone rather than
  // read past the end.
  for (std::size_t i = 0; i < RopeLoopY.size() && i < _startRopeLoopY.size(); ++i) {
    pf::Transform* loop = RopeLoopY[i].Get();
    if (!loop) continue;
    // Subtracting mirrors the movement: if the bar sinks from y 2 to 1.5, d.y is -0.5 and a loop
    // that started at y 3 goes to 3.5.
    const Vector3 p = Minus(_startRopeLoopY[i], d);
    loop->SetLocalPosition({p.x, p.y});
    loop->SetLocalZ(p.z);
  }
  for (std::size_t i = 0; i < RopeLoopCenterX.size() && i < _startRopeLoopX.size(); ++i) {
    pf::Transform* loop = RopeLoopCenterX[i].Get();
    if (!loop) continue;
    // The bar's vertical offset becomes a sideways one. With d.y = -0.5 and a start x of 1, the
    // loop goes to 1.5 when RopeXMoveRight is set and to 0.5 when it is not.
    const float x = RopeXMoveRight ? _startRopeLoopX[i].x - d.y : _startRopeLoopX[i].x + d.y;
    loop->SetLocalPosition({x, loop->localPosition().y});
    loop->SetLocalZ(0.0f);
  }
}

void Support_barLv36::OnCollisionBegin(const pf::Collision2D& collision) {
  // The null test must come before the tag is read. released_ makes the switch to dynamic happen
  // once.
  if (released_ || !collision.gameObject || collision.gameObject->tag() != GameConfig::RockBall) return;
  pf::Rigidbody2D* body = gameObject().GetComponent<pf::Rigidbody2D>();
  // Leaves released_ false, so a later hit tries again.
  if (!body) return;
  released_ = true;
  body->SetBodyType(pf::RigidbodyType2D::Dynamic);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::Support_barLv36) {
  using pinfall::Support_barLv36;
  return pf::Describe<Support_barLv36>("Support_barLv36")
      .Field("RopeLoopY", &Support_barLv36::RopeLoopY)
      .Field("RopeLoopCenterX", &Support_barLv36::RopeLoopCenterX)
      .Field("RopeXMoveRight", &Support_barLv36::RopeXMoveRight);
}
