// What the launchers share: the jump sound every spring and bounce pad plays, a count of
// the hero's colliders inside a trigger (the hero enters and leaves with his body, head
// and sensor one by one, and is "in" until the last has gone).
#pragma once

namespace pf {
class Collider2D;
}  // namespace pf

namespace pinfall {

/// Plays the shared jump clip at full volume on the effects source.
void PlayLaunchSound();

/// How many of the hero's colliders overlap one trigger.
class HeroInTrigger {
 public:
  /// Counts `other` in when it is one of the hero's; true when it was.
  bool Enter(const pf::Collider2D& other);
  /// Counts `other` out when it is one of the hero's; true when it was.
  bool Leave(const pf::Collider2D& other);
  /// At least one of the hero's colliders is inside.
  bool inside() const { return colliders_ > 0; }

 private:
  int colliders_ = 0;
};

}  // namespace pinfall
