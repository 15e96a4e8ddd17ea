// Single lava and water objects of particular levels (not particles): a lava body that
// sets into rock, water that disappears on contact, a bin that drops copies of an object,
// a ball that lava burns, and a lava body that ends lava particles.
#pragma once

#include <string>

#include "engine/core/random.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Collider2D;
class GameObject;
}  // namespace pf

namespace pinfall {

/// Level 21: lava particles entering its trigger are switched off.
class LavaControllerLv21 final : public pf::Behaviour {
 public:
  void OnTriggerBegin(pf::Collider2D& other) override;
};

/// Level 66: water or lava rock touching the lava hides the lava and shows the rock.
class LavaLevel66 final : public pf::Behaviour {
 public:
  pf::Ref<pf::GameObject> Rock;  ///< editor-set
  pf::Ref<pf::GameObject> Lava;  ///< editor-set
  void OnCollisionBegin(const pf::Collision2D& collision) override;
};

/// Level 66: water that vanishes on lava, lava rock or ground.
class WaterLevel66 final : public pf::Behaviour {
 public:
  void OnCollisionBegin(const pf::Collision2D& collision) override;
};

/// Level 66: drops `Count` copies of a template around the template's own position.
class LavaBinLv66 final : public pf::Behaviour {
 public:
  int Count = 0;       ///< editor-set
  std::string Object;  ///< template path, editor-set
  void OnStart() override;

 private:
  pf::Random random_{66};
};

/// Level 18: a ball that lava burns away in smoke.
class Laves_ballLv18 final : public pf::Behaviour {
 public:
  void OnTriggerBegin(pf::Collider2D& other) override;
};

}  // namespace pinfall
