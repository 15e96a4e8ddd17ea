// BoxCoin: a block the hero bumps from below. Each bump kills the monsters standing on
// it, hops the box up half a unit and back, plays the box sound and, while coins are
// left, pops a coin effect out of its top; the box shows its empty sprite once the last
// coin is gone. Each coin it pops pays what a loose coin pays, saved at once: the effect
// shows "+10" and the player must find those coins in his count.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace pf {
class Collider2D;
class Component;
class SpriteRenderer;
}  // namespace pf

namespace pinfall {

class MonsterBase;

/// A coin box.
class BoxCoin final : public pf::Behaviour {
 public:
  /// Coins one popped coin adds (a loose coin's worth).
  static constexpr std::int32_t kCoinsPerPop = 10;
  /// Height of the bump, world units.
  static constexpr float kBumpHeight = 0.5f;
  /// Length of the bump and the pause before it, seconds.
  static constexpr float kBumpSeconds = 0.15f;
  static constexpr float kBumpDelay = 0.05f;
  /// Where the coin effect appears above the box's origin.
  static constexpr float kCoinRise = 0.83f;
  /// The monster sweep: a box of the sprite's size times this, raised by kSweepRise.
  static constexpr float kSweepScale = 0.86f;
  static constexpr float kSweepRise = 0.5f;

  /// Coin effects left (editor-set).
  int CountSpawnCoin = 1;
  /// Sprite of the emptied box (editor-set).
  std::string BoxGold2 = "coin_box_empty";
  /// Rest position (local to the parent), taken when created and again at every bump
  /// that finds the box at rest.
  pf::Vec2 _defaultPoss;
  /// The bump path: rest, rest raised by kBumpHeight, rest.
  std::array<pf::Vec2, 3> _listPathTween{};
  /// The running bump.
  pf::Tween _pathTween;
  /// The box's sprite, taken when created.
  pf::Ref<pf::SpriteRenderer> _spriteRenderer;

  /// A bump from below (the hero's head sensor touched the box).
  void ActiveBoxCoin();

  void OnCreate() override;

 private:
  void TakeRest();
  void KillMonstersOnTop();

  std::vector<pf::Collider2D*> overlaps_;           // reused by every sweep
  std::vector<const MonsterBase*> struckMonsters_;  // one die jump per monster per bump
};

}  // namespace pinfall
