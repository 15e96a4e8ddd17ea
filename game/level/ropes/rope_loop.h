// Rope_loop: a rope loop (or belt) whose pattern runs round as a lever turns or a switch
// flips, while the loop itself stays put. It shifts the second material of the spline
// shape on its object (a SplineShapeRenderer), or the stripes of a plain SpriteRenderer
// when there is no spline: a lever's fraction t sets the offset to (0, t); a switch sets
// (0, 1) when on and (0, 0) when off.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class SplineShapeRenderer;
class SpriteRenderer;
}  // namespace pf

namespace pinfall {

/// The scrolling rope loop.
class Rope_loop final : public pf::Behaviour {
 public:
  pf::Ref<pf::SplineShapeRenderer> splineRenderer;
  pf::Ref<pf::SpriteRenderer> spriteRenderer;

  void ChangeRopeLoopFloat(float t);
  void ChangeRopeLoopBool(bool t);

  void OnCreate() override;

 private:
  void SetOffset(float y);
};

}  // namespace pinfall
