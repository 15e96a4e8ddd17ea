// What a teleport acts on when one of its triggers is touched. A contact names a single
// collider, while the thing to move is the whole object behind it: a hero or a monster
// touches with several child colliders, all carried by the one rigid body on its root.
#pragma once

namespace pf {
class Collider2D;
class GameObject;
}  // namespace pf

namespace pinfall {

class HeroController;

/// The object that moves with `collider`: its rigid body's object, or the collider's own
/// object when it has no body.
pf::GameObject& MovedObjectOf(pf::Collider2D& collider);

/// The hero `collider` belongs to, or null when it is not a part of a hero.
HeroController* HeroOf(pf::Collider2D& collider);

/// Draws the hero only outside sprite masks, so a portal's mask hides what went in.
void ShowHeroOutsideMasks(HeroController& hero);

}  // namespace pinfall
