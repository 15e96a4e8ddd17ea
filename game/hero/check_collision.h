// CheckCollision: a solid collider's contacts passed on to level data. Each entry names a
// tag and two action lists; the first object with that tag to touch fires the enter list
// and the last one to let go fires the exit list (a ground that reacts to lava landing on
// it, a platform that notices the hero). CheckTrigger does the same for triggers.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "game/hero/contact_callback.h"

namespace pinfall {

/// One tag watched by a CheckCollision.
struct CheckCollisionData {
  /// Tag of the objects this entry reports.
  std::string TagCompare;
  /// Objects with that tag touching now.
  int TriggerTimes = 0;
  ContactCallback EnterCallback;
  ContactCallback ExitCallback;
};

/// Relay of collision contacts, by tag.
class CheckCollision final : public pf::Behaviour {
 public:
  /// Entries, checked in order (editor-set).
  std::vector<CheckCollisionData> checkCollisionData;

  void OnCollisionBegin(const pf::Collision2D& collision) override;
  void OnCollisionEnd(const pf::Collision2D& collision) override;
};

}  // namespace pinfall
