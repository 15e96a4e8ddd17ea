/*
 * Runs the hero from input to the end of a level. Keys, interface buttons and level data set
 * IsRun, IsLock and the state; the fixed step turns them into a body velocity and picks the
 * matching animation. Contacts lead to coins, stomps or death. ChangeState is the gate for nearly
 * all state changes and does the entry work of each state, including starting the win or lose
 * routine that later shows a popup. IsLock, IsJump, isWin_ and IsDie decide which parts of a step
 * still run.
 */
#include "game/hero/hero_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/input/input.h"
#include "engine/input/physics_pointer_raycaster.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/render/camera.h"
#include "engine/render/figure_renderer.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "engine/tween/tweens.h"
#include "game/core/event_dispatcher.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/hero/box_coin.h"
#include "game/hero/head_collision.h"
#include "game/level/monsters/monster_base.h"
#include "game/services/analytics_manager.h"
#include "game/ui/character_skin_data.h"
#include "game/ui/panel_character_store_info.h"
#include "game/ui/tutorial/tutorial_control_lv0.h"
#include "game/ui/tutorial/tutorial_control_lv1.h"
#include "game/ui/tutorial/tutorial_control_lv2.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

namespace {
constexpr std::string_view kTag = "Hero";
using HS = ::pinfall::HeroState;

// Seconds a level takes to end once won or lost.
constexpr float kWinFixDelay = 0.6f;
constexpr float kWinPanelDelay = 2.4f;
constexpr float kLoseDelay = 3.0f;
constexpr float kLaunchMaterialDelay = 0.3f;
constexpr float kIdleVariantAfter = 3.0f;

// Walking and ground alignment.
constexpr float kGroundRayLength = 0.5f;
constexpr float kUpTurnPerStep = 0.1f;
constexpr float kFastFall = -6.0f;
// Vertical speeds from -1 to 1 count as grounded for the walking hero, so small bumps in the floor
// don't flash the jump or fall picture. A launched hero uses the narrower 0.5 below.
constexpr float kAirborne = 1.0f;
constexpr float kLaunchAirborne = 0.5f;
constexpr float kStandingSpeed = 0.15f;
}  // namespace

pf::Ref<HeroController> HeroController::Instance;

PF_REGISTER_ENUM(pinfall::HeroState) {
  return pf::DescribeEnum<pinfall::HeroState>("HeroState")
      .Value("None", pinfall::HeroState::None)
      .Value("Off", pinfall::HeroState::Off)
      .Value("Idle", pinfall::HeroState::Idle)
      .Value("Walk", pinfall::HeroState::Walk)
      .Value("Happy", pinfall::HeroState::Happy)
      .Value("Die", pinfall::HeroState::Die)
      .Value("DieTreasure", pinfall::HeroState::DieTreasure)
      .Value("Turn", pinfall::HeroState::Turn);
}

PF_REGISTER_ENUM(pinfall::Swipe) {
  return pf::DescribeEnum<pinfall::Swipe>("Swipe")
      .Value("None", pinfall::Swipe::None)
      .Value("Up", pinfall::Swipe::Up)
      .Value("Down", pinfall::Swipe::Down)
      .Value("Left", pinfall::Swipe::Left)
      .Value("Right", pinfall::Swipe::Right)
      .Value("UpLeft", pinfall::Swipe::UpLeft)
      .Value("UpRight", pinfall::Swipe::UpRight)
      .Value("DownLeft", pinfall::Swipe::DownLeft)
      .Value("DownRight", pinfall::Swipe::DownRight);
}

// The strings are the names by which data reaches these fields and operations, so renaming one
// breaks whatever binds to it.
PF_REGISTER_COMPONENT(pinfall::HeroController) {
  using H = pinfall::HeroController;
  return pf::Describe<H>("HeroController")
      .Field("skeletonAnimation", &H::skeletonAnimation)
      .Field("anim_die", &H::anim_die)
      .Field("anim_die_treasure", &H::anim_die_treasure)
      .Field("anim_happy", &H::anim_happy)
      .Field("anim_happy2", &H::anim_happy2)
      .Field("anim_happy3", &H::anim_happy3)
      .Field("anim_idle", &H::anim_idle)
      .Field("anim_off", &H::anim_off)
      .Field("anim_walk", &H::anim_walk)
      .Field("anim_jump", &H::anim_jump)
      .Field("anim_fall_down", &H::anim_fall_down)
      .Field("anim_rds", &H::anim_rds)
      .Field("heroRigidbody", &H::heroRigidbody)
      .Field("Speed", &H::Speed)
      .Field("layerHitCast", &H::layerHitCast)
      .Field("layerHitRockBall", &H::layerHitRockBall)
      .Field("BoxStand", &H::BoxStand)
      .Field("BoxStandIdle_Offset_Trigger", &H::BoxStandIdle_Offset_Trigger)
      .Field("BoxStandIdle_Size_Trigger", &H::BoxStandIdle_Size_Trigger)
      .Field("BoxStandWalk_Offset_Trigger", &H::BoxStandWalk_Offset_Trigger)
      .Field("BoxStandWalk_Size_Trigger", &H::BoxStandWalk_Size_Trigger)
      .Field("_boxStandBody", &H::_boxStandBody)
      .Field("_boxStandHead", &H::_boxStandHead)
      .Field("_capsuleTrigger", &H::_capsuleTrigger)
      .Field("skin_xac_uop", &H::skin_xac_uop)
      .Field("skins", &H::skins)
      .Operation("OnControllMove", &H::OnControllMove)
      .Operation("OnStop", &H::OnStop)
      .Operation("AutoRun", &H::AutoRun)
      .Operation("AutoStop", &H::AutoStop)
      .Operation("LockMoveAnimOff", &H::LockMoveAnimOff)
      .Operation("LockMoveAnimIdle", &H::LockMoveAnimIdle)
      .Operation("LockPipeActive", &H::LockPipeActive)
      .Operation("UnLockMove", &H::UnLockMove)
      .Operation("UnLockPipe", &H::UnLockPipe)
      .Operation("SetGravityScaleHero", &H::SetGravityScaleHero)
      .Operation("InitSkinMummies", &H::InitSkinMummies)
      .Operation("KillByLava", &H::KillByLava)
      .Operation("KillByFire", &H::KillByFire)
      .Operation("KillByTrap", &H::KillByTrap)
      .Operation("KillByTrapLightning", &H::KillByTrapLightning)
      .Operation("KillByMonter", &H::KillByMonter)
      .Operation("KillByBee", &H::KillByBee)
      .Operation("KillByTreaSure", &H::KillByTreaSure);
}

// =======================================================================================
// 1. State machine and animation
// =======================================================================================

void HeroController::ChangeState(HS heroStateNew) {
  // Stands ahead of the refusals below, so a request for Happy marks the win even when the state
  // does not change.
  if (heroStateNew == HS::Happy) CheckWin = true;
  // Asking for the current state does nothing, so entry work such as sounds and routines is not
  // repeated. A dead hero accepts no further state.
  if (heroStateNew == heroState_ || IsDie()) return;
  // Relies on the order of the enum: Off has to stay the first usable state and Turn the last.
  if (heroStateNew < HS::Off || heroStateNew > HS::Turn) {
    // Not a state the hero can be in: refused, so the hero stays usable.
    pf::Log::Error(kTag, pf::Str("HeroAnimationController ChangeState not handle state ", HeroStateName(heroStateNew)));
    return;
  }
  // Saved before it is overwritten, because Turn goes back to the state it interrupted.
  heroStateOld_ = heroState_;
  heroState_ = heroStateNew;

  switch (heroStateNew) {
    case HS::Off:
      IsRun = false;
      SetHeadCollider(false);
      SetTriggerShape(BoxStandIdle_Offset_Trigger, BoxStandIdle_Size_Trigger);
      PlayAnimation(anim_off, false);
      break;
    // Idle has no entry work: IsRun, colliders and animation stay as they were, and the fixed step
    // picks the picture.
    case HS::Idle: break;
    case HS::Walk:
      IsRun = true;
      SetHeadCollider(true);
      SetTriggerShape(BoxStandWalk_Offset_Trigger, BoxStandWalk_Size_Trigger);
      SetMainAnimation(anim_walk);
      break;
    case HS::Happy: {
      IsRun = false;
      SetBodyMaterial(ms1);
      SetHeadCollider(true);
      StopHorizontal();
      // The upper bound is exclusive, as PlayRandomIdle also relies on. So 67 to 99 and 34 to 66
      // give 33 chances each to the second and third dance, and 0 to 33 gives 34 to the first.
      const int r = engine().random().Range(0, 100);
      PlayAnimation(r >= 67 ? anim_happy2 : r >= 34 ? anim_happy3 : anim_happy, true);
      // Silence first, clip second; the other way round would cut off the win sound. Both death
      // paths keep this order too.
      StopSoundAndMusic();
      PlayClip(Clip::PlayerWin, true);
      StopRoutine(_coroutineWin);
      _coroutineWin = StartRoutine(WinRoutine());
      break;
    }
    case HS::Die: Die(); break;
    case HS::DieTreasure:
      IsRun = false;
      if (_capsuleTrigger) _capsuleTrigger->SetEnabled(false);
      PlayAnimation(anim_die_treasure, false);
      StopHorizontal();
      StopSoundAndMusic();
      PlayClip(Clip::PlayerDie, true);
      StopRoutine(_coroutineLose);
      StartLoseRoutine();
      break;
    case HS::Turn:
      IsRun = false;
      SetHeadCollider(true);
      StopHorizontal();
      // No turn animation is waited for: the handler is called directly and the hero is back in
      // his former state before this call returns. Turning while walking goes Walk, Turn, Walk,
      // and the second Walk restores the IsRun cleared above.
      OnAnimationComplete(pf::TrackEntry{});
      break;
    case HS::None: break;
  }
}

// Entry work of the Die state. With the body and trigger colliders off and an upward speed of 10,
// the hero hops and then drops past the level instead of landing. LoseRoutine stops the body
// later, when the panel is due.
void HeroController::Die() {
  IsRun = false;
  SetHeadCollider(false);
  if (_boxStandBody) _boxStandBody->SetEnabled(false);
  if (_capsuleTrigger) _capsuleTrigger->SetEnabled(false);
  if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    // Drawn above the level and outside any mask while it hops off the screen.
    if (auto* figure = skeleton->gameObject().GetComponent<pf::FigureRenderer>()) {
      figure->maskInteraction = pf::MaskInteraction::None;
      figure->order = 300;
    }
    pf::Tweens::Scale(skeleton->transform(), 1.3f, 0.5f).SetEase(pf::Ease::Linear);
  }
  PlayAnimation(anim_die, false);
  currentVelocity = {0, 10};
  if (heroRigidbody) heroRigidbody->SetVelocity(currentVelocity);
  StopSoundAndMusic();
  PlayClip(Clip::PlayerDie, true);
  StartLoseRoutine();
}

// Ends a turn: returns to the interrupted state, then mirrors the figure to DirectionHero. It is
// meant for the Turn state and logs an error in any other.
void HeroController::OnAnimationComplete(pf::TrackEntry) {
  if (heroState_ != HS::Turn) {
    pf::Log::Error(kTag, pf::Str("HeroController OnAnimationComplete not handle state ", HeroStateName(heroState_)));
    return;
  }
  ChangeState(heroStateOld_);
  FaceScale();
}

// Sets the sign of the scale from DirectionHero and keeps its size, so 0.8 facing left becomes
// -0.8. Working from the absolute value means a repeated call does not flip him back. Directions
// other than left and right change nothing.
void HeroController::FaceScale() {
  pf::Vec2 scale = transform().localScale();
  if (DirectionHero == Swipe::Right) scale.x = std::fabs(scale.x);
  else if (DirectionHero == Swipe::Left) scale.x = -std::fabs(scale.x);
  else return;
  transform().SetLocalScale(scale);
}

// Listener for Hero_Init_Skin, also called directly by StartGame. A bandaged hero ignores it, so a
// skin chosen meanwhile does not remove the bandages.
void HeroController::InitSkin(const std::any&) {
  if (IsMummies) return;
  const std::int32_t index = SaveLoadData::Data.IdSkinCharacter;
  if (index < 0 || static_cast<std::size_t>(index) >= skins.size()) {
    // A record from a newer build, or edited by hand: keep the skin the hero wears.
    pf::Log::Error(kTag, pf::Str("skin index ", index, " is outside the ", skins.size(), " hero skins; skin kept"));
    return;
  }
  RefreshSkin(skins[static_cast<std::size_t>(index)]);
}

void HeroController::InitSkinMummies() {
  IsMummies = true;
  RefreshSkin(skin_xac_uop);
}

void HeroController::RefreshSkin(std::string_view skin) {
  pf::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  skeleton->SetSkin(skin);
  skeleton->SetToSetupPose();
  skeleton->Apply();
}

void HeroController::SetMainAnimation(std::string_view name) {
  if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetMainAnimation(name);
}

// Plays on track 0. Without a skeleton it returns an empty entry, and PlayRandomIdle still sets a
// callback on that.
pf::TrackEntry HeroController::PlayAnimation(std::string_view name, bool loop) {
  pf::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  return skeleton ? skeleton->SetAnimation(0, name, loop) : pf::TrackEntry{};
}

void HeroController::PlayRandomIdle() {
  // Keeps the fixed step from picking another variant while this one plays. With no variants it
  // stays set until the hero walks, which clears it.
  checkIdle = true;
  if (anim_rds.empty()) return;  // no variants: the hero just stands
  const int pick = engine().random().Range(0, static_cast<int>(anim_rds.size()));
  pf::TrackEntry entry = PlayAnimation(anim_rds[static_cast<std::size_t>(pick)], false);
  const pf::Ref<HeroController> self(this);
  // When the variant ends, the countdown starts again at 3 seconds, so variants alternate with
  // plain idling. The hero may be gone by then, hence the Ref.
  entry.OnComplete([self](pf::TrackEntry) {
    HeroController* hero = self.Get();
    if (!hero) return;
    hero->checkIdle = false;
    hero->timeRdIdle = kIdleVariantAfter;
    hero->PlayAnimation(hero->anim_idle, false);
  });
}

// Steps 2 to 4 of the animation choice: before the walk writes the velocity.
void HeroController::PickAnimationBeforeWalk(pf::Vec2 velocity) {
  // Speeds between the two limits choose nothing here and leave the choice to
  // PickAnimationAfterWalk.
  if (velocity.y >= kAirborne) SetMainAnimation(anim_jump);
  else if (velocity.y <= -kAirborne) SetMainAnimation(anim_fall_down);
}

// Steps 5 to 8: after the walk wrote the velocity.
void HeroController::PickAnimationAfterWalk() {
  // The cheer outranks walking and idling, so this step does not replace it with either.
  if (CheckWin) {
    SetMainAnimation(anim_happy);
    return;
  }
  // In the air the jump or fall picture has already been chosen for this step; going on would
  // replace it with walk or idle.
  if (currentVelocity.y >= kAirborne || currentVelocity.y <= -kAirborne) return;
  // Drift of up to 0.15 either way counts as standing. Real walking refills the idle countdown and
  // allows a new variant later.
  if (currentVelocity.x > kStandingSpeed || currentVelocity.x < -kStandingSpeed) {
    timeRdIdle = kIdleVariantAfter;
    checkIdle = false;
    SetMainAnimation(anim_walk);
    return;
  }
  // Counts down in fixed steps: at 0.02 s a step, 3 seconds take about 150 steps of plain idling
  // before a variant is picked.
  if (timeRdIdle >= 0) {
    timeRdIdle -= engine().time().fixedDeltaTime;
    SetMainAnimation(anim_idle);
  } else if (!checkIdle) {
    PlayRandomIdle();
  }
}

// =======================================================================================
// Lifecycle
// =======================================================================================

void HeroController::OnCreate() {
  Instance = this;
  // The hero wears ms0 while walking and ms1 at rest or after a launch has settled. ms0 and ms1
  // refer to objects held by the owned pointers, which must live as long as the body uses them.
  ms0Owned_ = std::make_unique<pf::PhysicsMaterial2D>("Ms0", 0.0f, 0.0f);
  ms1Owned_ = std::make_unique<pf::PhysicsMaterial2D>("Ms1", 1.0f, 0.0f);
  ms0 = ms0Owned_.get();
  ms1 = ms1Owned_.get();
  // A body set in the scene data wins; the one on the hero's own object is the fallback.
  if (!heroRigidbody) heroRigidbody = gameObject().GetComponent<pf::Rigidbody2D>();
  if (!heroRigidbody)
    pf::Log::Error(kTag, pf::Str(gameObject().name(), ": the hero has no rigid body; it cannot move"));
  SetBodyMaterial(ms1);
  // Taken from the mirrored scale so that it agrees with the drawn figure. Otherwise a first press
  // in the facing direction would be handled as a turn.
  DirectionHero = transform().localScale().x > 0 ? Swipe::Right : Swipe::Left;
  if (pf::Camera* camera = pf::Camera::Main(gameObject().world())) GameManager::FitCamera(*camera, camera->aspect());
  if (pf::CircleCollider2D* head = _boxStandHead.Get()) _headColis = head->gameObject().GetComponent<HeadCollision>();
}

void HeroController::OnEnable() {
  // Before the first start OnStart does the registering, so this covers later re-enabling.
  // skinListening_ keeps the pair with OnDisable balanced and prevents a double registration.
  if (started_ && !skinListening_) {
    EventDispatcherExtension::AddListener(EventID::Hero_Init_Skin,
                                          EventDispatcher::ActionCallback::Of(*this, &HeroController::InitSkin));
    skinListening_ = true;
  }
}

void HeroController::OnStart() {
  started_ = true;
  CheckWin = false;
  EventDispatcherExtension::AddListener(EventID::Hero_Init_Skin,
                                        EventDispatcher::ActionCallback::Of(*this, &HeroController::InitSkin));
  skinListening_ = true;
  StartGame();
  if (UiManager* ui = UiManager::Instance.Get()) {
    // The interface keeps these callbacks and may outlive the hero, so they hold a Ref and do
    // nothing once he is gone.
    const pf::Ref<HeroController> self(this);
    ui->OnSetEvent(
        [self](bool isRight) {
          if (HeroController* hero = self.Get()) hero->OnControllMove(isRight);
        },
        [self] {
          if (HeroController* hero = self.Get()) hero->OnStop();
        });
  }
}

void HeroController::StartGame() {
  const std::int32_t level = SaveLoadData::Data.CurrentLevel;
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.Get()) {
    analytics->Event_level_start(level);
    analytics->VornEvent_Level_Start(level);
  }
  if (!LevelTutorialPresent()) SetLevelTouch(true);
  PlayLevelMusic();
  // Has to come before InitSkin below, which returns early while IsMummies is set.
  IsMummies = IsRun = IsJump = IsLock = IsShield = false;
  speedHero = Speed;
  // The skeleton renderer's tint-black colour has no counterpart in our figure renderer:
  // its neutral value (opaque black) is what the figures always draw with.
  InitSkin({});
}

void HeroController::OnDisable() {
  if (skinListening_) {
    EventDispatcherExtension::RemoveListener(EventID::Hero_Init_Skin,
                                             EventDispatcher::ActionCallback::Of(*this, &HeroController::InitSkin));
    skinListening_ = false;
  }
}

void HeroController::OnDestroy() {
  // Clears the shared instance if it is still this hero; another one created in the meantime keeps
  // its place.
  if (Instance.Get() == this) Instance.Reset();
}

// =======================================================================================
// 2. Movement and control
// =======================================================================================

void HeroController::SetBodyMaterial(const pf::Ref<pf::PhysicsMaterial2D>& material) {
  // The fixed step asks for ms0 on each walking step, so the comparison saves setting the same
  // material over and over.
  if (pf::Rigidbody2D* body = heroRigidbody.Get(); body && body->sharedMaterial() != material.Get())
    body->SetSharedMaterial(material);
}

void HeroController::SetHeadCollider(bool on) {
  if (pf::CircleCollider2D* head = _boxStandHead.Get()) head->SetEnabled(on);
}

void HeroController::SetTriggerShape(pf::Vec2 offset, pf::Vec2 size) {
  pf::CapsuleCollider2D* sensor = _capsuleTrigger.Get();
  if (!sensor) return;
  // Writes a value when it differs, so repeated state changes leave an unchanged sensor alone.
  if (sensor->offset() != offset) sensor->SetOffset(offset);
  if (sensor->size() != size) sensor->SetSize(size);
}

// Clears the sideways speed and keeps the vertical one, so a hero stopped in the air goes on
// falling.
void HeroController::StopHorizontal() {
  pf::Rigidbody2D* body = heroRigidbody.Get();
  if (!body) return;
  currentVelocity = {0, body->velocity().y};
  body->SetVelocity(currentVelocity);
}

void HeroController::OnControllMove(bool isRight) {
  if (IsLock) return;
  IsRun = true;
  // The turn goes first because passing through Turn clears IsRun. A walking hero gets it back on
  // returning to Walk; any other gets it from the ChangeState call at the end.
  OnSwipeManagerOnOnSwipeDetected(isRight ? Swipe::Right : Swipe::Left, {});
  SetBodyMaterial(ms0);
  ChangeState(HS::Walk);
}

// Leaves the body's velocity alone. With IsRun off the fixed step no longer imposes a walking
// speed, so whatever remains is up to physics.
void HeroController::OnStop() {
  IsRun = false;
  SetBodyMaterial(ms1);
  ChangeState(HS::Off);
}

// Walks the way the hero already faces, without a turn. IsRun is set here as well as in
// ChangeState because after AutoStop the state may still be Walk, and then ChangeState returns
// without doing anything.
void HeroController::AutoRun() {
  if (IsDie() || isWin_ || IsLock) return;
  IsRun = true;
  SetBodyMaterial(ms0);
  ChangeState(HS::Walk);
}

// Stops the hero at once but keeps the state, unlike OnStop, which leaves his velocity and
// switches to Off.
void HeroController::AutoStop() {
  if (IsDie() || isWin_ || IsLock) return;
  IsRun = false;
  SetBodyMaterial(ms1);
  StopHorizontal();
}

// Holds the hero in place with the standing picture. The kinematic body no longer falls, and
// IsLock makes input and the fixed step skip him. UnLockMove is the counterpart.
void HeroController::LockMoveAnimOff() {
  if (pf::Rigidbody2D* body = heroRigidbody.Get()) {
    body->SetIsKinematic(true);
    body->SetVelocity({});
  }
  currentVelocity = {};
  SetBodyMaterial(ms1);
  ChangeState(HS::Off);
  IsRun = false;
  // Set last: it marks the hero as held once body, material and state are in place.
  IsLock = true;
}

// As LockMoveAnimOff, but entering Idle leaves the head collider, trigger shape and current
// animation as they are.
void HeroController::LockMoveAnimIdle() {
  if (pf::Rigidbody2D* body = heroRigidbody.Get()) {
    body->SetIsKinematic(true);
    body->SetVelocity({});
  }
  currentVelocity = {};
  SetBodyMaterial(ms1);
  ChangeState(HS::Idle);
  IsRun = false;
  IsLock = true;
}

// Holds the hero for a pipe. The body is stopped but not made kinematic here; UnLockPipe releases
// it and clears its speed again.
void HeroController::LockPipeActive() {
  currentVelocity = {};
  if (pf::Rigidbody2D* body = heroRigidbody.Get()) body->SetVelocity({});
  SetBodyMaterial(ms1);
  ChangeState(HS::Off);
  IsRun = false;
  IsLock = true;
}

// Gives the body back to physics and lifts the lock. It starts no walk: IsRun stays off until
// input or AutoRun sets it.
void HeroController::UnLockMove() {
  SetBodyMaterial(ms1);
  if (pf::Rigidbody2D* body = heroRigidbody.Get()) body->SetIsKinematic(false);
  IsLock = false;
}

void HeroController::UnLockPipe() {
  currentVelocity = {};
  // Cleared before the body becomes dynamic again, so no speed from the passage carries over.
  if (pf::Rigidbody2D* body = heroRigidbody.Get()) body->SetVelocity({});
  SetBodyMaterial(ms1);
  if (pf::Rigidbody2D* body = heroRigidbody.Get()) body->SetIsKinematic(false);
  if (pf::CapsuleCollider2D* sensor = _capsuleTrigger.Get()) {
    // Ends with the sensor enabled, even if it was off before.
    sensor->SetEnabled(false);
    sensor->SetEnabled(true);
  }
  IsLock = false;
}

// Launches the hero by setting his velocity outright; nothing is added to the old one. IsJump
// keeps the fixed step from overwriting that velocity with walking, and it is cleared by the next
// solid contact in OnCollisionBegin.
void HeroController::AddForceFriction(pf::Vec2 forceAdd) {
  IsRun = false;
  IsJump = true;
  if (pf::Rigidbody2D* body = heroRigidbody.Get()) body->SetVelocity(forceAdd);
  ChangeState(HS::Off);
  // A second launch restarts the wait, so the first one's timer cannot change the material early.
  StopRoutine(IsJumpFalse);
  IsJumpFalse = StartRoutine(LaunchEndRoutine());
}

pf::Routine HeroController::LaunchEndRoutine() {
  // Changes the material 0.3 s after the launch. The flight itself is not ended here, since IsJump
  // is left alone.
  co_await pf::Wait(kLaunchMaterialDelay);
  SetBodyMaterial(ms1);
}

// Sets a velocity without raising IsJump, so the normal fixed step carries on and the hero can
// walk again at once.
void HeroController::AddForceTeleportZero(pf::Vec2 velocity) {
  IsRun = false;
  SetBodyMaterial(ms1);
  if (pf::Rigidbody2D* body = heroRigidbody.Get()) body->SetVelocity(velocity);
  ChangeState(HS::Off);
}

void HeroController::SetGravityScaleHero(float gravityScale) {
  if (pf::Rigidbody2D* body = heroRigidbody.Get()) body->SetGravityScale(gravityScale);
}

void HeroController::OnSwipeManagerOnOnSwipeDetected(Swipe direction, pf::Vec2) {
  // A press in the current direction is no turn, so holding or repeating a key neither re-enters
  // Turn nor reports to the tutorial.
  if (IsDie() || isWin_ || IsLock || direction == DirectionHero) return;
  DirectionHero = direction;
  if (direction != Swipe::Right && direction != Swipe::Left) return;
  // A standing hero is mirrored directly and stays in Off. Otherwise Turn does the mirroring and
  // brings the former state back.
  if (heroState_ == HS::Off) FaceScale();
  else ChangeState(HS::Turn);
  // The first level's tutorial waits for exactly these turns.
  if (TutorialControlLv0* tutorial = TutorialControlLv0::instance.Get()) tutorial->HeroTurned(direction);
}

void HeroController::HandleKey(bool isRight) {
  if (IsLock) return;
  IsRun = true;
  OnSwipeManagerOnOnSwipeDetected(isRight ? Swipe::Right : Swipe::Left, {});
  SetBodyMaterial(ms0);
  ChangeState(HS::Walk);
}

void HeroController::OnUpdate() {
  const pf::Input* input = pf::Input::Find(engine());
  if (!input) return;
  // The arrows walk as A and D do. Letting go of one walk key while another is still held
  // walks on the held one's way, so a quick change of direction never stops the hero.
  const bool leftDown = input->GetKeyDown("A") || input->GetKeyDown("Left");
  const bool rightDown = input->GetKeyDown("D") || input->GetKeyDown("Right");
  // If both directions go down in one frame, the right one is handled last and wins.
  if (leftDown) HandleKey(false);
  if (rightDown) HandleKey(true);
  if (leftDown || rightDown) return;
  if (!(input->GetKeyUp("A") || input->GetKeyUp("D") || input->GetKeyUp("Left") || input->GetKeyUp("Right"))) return;
  const bool leftHeld = input->GetKey("A") || input->GetKey("Left");
  const bool rightHeld = input->GetKey("D") || input->GetKey("Right");
  // One side held walks that way: with A and D down, releasing D leaves A and the hero turns left.
  // With both sides still held nothing changes, and with neither he stops.
  if (leftHeld != rightHeld) HandleKey(rightHeld);
  else if (!leftHeld) OnStop();
}

void HeroController::AlignWithGround() {
  pf::Transform& t = transform();
  const pf::Vec2 position = t.position();
  const pf::Vec2 scale = t.localScale();
  const pf::Vec2 bodyOffset = _boxStandBody ? _boxStandBody->offset() : pf::Vec2{};
  // Centre of the body collider in the world. The sideways offset follows the mirrored scale.
  // FallingRockTest uses this point too.
  possHit = {position.x + bodyOffset.x * scale.x, position.y + bodyOffset.y};

  pf::Vec2 target{0, 1};
  if (pf::PhysicsWorld* physics = pf::PhysicsWorld::Find(engine())) {
    const pf::RaycastHit2D hit = physics->Raycast(possHit, {0, -1}, kGroundRayLength, layerHitCast);
    // Surfaces whose normal does not point upward are ignored. With no usable ground the target
    // stays straight up, so the hero rights himself in the air.
    if (hit && hit.normal.y > 0) target = hit.normal;
  }
  const pf::Vec2 up = t.up();
  // Closes a tenth of the gap per step, so a change of slope is smoothed out. Going from upright
  // to a normal of (-0.5, 0.87), the first step gives about (-0.05, 0.99), a tilt of roughly 3
  // degrees towards the final 30.
  const pf::Vec2 next = up + (target - up) * kUpTurnPerStep;
  const float degrees = std::atan2(-next.x, next.y) * pf::kRad2Deg;
  if (degrees != t.rotation()) t.SetRotation(degrees);
}

// One physics step. The order matters: the ground alignment refreshes possHit, airborne pictures
// are chosen from the speed physics left, then the walk writes its speed and the grounded pictures
// are chosen from that.
void HeroController::OnFixedUpdate() {
  CheckLeftTheWorld();
  if (IsLock) return;
  AlignWithGround();

  pf::Rigidbody2D* body = heroRigidbody.Get();
  if (!body) return;
  const pf::Vec2 velocity = body->velocity();
  if (IsJump) {
    if (velocity.y >= kLaunchAirborne) SetMainAnimation(anim_jump);
    else if (velocity.y <= -kLaunchAirborne) SetMainAnimation(anim_fall_down);
  }
  // Past this point the velocity is rewritten. Leaving here protects the death hop and a launch,
  // which set their own speeds.
  if (IsDie() || isWin_ || IsJump) return;
  PickAnimationBeforeWalk(velocity);

  currentVelocity = velocity;
  if (IsRun) {
    SetBodyMaterial(ms0);
    // Falling faster than 6 drops the sideways speed: at -7 the hero falls straight down, at -5 he
    // can still steer.
    if (currentVelocity.y < kFastFall) currentVelocity.x = 0;
    else currentVelocity.x = transform().localScale().x >= 0 ? speedHero : -speedHero;
  }
  body->SetVelocity(currentVelocity);
  // Reads the speed just requested rather than the one achieved, so a hero pushing against a wall
  // still shows the walk.
  PickAnimationAfterWalk();
}

// =======================================================================================
// 3. Contacts, death and victory
// =======================================================================================

void HeroController::OnTriggerBegin(pf::Collider2D& other) {
  pf::GameObject& object = other.gameObject();
  const std::string& tag = object.tag();
  if (tag == GameConfig::Lava) {
    // The shield is tested at the contact. KillByLava and the other kill operations don't test it,
    // so a direct call kills a shielded hero.
    if (!IsShield) KillByLava();
  } else if (tag == GameConfig::Fire) {
    if (!IsShield) KillByFire();
  } else if (tag == GameConfig::Trap || tag == GameConfig::TrapLightning) {
    if (!IsShield && !IsDie()) ChangeState(HS::Die);
  } else if (tag == GameConfig::Monster) {
    if (!IsShield && !IsLock) StompTest();
  } else if (tag == GameConfig::RockBall) {
    FallingRockTest(other);
  } else if (tag == GameConfig::Coin) {
    PickUpCoin(object);
  } else if (tag == GameConfig::BoxCoin) {
    TouchBoxCoin(object);
  }
}

void HeroController::OnCollisionBegin(const pf::Collision2D&) {
  // Any solid contact ends a launch, not just the ground, and hands movement back to the fixed
  // step.
  if (IsJump) {
    IsJump = false;
    ChangeState(HS::Idle);
  }
  // A dead or cheering hero keeps its animation; the step would not bring it back.
  if (IsDie() || CheckWin) return;
  // Shown for the moment of contact; the next fixed step switches back to walking if the hero is
  // running.
  SetMainAnimation(anim_idle);
}

// Decides a monster contact: a monster in a thin box under the feet is stomped, otherwise the hero
// dies. The box is 0.2 high and as wide as the trigger capsule, whose offset is mirrored with the
// hero.
void HeroController::StompTest() {
  pf::PhysicsWorld* physics = pf::PhysicsWorld::Find(engine());
  if (!physics) return;
  const pf::Transform& t = transform();
  const pf::Vec2 position = t.position();
  const float scaleX = t.localScale().x;
  const pf::CapsuleCollider2D* sensor = _capsuleTrigger.Get();
  const pf::Vec2 sensorOffset = sensor ? sensor->offset() : pf::Vec2{};
  const float sensorWidth = sensor ? sensor->size().x * std::fabs(scaleX) : 0.0f;
  const pf::Vec2 feet{position.x + sensorOffset.x * scaleX, position.y};
  // The mask is the one used for rocks, so it must include the monsters' layer for a stomp to be
  // found.
  physics->OverlapBoxAll(feet, {sensorWidth, 0.2f}, t.rotation(), layerHitRockBall, overlaps_);
  for (pf::Collider2D* collider : overlaps_) {
    if (!collider->gameObject().CompareTag(GameConfig::Monster)) continue;
    pf::GameObject& monster = collider->gameObject();
    const std::int64_t step = engine().time().fixedStepCount;
    // Several colliders of one monster can report in the same step. The repeat returns without a
    // second reward, and also without reaching the death below.
    if (lastStompStep_ == step && lastStomped_.Get() == &monster) return;
    if (!StompMonster(monster)) continue;
    lastStomped_ = &monster;
    lastStompStep_ = step;
    SpawnEffect(GameManager::Instance ? std::string_view(GameManager::Instance->FxTextCoin) : std::string_view(),
                position, 0.5f);
    SaveLoadData::AddCoin(kCoinStomp);
    SaveLoadData::SaveData();
    // A bounce of 4 upward replaces the fall, lifting the hero off the monster.
    currentVelocity = {0, 4};
    if (heroRigidbody) heroRigidbody->SetVelocity(currentVelocity);
    return;
  }
  // Must precede IsLock, because AutoStop does nothing for a locked hero. Die then sets its own
  // hop speed.
  AutoStop();
  IsLock = true;
  if (!IsDie()) ChangeState(HS::Die);
}

void HeroController::CheckLeftTheWorld() {
  // A held hero goes where his carrier takes him (pipes, teleports) and comes back.
  if (IsDie() || isWin_ || IsLock) return;
  const pf::Camera* camera = pf::Camera::Main(gameObject().world());
  if (!camera) return;
  const pf::Vec2 centre = camera->transform().position();
  const pf::Vec2 half = camera->halfExtents();
  const pf::Vec2 feet = transform().position();
  // Above the view is left alone: bubbles, lifts and launches carry him up and bring him back.
  const bool below = feet.y < centre.y - half.y - kOutOfWorldMargin;
  const bool beside = std::fabs(feet.x - centre.x) > half.x + kOutOfWorldMargin;
  if (!below && !beside) return;
  pf::Log::Info(kTag, pf::Str("the hero left the world at (", feet.x, ", ", feet.y, ")"));
  AutoStop();
  // Detached so that a moving parent does not carry the death hop along.
  transform().SetParent(nullptr);
  ChangeState(HS::Die);
}

void HeroController::FallingRockTest(pf::Collider2D& rock) {
  const pf::Rigidbody2D* rockBody = rock.attachedRigidbody();
  // The rock has to be falling faster than 1 to count, so one rolling past or lying still does no
  // harm.
  if (!rockBody || rockBody->velocity().y >= -1.0f) return;
  pf::PhysicsWorld* physics = pf::PhysicsWorld::Find(engine());
  if (!physics) return;
  const pf::Transform& t = transform();
  const float bodyWidth = _boxStandBody ? _boxStandBody->size().x * std::fabs(t.localScale().x) : 0.0f;
  // Looks for a rock in a strip 0.4 high, one unit above the body's centre and as wide as the
  // body. A falling rock that merely brushes his side misses it.
  physics->OverlapBoxAll(possHit + pf::Vec2{0, 1}, {bodyWidth, 0.4f}, t.rotation(), layerHitRockBall, overlaps_);
  for (pf::Collider2D* collider : overlaps_) {
    if (collider->gameObject().CompareTag(GameConfig::RockBall)) {
      if (!IsDie()) ChangeState(HS::Die);
      return;
    }
  }
}

void HeroController::PickUpCoin(pf::GameObject& coin) {
  // The sensor and the body may both report the same coin in one step; it pays once.
  if (coin.IsPendingDestroy()) return;
  PlayClip(Clip::EatCoin, false);
  // Read before the coin is destroyed, as both effects appear where it was.
  const pf::Vec2 position = coin.transform().position();
  if (GameManager* manager = GameManager::Instance.Get()) {
    SpawnEffect(manager->FxGetCoin, position, 0.5f);
    SpawnEffect(manager->FxTextCoin, position, 0.5f);
  }
  coin.world().Destroy(coin);
  SaveLoadData::AddCoin(kCoinPickup);
  SaveLoadData::SaveData();
}

void HeroController::KillByLava() {
  if (IsDie()) return;
  if (GameManager* manager = GameManager::Instance.Get())
    SpawnEffect(manager->FxSmokeLava, transform().position(), 2.0f);
  transform().SetParent(nullptr);
  ChangeState(HS::Die);
}

void HeroController::KillByFire() {
  if (IsDie()) return;
  // A held hero has a kinematic body that would not fall; releasing it first lets the death hop
  // play out.
  UnLockMove();
  ChangeState(HS::Die);
}

void HeroController::KillByTrap() {
  if (!IsDie()) ChangeState(HS::Die);
}

void HeroController::KillByTrapLightning() {
  if (!IsDie()) ChangeState(HS::Die);
}

void HeroController::KillByMonter() {
  if (!IsDie()) ChangeState(HS::Die);
}

void HeroController::KillByBee() {
  if (!IsDie()) ChangeState(HS::Die);
}

void HeroController::KillByTreaSure() {
  if (!IsDie()) ChangeState(HS::DieTreasure);
}

// Death without the hop, animation or collider changes: the state is written directly, bypassing
// ChangeState and Die. The lose routine is started on the keeper, so the wait does not run on the
// hero, who has just been swallowed.
void HeroController::KillBySwallow(pf::Behaviour& keeper) {
  if (IsDie()) return;
  heroStateOld_ = heroState_;
  heroState_ = HS::Die;
  IsRun = false;
  StopSoundAndMusic();
  PlayClip(Clip::PlayerDie, true);
  _coroutineLose = keeper.StartRoutine(LoseRoutine(kLoseDelay));
}

// Works from the record and the callback alone and changes neither; WinRoutine stores the result.
// The level it sees is already the next one, since the win has been counted by then.
HeroController::WinPopupChoice HeroController::ChooseWinPopup(const SaveLoadData& data,
                                                              const std::function<bool(int)>& isAdsSkin) {
  const std::int32_t level = data.CurrentLevel;
  // Until the player has rated, this picks levels 7, 37, 67 and so on. None is a multiple of 5, so
  // it does not compete with the skin round.
  if (!data.IsRated && level % 30 == 7) return {WinPopup::PanelRate, -1};
  if (level != 0 && level % 5 == 0) {
    for (int i = 0; i < GameConfig::MAX_Skin; ++i) {
      const auto index = static_cast<std::size_t>(i);
      const bool owned = index < data.PlayerData.size() && data.PlayerData[index].StatusSkin >= 0;
      // Takes the lowest unowned ad skin above the last one offered. With 2 offered last and ad
      // skins 1, 4 and 6 unowned, the answer is 4. A skin with no entry in the record counts as
      // unowned.
      if (isAdsSkin && isAdsSkin(i) && !owned && i > data.IdSkinShowWatchAds) return {WinPopup::SkinOffer, i};
    }
  }
  return {WinPopup::PanelWin, -1};
}

pf::Routine HeroController::WinRoutine() {
  SetLevelTouch(false);
  co_await pf::Wait(kWinFixDelay);
  // Set 0.6 s into the win, so until then the fixed step still moves the body and lets the hero
  // settle. The panel follows 2.4 s later, 3 seconds after the win.
  isWin_ = true;
  co_await pf::Wait(kWinPanelDelay);
  // A hero who died during the wait gets no reward and no win popup.
  if (IsDie()) co_return;

  IsShield = true;
  SaveLoadData& data = SaveLoadData::Data;
  // Capped, so winning the last level leaves the player on it.
  data.CurrentLevel = std::min(data.CurrentLevel + 1, GameConfig::MAX_LEVEL);
  data.CurrentLevelMax = std::max(data.CurrentLevelMax, data.CurrentLevel);
  SaveLoadData::AddCoin(kCoinWin);
  SaveLoadData::SaveData();

  const WinPopupChoice choice = ChooseWinPopup(data, &HeroController::IsAdsSkin);
  const bool skinRound = data.CurrentLevel != 0 && data.CurrentLevel % 5 == 0;
  if (choice.popup == WinPopup::PanelRate) {
    ShowPopup("PanelRate");
    co_return;
  }
  if (choice.popup == WinPopup::SkinOffer) {
    // Stored before the popup is shown, so the next skin round looks beyond this skin.
    data.IdSkinShowWatchAds = choice.skinIndex;
    SaveLoadData::SaveData();
    ShowSkinOffer(choice.skinIndex);
    co_return;
  }
  // A skin round with nothing left to offer resets the marker, and the next one searches again
  // from index 1.
  if (skinRound) {
    data.IdSkinShowWatchAds = 0;
    SaveLoadData::SaveData();
  }
  ShowPopup("PanelWin");
}

void HeroController::StartLoseRoutine() { _coroutineLose = StartRoutine(LoseRoutine(kLoseDelay)); }

pf::Routine HeroController::LoseRoutine(float delay) {
  SetLevelTouch(false);
  co_await pf::Wait(delay);
  // Freezes the body before the panel appears, so a hero who dropped off the screen does not keep
  // falling behind it.
  if (pf::Rigidbody2D* body = heroRigidbody.Get()) {
    body->SetGravityScale(0);
    body->SetVelocity({});
    body->SetIsKinematic(true);
  }
  ShowPopup("PanelLose");
}

// =======================================================================================
// Seams to the rest of the game
// =======================================================================================

void HeroController::SetLevelTouch(bool enabled) {
  pf::Camera* camera = pf::Camera::Main(gameObject().world());
  if (!camera) return;
  if (auto* raycaster = camera->gameObject().GetComponent<pf::PhysicsPointerRaycaster>())
    raycaster->SetEnabled(enabled);
}

bool HeroController::LevelTutorialPresent() {
  // The tutorial controllers of levels 0 to 2 switch touch on themselves, step by step.
  return TutorialControlLv0::instance || TutorialControlLv1::instance || TutorialControlLv2::instance;
}

bool HeroController::IsAdsSkin(int index) { return SkinCatalogueRow(index).typeSkin == TypeSkin::Ads; }

void HeroController::ShowPopup(std::string_view name) {
  UiManager* ui = UiManager::Instance.Get();
  if (!ui) {
    pf::Log::Warning(kTag, pf::Str("no interface root to show ", name, " on"));
    return;
  }
  ui->ShowPopupNamed(name, {}, {}, true, true);
}

void HeroController::ShowSkinOffer(int skinIndex) {
  UiManager* ui = UiManager::Instance.Get();
  PanelCharacterStoreInfo* offer = ui ? ui->ShowPopup<PanelCharacterStoreInfo>({}, {}, true, true) : nullptr;
  if (!offer) {
    // Without the offer's popup the player still gets the way on to the next level.
    pf::Log::Warning(kTag, pf::Str("no skin offer popup for skin ", skinIndex, "; showing the win panel"));
    ShowPopup("PanelWin");
    return;
  }
  offer->InitDataPanelCharater(skinIndex);
}

void HeroController::SpawnEffect(std::string_view effect, pf::Vec2 position, float returnAfter) {
  // An empty name means no effect; StompTest passes one when there is no game manager.
  if (effect.empty()) return;
  pf::ObjectPool* pool = engine().GetSystem<pf::ObjectPool>();
  if (!pool) return;
  // The effect goes back to the pool after returnAfter seconds, so callers need not keep track of
  // it.
  if (pf::GameObject* fx = pool->Spawn(effect, position)) pool->Return(*fx, returnAfter);
}

void HeroController::PlayLevelMusic() {
  SoundManager& sound = SoundManager::Instance();
  sound.StopSound();
  sound.UnmuteSound();
  // Music changes every five levels and repeats after fifteen: level 7 gives band 7 and the second
  // track, level 17 gives band 2 and the first.
  const std::int32_t band = SaveLoadData::Data.CurrentLevel % 15;
  sound.PlayMusic(band < 5 ? sound.GameMusic1 : band < 10 ? sound.GameMusic2 : sound.GameMusic3);
}

void HeroController::StopSoundAndMusic() {
  SoundManager& sound = SoundManager::Instance();
  sound.StopSound();
  sound.StopMusic();
}

void HeroController::PlayClip(Clip clip, bool uiSource) {
  SoundManager& sound = SoundManager::Instance();
  const pf::AudioClip* audio = clip == Clip::PlayerWin   ? sound.PlayerWin
                               : clip == Clip::PlayerDie ? sound.PlayerDie
                                                         : sound.EatCoin;
  sound.PlaySound(audio, 1.0f, uiSource);
}

bool HeroController::StompMonster(pf::GameObject& monster) {
  // A collider on a child still belongs to the monster above it.
  MonsterBase* stompable = monster.GetComponentInParent<MonsterBase>();
  // False tells StompTest to try the next collider, so an object merely tagged as a monster gives
  // no reward.
  if (!stompable) return false;
  stompable->MonsterDieJump();
  return true;
}

void HeroController::TouchBoxCoin(pf::GameObject& box) {
  if (BoxCoin* coinBox = box.GetComponentInParent<BoxCoin>()) coinBox->ActiveBoxCoin();
  else pf::Log::Warning(kTag, pf::Str(box.name(), ": tagged BoxCoin but has no coin box to bump"));
}

}  // namespace pinfall
