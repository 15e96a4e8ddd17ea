// HeroTestWorld: a fully installed headless engine with the shipped Hero template and a
// few level parts made in code (ground, slopes, tagged hazards), for the hero's tests.
#pragma once

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "game/hero/hero_controller.h"
#include "tests/support/game_test_engine.h"

namespace pinfall::test {

class HeroTestWorld : public GameTestEngine {
 protected:
  HeroTestWorld() { LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})"); }

  /// The hero from its template, feet at `position`, facing right (or left).
  HeroController& MakeHero(pf::Vec2 position, bool faceLeft = false) {
    pf::GameObject* root = Instantiate("Hero");
    EXPECT_NE(root, nullptr);
    root->transform().SetPosition(position);
    if (faceLeft) root->transform().SetLocalScale({-1, 1});
    HeroController* hero = root->GetComponent<HeroController>();
    EXPECT_NE(hero, nullptr);
    return *hero;
  }

  /// A static box on the "Ground" layer, centred at `centre`, turned `degrees`.
  pf::GameObject& Ground(pf::Vec2 centre, pf::Vec2 size, float degrees = 0) {
    pf::GameObject& o = world().CreateObject("Ground");
    o.SetTag("Ground");
    o.SetLayer(pf::LayerMask::NameToLayer("Ground"));
    o.transform().SetPosition(centre);
    o.transform().SetRotation(degrees);
    o.AddComponent<pf::BoxCollider2D>().SetSize(size);
    return o;
  }

  /// A wide flat floor whose top is at y = 0.
  pf::GameObject& Floor() { return Ground({0, -0.5f}, {40, 1}); }

  /// A static trigger circle with `tag` at `centre`.
  pf::GameObject& TaggedTrigger(const std::string& tag, pf::Vec2 centre, float radius = 0.2f) {
    pf::GameObject& o = world().CreateObject(tag);
    o.SetTag(tag);
    o.transform().SetPosition(centre);
    auto& circle = o.AddComponent<pf::CircleCollider2D>();
    circle.SetRadius(radius);
    circle.SetIsTrigger(true);
    return o;
  }

  /// Runs whole frames until at least `steps` fixed steps have passed.
  void StepFixed(int steps) {
    const std::int64_t until = engine().time().fixedStepCount + steps;
    while (engine().time().fixedStepCount < until) Step();
  }

  static std::string_view Animation(const HeroController& hero) {
    return hero.skeletonAnimation ? hero.skeletonAnimation->animationName() : std::string_view();
  }
};

}  // namespace pinfall::test
