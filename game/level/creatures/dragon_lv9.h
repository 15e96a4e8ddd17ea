// DragonLv9: a dragon in a den that controls send out and back in. Out, its trigger box
// is on and it attacks a hero or monster that enters it, unless (when it watches for
// ground) ground lies in the box, which keeps it idle; when that ground goes, the box is
// refreshed so that whoever is already inside meets the attack. The dragon itself only
// animates: hazards placed with it decide whether the attack hurts.
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
class BoxCollider2D;
class SkeletonAnimation;
class Transform;
}  // namespace pf

namespace pinfall {

/// The den dragon.
class DragonLv9 final : public pf::Behaviour {
 public:
  /// Animation names (editor-set).
  std::string idle;
  std::string attack;
  /// Points inside and outside the den (editor-set).
  pf::Ref<pf::Transform> PossIn;
  pf::Ref<pf::Transform> PossOut;
  /// Where those points were when the dragon was created, in the dragon's parent space
  /// (the space its slides run in).
  pf::Vec2 possIn;
  pf::Vec2 possOut;
  /// Seconds of a slide.
  float MoveTime = 0.3f;
  /// The running slide, or none.
  pf::Tween tweenMove;
  /// The dragon is out (editor-set for the start).
  bool ActiveDragon = false;
  /// The dragon watches for ground in its box (editor-set).
  bool CheckGround = false;
  /// What counts as ground (editor-set).
  pf::LayerMask LayerGround;
  /// Ground was in the box at the last fixed step.
  bool isGround = false;

  /// Toggles between in and out.
  void OnChangeOnOffDragon();
  /// Brings the dragon out.
  void OnChangeOnDragon();
  /// Sends the dragon in.
  void OnChangeOffDragon();

  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 private:
  void PrepareCommand();
  void ComeOut();
  void GoIn();
  void SetBoxOn(bool on);
  pf::Vec2 ParentPoint(const pf::Ref<pf::Transform>& point) const;

  pf::Ref<pf::SkeletonAnimation> skeleton_;
  pf::Ref<pf::BoxCollider2D> box_;
  pf::Ref<pf::AudioSource> sound_;
  // Set when ground left the box; the box is switched off and on at the next fixed step,
  // outside the contact dispatch that reported it.
  bool refreshBox_ = false;
};

}  // namespace pinfall
