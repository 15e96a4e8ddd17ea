// ButtonTestLv: one button of the level list. It shows its level as the player counts
// (level + 1), carries a lock mark while the level is out of reach, and starts its level
// when pressed; a locked button does nothing at all, not even click. Test mode opens every
// level.
#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace pf {
class Text;
}

namespace pinfall {

/// A level button.
class ButtonTestLv final : public pf::Behaviour {
 public:
  /// The shown number.
  pf::Ref<pf::Text> TxtLevel;
  /// The lock mark.
  pf::Ref<pf::GameObject> IconLock;
  /// The level number, from 0.
  std::int32_t Level = 0;

  /// True when `level` may be played: reached already, or test mode.
  static bool IsOpen(std::int32_t level);

  /// Takes `level`, shows its number and the lock when it is out of reach.
  void InitButtonLevel(int level);
  /// Starts the level, unless it is locked.
  void ButtonSelectlv();
};

}  // namespace pinfall
