// TutorialTestLevel: a small level for the tutorial controllers' tests: the main camera
// with its tap ray caster, a swipe detector, a floor, the shipped hero standing at
// (-1, 0) facing right, a target object at (1.5, 2) with a switched-off box collider (the
// lever, switch, wheel or spring button a step points at), the shipped hand and one
// controller of the given type wired to them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/physics_pointer_raycaster.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/hero/swipe_manager.h"
#include "game/ui/tutorial/tutorial_hand.h"
#include "tests/support/game_test_engine.h"

namespace pinfall::test {

class TutorialTestLevel : public GameTestEngine {
 protected:
  static constexpr pf::Vec2 kHeroAt{-1.0f, 0.0f};
  static constexpr pf::Vec2 kTargetAt{1.5f, 2.0f};

  /// Loads the level with a controller of `type`; `fields` is JSON text added to its
  /// component entry (",\"SwitchLeverLv1\":\"target\""). Runs no frame.
  void MakeLevel(const std::string& type, const std::string& fields = "") {
    ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
      {"id":"camera","name":"Main Camera","tag":"MainCamera",
       "components":[{"type":"Camera","size":6.4},{"type":"PhysicsPointerRaycaster"}]},
      {"id":"swipes","name":"Swipes","components":[{"type":"SwipeManager"}]},
      {"id":"floor","name":"Floor","tag":"Ground","layer":"Ground","position":[0,-0.5],
       "components":[{"type":"BoxCollider2D","size":[40,1]}]},
      {"id":"hero","template":"Hero","position":[-1,0]},
      {"id":"target","name":"Target","position":[1.5,2],
       "components":[{"type":"BoxCollider2D","isTrigger":true,"size":[1,1],"enabled":false}]},
      {"id":"hand","template":"Tutorial/TutorialHand"},
      {"id":"tutorial","name":"Tutorial","components":[{"type":")" +
                                       type + R"(","tutorialHand":"hand")" + fields + R"(}]}]})"));
    hand_ = world().FindObjectOfType<TutorialHand>(/*includeInactive=*/true);
    hero_ = HeroController::Instance.Get();
    ASSERT_TRUE(hand_ && hero_);
  }

  bool Taps() {
    auto* raycaster = pf::Camera::Main(world())->gameObject().GetComponent<pf::PhysicsPointerRaycaster>();
    return raycaster->enabled();
  }
  bool Swipes() { return SwipeManager::instance->enabled(); }
  bool HandShown() const { return hand_->gameObject().activeSelf(); }
  pf::Vec2 HandAt() const { return hand_->transform().position(); }
  const std::string& HandSprite() const { return hand_->render->sprite; }
  pf::Vec2 HeroAt() const { return hero_->transform().position(); }
  pf::BoxCollider2D& TargetCollider() { return *world().Find("Target")->GetComponent<pf::BoxCollider2D>(); }

  TutorialHand* hand_ = nullptr;
  HeroController* hero_ = nullptr;
};

}  // namespace pinfall::test
