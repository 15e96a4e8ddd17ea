// CheckTrigger: a trigger collider's contacts passed on to level data. Each entry names a
// tag and two action lists; the first object with that tag to arrive fires the enter
// list and the last one to leave fires the exit list, so a step zone or a sensor in a
// level reacts without code of its own. CheckCollision does the same for solid colliders.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "game/hero/contact_callback.h"

namespace pinfall {

/// One tag watched by a CheckTrigger.
struct CheckTriggerData {
  /// Tag of the objects this entry reports.
  std::string TagCompare;
  /// Objects with that tag touching now.
  int TriggerTimes = 0;
  ContactCallback EnterCallback;
  ContactCallback ExitCallback;
};

/// Relay of trigger contacts, by tag.
class CheckTrigger final : public pf::Behaviour {
 public:
  /// Entries, checked in order (editor-set).
  std::vector<CheckTriggerData> checkTriggerDatas;

  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;
};

}  // namespace pinfall
