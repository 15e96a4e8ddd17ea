// Monster reactions: the pieces every monster kind combines in its own contact rules when
// the level's hazards reach it — the death cry, the smoke over the lava below, burning up
// in fire and being flattened by a rock ball landing on top. MonsterParts gathers what
// they act on, so a kind keeps its own flags and order and hands over only its parts.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/ref.h"

namespace pf {
class Collider2D;
class Engine;
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall::monster {

/// The parts of a monster the reactions touch; any of them may be null.
struct MonsterParts {
  pf::Ref<pf::SkeletonAnimation> skeleton;
  pf::Ref<pf::Rigidbody2D> body;
  /// The monster's own trigger: meets hazards and the hero.
  pf::Ref<pf::Collider2D> trigger;
  /// The solid part other bodies stand on.
  pf::Ref<pf::Collider2D> stand;
};

/// The parts of a monster built the usual way: its body and trigger on `self`, the stand on
/// its first child. An unset `skeleton` is taken from the first skeleton below `self`
/// (inactive ones too) and written back, so the monster's own field shows it as well.
MonsterParts GatherParts(pf::GameObject& self, pf::Ref<pf::SkeletonAnimation>& skeleton);

/// Seconds the lava smoke stays before it goes back to the pool.
inline constexpr float kSmokeSeconds = 0.7f;

/// The death cry, on the effects source.
void PlayDieSound();

/// Puffs smoke where the first lava straight below `from` lies; nothing without lava
/// below. `hits` is the caller's reused buffer.
void SmokeOverLava(pf::Engine& engine, pf::Vec2 from, std::vector<pf::RaycastHit2D>& hits);

/// Plays `name` looping on track 0 of the monster's skeleton (nothing without one).
void PlayLoop(const MonsterParts& parts, std::string_view name);

/// Plays `name` once on track 0 and switches `owner` off when it completes.
void PlayOnceThenDeactivate(pf::SkeletonAnimation* skeleton, std::string_view name, pf::GameObject& owner);

/// Burning: the cry, `burn` once and then off, the trigger off and the body stopped. The
/// stand stays, so a burning monster can still be stood on until it is gone.
void Burn(MonsterParts& parts, std::string_view burn, pf::GameObject& owner);

/// Flattened under a rock ball: the cry, `die` once and then off, the trigger off, the
/// stand squashed and the body stopped.
void Flatten(MonsterParts& parts, std::string_view die, pf::GameObject& owner);

/// Whether a box cast found a rock ball.
bool IsRockBall(const pf::RaycastHit2D& hit);

/// What a monster kind does when its trigger meets a hazard.
struct HazardReactions {
  std::function<void()> die;      ///< lava and traps kill (after the cry, and the smoke over lava)
  std::function<void()> burn;     ///< fire; null: fire kills like a trap
  std::function<void()> crushed;  ///< a rock ball touched it: the kind checks whether it landed on top
};

/// The hazard rule every monster's trigger follows for `object` (the other side of the
/// contact): lava cries, puffs smoke below `position` and kills; a trap cries and kills;
/// fire burns; a rock ball asks `crushed`; anything else does nothing. `hits` is the
/// caller's reused buffer.
void MeetHazard(const pf::GameObject& object, pf::Engine& engine, pf::Vec2 position,
                std::vector<pf::RaycastHit2D>& hits, const HazardReactions& reactions);

}  // namespace pinfall::monster
