// HeroController: the player character of a level, reachable as HeroController::Instance.
// One component on the hero's root object ties together its rigid body, its two solid
// colliders (body and head) and its trigger sensor, and its skeleton on a child object.
//
// Sections of this header and of hero_controller.cpp:
//   1. State machine and animation: HeroState, ChangeState, the animation the physics
//      step picks, the idle variants, skins.
//   2. Movement and control: the move buttons (through UiManager) and the A/D keys, the
//      fixed-step walk with ground alignment and fast-fall, locks, launches, the facing.
//   3. Contacts, death and victory: the tag rules of trigger contacts (lava, fire, traps,
//      monsters, falling rocks, coins, coin boxes), the kill operations, and the win and
//      lose routines that end a level with its panel.
//
// Other level objects act on the hero only through the public operations below, which
// are also registered for the callback lists of level scenes.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/track_entry.h"
#include "engine/core/vec2.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/hero/hero_state.h"
#include "game/hero/swipe.h"

namespace pf {
class CapsuleCollider2D;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

class HeadCollision;
class SaveLoadData;

/// The level's hero.
class HeroController final : public pf::Behaviour {
 public:
  using State = ::pinfall::HeroState;

  /// How far beyond the camera's view (below it or past a side) the hero's feet may go
  /// before he counts as lost to the world: his full height, so he is out of sight.
  static constexpr float kOutOfWorldMargin = 1.2f;

  /// Coins for a picked-up coin, a stomped monster and a won level.
  static constexpr std::int32_t kCoinPickup = 10;
  static constexpr std::int32_t kCoinStomp = 10;
  static constexpr std::int32_t kCoinWin = 100;

  /// The level's hero; null while no hero lives.
  static pf::Ref<HeroController> Instance;

  // --- 1. State machine and animation (editor-set unless said) ---
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  std::string anim_die, anim_die_treasure, anim_happy, anim_happy2, anim_happy3, anim_idle, anim_off, anim_walk,
      anim_jump, anim_fall_down;
  /// Idle variants, one picked at random after a long quiet stand.
  std::vector<std::string> anim_rds;
  pf::Ref<pf::Rigidbody2D> heroRigidbody;
  /// Configured walking speed, world units per second.
  float Speed = 1;
  /// Current walking speed; set to Speed at level start.
  float speedHero = 1;
  /// Ground layers of the ground-alignment ray.
  pf::LayerMask layerHitCast;
  /// Layers of the monster-stomp and falling-rock overlap tests.
  pf::LayerMask layerHitRockBall;
  /// Origin of the ground ray, recomputed every physics step.
  pf::Vec2 possHit;
  /// The hero's standing box; bubbles and mummies switch it off while they hold the hero.
  pf::Ref<pf::GameObject> BoxStand;
  bool IsRun = false;
  /// Flying after a launch, until the next collision begins.
  bool IsJump = false;
  /// Movement locked by a mechanism or a hazard; some attackers set it directly.
  bool IsLock = false;
  /// Hazards by contact do not kill.
  bool IsShield = false;
  /// The mummy skin is on; skin changes are ignored.
  bool IsMummies = false;
  /// Velocity the physics step writes back to the body.
  pf::Vec2 currentVelocity;
  pf::Vec2 BoxStandIdle_Offset_Trigger, BoxStandIdle_Size_Trigger{0.5f, 1.0f};
  pf::Vec2 BoxStandWalk_Offset_Trigger, BoxStandWalk_Size_Trigger{0.5f, 1.0f};
  pf::Ref<pf::CapsuleCollider2D> _boxStandBody;
  pf::Ref<pf::CircleCollider2D> _boxStandHead;
  pf::Ref<pf::CapsuleCollider2D> _capsuleTrigger;
  /// "Ms0", friction 0 (walking) and "Ms1", friction 1 (standing); made at creation.
  pf::Ref<pf::PhysicsMaterial2D> ms0, ms1;
  std::string skin_xac_uop = "skin_xac_uop";
  /// Facing; only Left and Right face anywhere.
  Swipe DirectionHero = Swipe::Right;
  /// Skin names by skin index (the save record's IdSkinCharacter).
  std::vector<std::string> skins = {"Purple", "Blue", "Green", "Orange", "Red"};
  pf::Ref<HeadCollision> _headColis;
  /// An idle variant is playing.
  bool checkIdle = false;
  /// Seconds of quiet standing left before an idle variant.
  float timeRdIdle = 3;
  /// Victory requested; the physics step keeps the first happy animation.
  bool CheckWin = false;
  /// Running lose routine, win routine and launch-end routine.
  pf::RoutineHandle _coroutineLose, _coroutineWin, IsJumpFalse;

  ::pinfall::HeroState HeroState() const { return heroState_; }
  ::pinfall::HeroState HeroStateOld() const { return heroStateOld_; }
  bool IsDie() const { return IsDeathState(heroState_); }
  /// True from 0.6 s into the victory.
  bool IsWin() const { return isWin_; }

  /// The only way the state changes; see the table in hero_controller.cpp.
  void ChangeState(::pinfall::HeroState heroStateNew);
  /// Ends a turn (the state goes back to the one before it and the facing flips).
  void OnAnimationComplete(pf::TrackEntry trackEntry);
  /// Listener of Hero_Init_Skin: puts on the selected skin (unless the mummy skin is on).
  void InitSkin(const std::any& obj);
  /// Puts on the mummy skin for the rest of the level.
  void InitSkinMummies();

  // --- 2. Movement and control ---
  /// The move buttons: walk right (true) or left (false).
  void OnControllMove(bool isRight);
  void OnStop();
  /// Walk the way it faces (tutorials).
  void AutoRun();
  void AutoStop();
  /// Held by a mechanism: body kinematic and still, state Off (or Idle), locked.
  void LockMoveAnimOff();
  void LockMoveAnimIdle();
  /// Held by a pipe: still, Off, locked; the body stays dynamic.
  void LockPipeActive();
  void UnLockMove();
  /// Out of a pipe: still, dynamic, the sensor re-armed so it reports what it is in.
  void UnLockPipe();
  /// Launch: fly with `forceAdd` (a velocity) until the next collision begins.
  void AddForceFriction(pf::Vec2 forceAdd);
  void AddForceTeleportZero(pf::Vec2 velocity);
  void SetGravityScaleHero(float gravityScale);
  /// The direction operation (also a swipe listener); `velocity` is ignored.
  void OnSwipeManagerOnOnSwipeDetected(Swipe direction, pf::Vec2 velocity);

  // --- 3. Kill operations (each does nothing once the hero is dead) ---
  void KillByLava();
  void KillByFire();
  void KillByTrap();
  void KillByTrapLightning();
  void KillByMonter();
  void KillByBee();
  void KillByTreaSure();
  /// Swallowed whole by a creature that keeps him inside it: dead at once, with no hop
  /// off the screen. His own object goes dark inside the swallower, which would stop a
  /// routine of his, so the pause before the lose panel runs on `keeper`.
  void KillBySwallow(pf::Behaviour& keeper);

  /// What the win routine opens once the level is won.
  enum class WinPopup { PanelWin, PanelRate, SkinOffer };
  struct WinPopupChoice {
    WinPopup popup = WinPopup::PanelWin;
    /// For SkinOffer: the skin offered. Otherwise -1.
    int skinIndex = -1;
  };
  /// The popup for a won level, from the record with `CurrentLevel` already advanced;
  /// `isAdsSkin(i)` tells whether skin i is unlocked by watching advertisements. Only
  /// chooses: the routine stores IdSkinShowWatchAds (the offered index, or 0 when a
  /// multiple of 5 finds nothing left to offer).
  static WinPopupChoice ChooseWinPopup(const SaveLoadData& data, const std::function<bool(int)>& isAdsSkin);

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnCollisionBegin(const pf::Collision2D& collision) override;

 private:
  void StartGame();
  void FaceScale();
  void StopHorizontal();
  void SetBodyMaterial(const pf::Ref<pf::PhysicsMaterial2D>& material);
  void SetHeadCollider(bool on);
  void SetTriggerShape(pf::Vec2 offset, pf::Vec2 size);
  void RefreshSkin(std::string_view skin);
  void SetMainAnimation(std::string_view name);
  pf::TrackEntry PlayAnimation(std::string_view name, bool loop);
  void PlayRandomIdle();
  void PickAnimationBeforeWalk(pf::Vec2 velocity);
  void PickAnimationAfterWalk();
  void AlignWithGround();
  void Die();
  void StartLoseRoutine();
  void HandleKey(bool isRight);
  void StompTest();
  /// A hero below the view or past its sides has nowhere left to go: he dies there, so
  /// the level ends with its lose panel instead of running on without him.
  void CheckLeftTheWorld();
  void FallingRockTest(pf::Collider2D& rock);
  void PickUpCoin(pf::GameObject& coin);
  void TouchBoxCoin(pf::GameObject& box);
  pf::Routine WinRoutine();
  pf::Routine LoseRoutine(float delay);
  pf::Routine LaunchEndRoutine();

  // Seams to the other parts of the game: each is the one place that reaches them.
  void SetLevelTouch(bool enabled);
  static bool LevelTutorialPresent();
  static bool IsAdsSkin(int index);
  void ShowPopup(std::string_view name);
  void ShowSkinOffer(int skinIndex);
  void SpawnEffect(std::string_view effect, pf::Vec2 position, float returnAfter);
  void PlayLevelMusic();
  void StopSoundAndMusic();
  enum class Clip { PlayerWin, PlayerDie, EatCoin };
  void PlayClip(Clip clip, bool uiSource);
  bool StompMonster(pf::GameObject& monster);

  ::pinfall::HeroState heroState_ = ::pinfall::HeroState::Idle;
  ::pinfall::HeroState heroStateOld_ = ::pinfall::HeroState::Idle;
  bool isWin_ = false;
  bool started_ = false;
  bool skinListening_ = false;
  std::unique_ptr<pf::PhysicsMaterial2D> ms0Owned_, ms1Owned_;
  // Reused by the overlap tests so the contact handlers allocate nothing after the first.
  std::vector<pf::Collider2D*> overlaps_;
  // Each of the hero's colliders reports a monster it touches; one stomp pays per step.
  pf::Ref<pf::GameObject> lastStomped_;
  std::int64_t lastStompStep_ = -1;
};

}  // namespace pinfall
