// SingleBee: what the bees that fly on their own have in common (BeeLv38, BeeLv116,
// BeeLv232, BeeLv233): their animation names and figure, the path-finding agent on
// their object, the facing rule, and the sting.
//
// The sting starts whenever the bee's trigger begins touching the hero. Each bee kind
// decides with its own guards whether a sting may act; the sting effect, shown over the
// hero and left up afterwards, is one of those guards, so a bee stings at most once and
// a second contact during a sting does nothing.
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class GameObject;
class NavAgent2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

class HeroController;

/// Base of the flying single bees.
class SingleBee : public pf::Behaviour {
 public:
  /// Seconds the sting effect covers the hero before he dies.
  static constexpr float kStingSeconds = 2.0f;

  /// Animation names (editor-set); only anim_idle is played.
  std::string anim_idle, anim_fly_leave, anim_fly_comeback;
  /// The bee's figure (editor-set; its own or a child's when left empty).
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  /// The sting effect (editor-set). Once shown it marks the bee as spent.
  pf::Ref<pf::GameObject> BeeAttackFx;

  void OnTriggerBegin(pf::Collider2D& other) override;

 protected:
  /// The hero has won or died: nothing left to chase or sting.
  static bool HeroGone(const HeroController& hero);
  /// The hero's position lifted by `lift`, where a diving bee aims.
  static pf::Vec2 HeroPoint(const HeroController& hero, float lift);
  /// A random point of the disc of `radius` around `centre`, from the engine's seeded
  /// generator.
  pf::Vec2 RandomInDisc(pf::Vec2 centre, float radius);

  /// The agent on this object, found on first use (null, logged once, when missing).
  pf::NavAgent2D* Agent();
  /// Faces the way of `destination`: the picture looks left at scale 1.
  void FaceToward(pf::Vec2 destination);
  void PlayIdle();
  bool StingShown() const;

  /// Whether a contact with the hero starts a sting at all.
  virtual bool MayStartSting(const HeroController& hero) const { return true; }
  /// The guards of the sting routine: true ends it at once.
  virtual bool StingBlocked(const HeroController& hero) const = 0;
  /// Called once a sting goes ahead, before the hero is frozen.
  virtual void OnStingStarts() {}
  /// Holds the hero still for the sting.
  virtual void FreezeHero(HeroController& hero);

 private:
  pf::Routine BeeAttack();

  pf::Ref<pf::NavAgent2D> agent_;
  bool agentMissingLogged_ = false;
};

}  // namespace pinfall
