// MonsterSpider: a spider hanging in the level, kinematic until level wiring releases it
// (ActiveMonster) and it drops. Touching the hero it bites: the hero dies where it stands.
// A leaves ball thrown into it pacifies it for good: it keeps the ball, climbs back to
// where it hung and ignores everything from then on, and the hero walks through it
// unharmed. Released, it lets go of its thread. It has no hazard reactions and it cannot
// be stomped.
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// The hanging spider.
class MonsterSpider final : public pf::Behaviour {
 public:
  /// Seconds the bite holds before the spider rests again.
  static constexpr float kAttackSeconds = 2.0f;
  /// Seconds of the climb back with a caught leaves ball.
  static constexpr float kClimbSeconds = 0.5f;
  /// The kept leaves ball settles to this local height, over these seconds.
  static constexpr float kBallRestY = -0.22f;
  static constexpr float kBallSettleSeconds = 0.3f;

  /// The spider's skeleton (editor-set; its own or a child's when left empty).
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  /// Animation names: rest, attack (editor-set).
  std::string Idle;
  std::string Attack2;
  /// Animation once released: it has let go of its thread, which is no longer drawn.
  std::string Fall = "fall";
  /// Its body; kinematic in the scene until released (editor-set; its own when empty).
  pf::Ref<pf::Rigidbody2D> rigidbody2D;
  /// The leaves-ball picture inside the spider, shown once it has caught one (editor-set).
  pf::Ref<pf::GameObject> FxLeavesBall;
  /// Where the spider hung when it was created.
  pf::Vec2 StartPoss;
  /// Pacified: ignores every contact and cannot be released.
  bool IsLocked = false;

  /// Drops the spider (level wiring).
  void ActiveMonster();

  void OnCreate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  pf::Routine AttackRoutine();
  void CatchLeavesBall(pf::Collider2D& ball);
  void LetTheHeroPass();
  void ClimbBack(pf::Ref<pf::GameObject> caught);
  void KeepBall(pf::Ref<pf::GameObject> caught);
  void Stop();
  void Play(const std::string& name, bool loop);

  bool released_ = false;
  pf::Tween climb_;
  pf::Tween settle_;
};

}  // namespace pinfall
