// RopeLope: the end of a claw's rope, the part that goes up and down under the carriage.
// It draws the rope as a line from the carriage's Anchor down to itself every frame, so
// the rope grows and shrinks with the claw's travel. Needs a LineRenderer on the same
// object; the claw moves the rope end, this only draws it.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class LineRenderer;
class Transform;
}  // namespace pf

namespace pinfall {

/// The drawn rope of a claw.
class RopeLope final : public pf::Behaviour {
 public:
  /// Where the rope hangs from (the carriage's pulley).
  pf::Ref<pf::Transform> Anchor;

  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void Draw();

  pf::Ref<pf::LineRenderer> line_;
};

}  // namespace pinfall
