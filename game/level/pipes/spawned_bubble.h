// BubbleLv68 and BubbleLv156: bubbles that a maker spawns, that float one rider up and are
// destroyed when they pop on spikes. Lv68 takes the hero, monsters, wooden boxes and rock
// balls; Lv156 only the hero and rock balls, and holds the hero at PossHero. A newer object
// replaces the carried one (the old stays a child, still frozen); a carried hero shuts
// every object out, and a carried object shuts out the hero. A pop lets go of all it holds.
#pragma once

#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/level/wind/wind_drift.h"

namespace pf {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
class Transform;
}  // namespace pf

namespace pinfall {

class HeroController;
class LockedObject;

/// What the two spawned bubbles share.
class SpawnedBubble : public pf::Behaviour {
 public:
  float SpeedMove = 1;
  /// Where a carried monster (Lv68) or hero (Lv156) is placed.
  pf::Ref<pf::Transform> PossHero;
  /// The solid top, shown while something rides inside.
  pf::Ref<pf::GameObject> BoxStand;
  std::string move;
  bool IsUp = false;
  /// The hero met, even a dead one; a remembered hero keeps objects out.
  pf::Ref<HeroController> heroController;
  pf::Ref<LockedObject> lockedObject;

  void OnCreate() override;
  void OnFixedUpdate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 protected:
  /// Whether this kind of bubble carries what has `tag` (not the hero).
  virtual bool Carries(std::string_view tag) const = 0;
  /// Puts a caught object where it rides, before it is made a child.
  virtual void PlaceObject(pf::Transform& object, std::string_view tag) = 0;
  /// Puts the caught hero where it rides and makes it a child.
  virtual void CatchHero(HeroController& hero) = 0;

  void Catch();
  void Rise();
  void Pop();
  void ReleaseEarlierCargo();

  std::vector<pf::Ref<LockedObject>> cargo_;
  pf::Ref<pf::Rigidbody2D> body_;
  pf::Ref<pf::SkeletonAnimation> skeleton_;
  bool popped_ = false;
  WindDrift wind_;
};

/// Spawned bubble of level 68.
class BubbleLv68 final : public SpawnedBubble {
 protected:
  bool Carries(std::string_view tag) const override;
  void PlaceObject(pf::Transform& object, std::string_view tag) override;
  void CatchHero(HeroController& hero) override;
};

/// Spawned bubble of level 156.
class BubbleLv156 final : public SpawnedBubble {
 public:
  std::string anim_action, idle;
  pf::Vec2 possStart;
  pf::Vec2 localScaleStart{1, 1};

  void OnCreate() override;

 protected:
  bool Carries(std::string_view tag) const override;
  void PlaceObject(pf::Transform& object, std::string_view tag) override;
  void CatchHero(HeroController& hero) override;
};

}  // namespace pinfall
