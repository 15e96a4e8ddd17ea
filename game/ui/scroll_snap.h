// ScrollSnap: the pager that moves a horizontal scroll view one page at a time. A drag
// past a small share of a page steps from the page nearest to where the finger let go;
// the arrows step one page; every frame the view glides toward the chosen page and stops
// close to it. Page-indicator dots show the chosen page. The scroll view's own inertia and
// snapping are turned off by the pager's data (UpdateChange), so only the pager moves it
// after a release. ScrollSnapBase holds all of that; ScrollSnap (the character store's skin
// pages) and ScrollSnapSelectLevel (the level list) differ only in the page they open on.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace pf {
class ScrollRect;
}

namespace pinfall {

/// The page-snapping pager; derived pagers choose the opening page.
class ScrollSnapBase : public pf::Behaviour {
 public:
  /// The horizontal scroll view driven.
  pf::Ref<pf::ScrollRect> Scroll;
  /// Index of the last page (page count - 1).
  std::int32_t NumOfPage = 0;
  /// Page nearest to the scroll position, refreshed on every drag event.
  std::int32_t CurPage = 0;
  /// Page nearest to the scroll position when the drag began.
  std::int32_t OldPage = 0;
  /// The page being snapped to.
  std::int32_t PageMoveTo = 0;
  /// Snap speed factor, per second.
  float MoveSpeed = 8.0f;
  /// Normalized scroll distance between two pages (1 / NumOfPage).
  float LengOfSroll = 0.0f;
  /// Share of a page a drag must pass to change page.
  float PercentOfMoveDistance = 0.05f;
  bool IsDrawing = false;
  bool IsMoving = false;
  /// Previous-page and next-page arrows; may be null.
  pf::Ref<pf::GameObject> ButtonLeft;
  pf::Ref<pf::GameObject> ButtonRight;
  /// Row of page dots, one image child per page; may be null.
  pf::Ref<pf::GameObject> GroupIndex;
  /// Dot of the shown page and of the others.
  std::string SpriteOn;
  std::string SpriteOff;

  /// The page nearest to the scroll position (halves go to the even page).
  std::int32_t NearestPage();
  /// Steps one page left / right (bound to the arrows).
  void ButtonBackLeft();
  void ButtonBackRight();
  /// Refreshes the dots.
  void SetIndex();
  /// Derives NumOfPage and LengOfSroll from the scroll content and sets the scroll view
  /// up for paging (no inertia, no sensitivity, horizontal only).
  void UpdateChange();

  void OnPointerDrag(const pf::PointerEvent& event) override;
  void OnUpdate() override;

 protected:
  /// Jumps to `page`, clamps it and sets arrows and dots; `glide` keeps snapping on.
  void Open(std::int32_t page, bool glide);

 private:
  float Position();
  void SetPosition(float value);
  static void SetShown(pf::Ref<pf::GameObject>& object, bool shown);
  void BeginDrag();
  void EndDrag();
};

/// The skin pages' pager: opens once, on the page of the selected skin (9 a page).
class ScrollSnap final : public ScrollSnapBase {
 public:
  void OnStart() override;
};

}  // namespace pinfall
