// CoffinController: a coffin that swallows the hero who walks into it and, three seconds
// later, pushes it back out facing right in the mummy skin. It works once a level; a
// second touch while the coffin is still busy starts a second pass (the coffin counts
// itself done only when it has pushed the hero out).
//
// Level designer: a trigger collider over the coffin's mouth on this object, the
// coffin's SkeletonAnimation (`skeletonAnimation`, found on this object or a child when
// not set) with `Absorb` and `Push`, and an AudioSource for its creak (optional).
// `CoffinDone` set in a scene makes a coffin that does nothing.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class Collider2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// The skin-changing coffin.
class CoffinController final : public pf::Behaviour {
 public:
  bool CoffinDone = false;
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  std::string Absorb = "absorb";
  std::string Push = "push";

  void OnCreate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  pf::Routine Swallow();
  void Creak();
};

}  // namespace pinfall
