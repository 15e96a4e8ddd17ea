// ScrollSnapSelectLevel: the level list's pager (see ScrollSnapBase). Each time the list
// opens it glides to the page of the current level, twelve levels a page.
#pragma once

#include "game/ui/scroll_snap.h"

namespace pinfall {

/// The level list's pager.
class ScrollSnapSelectLevel final : public ScrollSnapBase {
 public:
  /// Levels on one page of the list.
  static constexpr int kLevelsPerPage = 12;
  void OnEnable() override;
};

}  // namespace pinfall
