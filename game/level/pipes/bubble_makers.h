// The areas that make bubbles. BubbleMakerLv7 arms its one bubble when the hero or a
// monster comes in; BubbleMakerLv68 and BubbleMakerLv156 blow a new bubble from their
// template at PossBubbleStart for what enters: Lv68 for every body that enters, Lv156 at
// most one for the hero and one for monsters while they stay.
#pragma once

#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Collider2D;
class GameObject;
}  // namespace pf

namespace pinfall {

class BubbleLv7;

/// Arms the bubble of level 7.
class BubbleMakerLv7 final : public pf::Behaviour {
 public:
  pf::Ref<BubbleLv7> bubble;

  void OnTriggerBegin(pf::Collider2D& other) override;
};

/// What both template makers share: the template, where its copies appear, and which
/// bodies are inside (a body enters with each of its colliders, but asks for one bubble).
class BubbleSpawner : public pf::Behaviour {
 public:
  /// Template path of the bubble (editor-set).
  std::string Bubble;
  /// World position where new bubbles appear (editor-set).
  pf::Vec2 PossBubbleStart;

  void OnTriggerEnd(pf::Collider2D& other) override;

 protected:
  /// Whether `other` is a body that asks for a bubble: a monster, a box, a rock ball or a
  /// living, unlocked hero.
  static bool AsksForBubble(const pf::Collider2D& other);
  /// Counts `other` in; true when it is the first collider of its body inside.
  bool Enter(const pf::Collider2D& other);
  void SpawnBubble();

  struct Inside {
    pf::Ref<pf::GameObject> body;
    int colliders = 0;
  };
  std::vector<Inside> inside_;
};

/// Spawns bubbles for level 68.
class BubbleMakerLv68 final : public BubbleSpawner {
 public:
  void OnTriggerBegin(pf::Collider2D& other) override;
};

/// Spawns bubbles for level 156.
class BubbleMakerLv156 final : public BubbleSpawner {
 public:
  bool IsTriggerHero = false;
  bool IsMonster = false;

  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;
};

}  // namespace pinfall
