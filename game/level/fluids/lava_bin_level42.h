// LavaBinLevel42 and LavaItemLevel42: the lava bin of level 42, which keeps a supply of
// lava balls, releases one every `spawnTime` seconds, lets balls that rise past its rim
// fall out (trigger colliders, a trail, stretched with their speed), makes a few of the
// waiting balls bubble, and takes a ball back two seconds after it lands on ground (the
// ground's contact relay calls OnTriggerEnterGround). Balls are reused, never destroyed.
// The balls' effects are child objects: playing one is activating it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/vec2.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class CircleCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
class Transform;
}  // namespace pf

namespace pinfall {

class LavaBinLevel42;

/// One lava ball of the bin.
class LavaItemLevel42 final : public pf::Behaviour {
 public:
  pf::Ref<pf::Rigidbody2D> rigidbody;          ///< editor-set
  pf::Ref<pf::SpriteRenderer> spriteRenderer;  ///< editor-set
  pf::Ref<pf::CircleCollider2D> lavaCollider;  ///< editor-set
  pf::Ref<pf::TrailRenderer> trail;            ///< editor-set
  pf::Ref<pf::GameObject> lavaEffect;          ///< bubbling while it waits (editor-set)
  pf::Ref<pf::GameObject> smokeEffect;         ///< the puff on landing (editor-set)
  /// Speed (units per second) that doubles the ball's height.
  float sss = 10.0f;
  pf::Ref<LavaBinLevel42> lavaBin;
  bool isFall = false;
  pf::Vec2 localScale{1.0f, 1.0f};

  /// Lets the ball fall out of the bin.
  void Fall();
  /// Bound to the ground's relay: the ball lands, smokes and goes back to the bin after 2 s.
  void OnTriggerEnterGround(pf::Collider2D& collision);

  void OnUpdate() override;
  /// A deactivated ball is made ready for its next release.
  void OnDisable() override;

 private:
  pf::Routine ReturnRoutine();
};

/// The bin.
class LavaBinLevel42 final : public pf::Behaviour {
 public:
  static constexpr int kFirstBalls = 30;
  pf::Ref<pf::Transform> lavaSpawnPoint;  ///< editor-set
  pf::Vec2 lavaSpawnRange{-0.5f, 0.5f};   ///< x offsets [x, y) around the spawn point (editor-set)
  std::string lavaItem;                   ///< template path of a ball (editor-set)
  float spawnTime = 1.0f;                 ///< seconds between releases (editor-set)
  float maxRangeLavaFall = 1.0f;          ///< rise above the spawn point that lets a ball fall (editor-set)
  int numberEffectShow = 5;
  float effectShowDelay = 2.5f;
  int lavaItemsSpawnedCount = 0;
  std::vector<pf::Ref<LavaItemLevel42>> lavaItemsSpawned;
  std::vector<pf::Ref<LavaItemLevel42>> lavaItemsSpawnedNotFall;
  std::vector<pf::Ref<LavaItemLevel42>> lavaItemsFree;
  pf::Ref<pf::AudioSource> audioSource;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  /// Releases the next ball (a free one, or a new one).
  void AutoSpawnLava();
  /// Starts the bubbling of up to numberEffectShow waiting balls.
  void ShowEffect();
  /// Takes a landed ball back.
  void RemoveLavaItem(LavaItemLevel42& item);

 private:
  LavaItemLevel42* NewBall();
  pf::Vec2 SpawnPosition();
  pf::Random random_{42};
};

}  // namespace pinfall
