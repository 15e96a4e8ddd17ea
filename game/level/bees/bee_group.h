// BeeGroup: a hive. Its bees hover until the hero enters the hive's zone; then the hero
// is frozen, the bees dart at him nearest first, a swarm picture hides him for two
// seconds, he dies, and the bees fly home. Level wiring can scare the hive off for a
// while (the red button), send it away for good, or bring it back; the zone is off
// while the bees are away.
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Collider2D;
class GameObject;
class Transform;
}  // namespace pf

namespace pinfall {

class Bee;

/// A hive of bees guarding a zone.
class BeeGroup final : public pf::Behaviour {
 public:
  /// All bees are sent at the hero within this many seconds.
  static constexpr float kSendSeconds = 0.5f;
  /// Seconds the swarm covers the hero before he dies.
  static constexpr float kSwarmSeconds = 2.0f;
  /// The red button acts after this delay and keeps the hive away this long.
  static constexpr float kScareDelaySeconds = 1.0f;
  static constexpr float kScareSeconds = 9.0f;

  /// The hive's zone trigger (editor-set).
  pf::Ref<pf::Collider2D> boxCheckBee;
  /// The members, in any order; an attack sorts them nearest first (editor-set).
  std::vector<pf::Ref<Bee>> bees;
  /// The swarm picture shown over the hero; it stays up after the sting (editor-set).
  pf::Ref<pf::GameObject> beeAttackHeroAnim;
  /// Points around the hero's expected place. Each bee sent takes one at random off the
  /// list without using it: every bee darts at the hero himself (editor-set).
  std::vector<pf::Ref<pf::Transform>> pointsAround;

  /// Freezes the hero and starts the swarm attack.
  void OnHeroTriggerBee();
  /// The red button: harmless from 1 s to 10 s after the call. A press while a scare runs
  /// starts it over, so the hive never returns sooner than the last press promised.
  void OnRedButtonOff();
  /// Sends the bees away for good (from the next frame).
  void GroupBeeOff();
  /// Brings them back (from the next frame).
  void GroupBeeOn();

  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  pf::Routine SwarmAttack();
  pf::Routine ScareOff();
  pf::Routine SendAway();
  pf::Routine BringBack();
  void SetZone(bool on);

  pf::RoutineHandle scare_;
};

}  // namespace pinfall
