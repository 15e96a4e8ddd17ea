/*
 * Turns drags and arrow presses into a target page and moves the scroll view there. Pages are
 * spaced LengOfSroll apart on the normalized 0 to 1 scroll range, so UpdateChange or the loaded
 * data must have set that spacing first. Input sets PageMoveTo and raises IsMoving; OnUpdate then
 * glides until it is close enough, and stands still while IsDrawing says a finger holds the view.
 */
#include "game/ui/scroll_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/input/pointer_event.h"
#include "engine/time/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/save_load_data.h"
#include "game/ui/level_flow.h"

namespace pinfall {

float ScrollSnapBase::Position() {
  pf::ScrollRect* scroll = Scroll.Get();
  return scroll != nullptr ? scroll->horizontalNormalizedPosition() : 0.0f;
}

void ScrollSnapBase::SetPosition(float value) {
  if (pf::ScrollRect* scroll = Scroll.Get()) scroll->SetHorizontalNormalizedPosition(value);
}

void ScrollSnapBase::SetShown(pf::Ref<pf::GameObject>& object, bool shown) {
  if (pf::GameObject* o = object.Get()) o->SetActive(shown);
}

std::int32_t ScrollSnapBase::NearestPage() {
  // A pager without pages (data never derived) stays on page 0 rather than dividing by 0.
  if (!(LengOfSroll > 0.0f)) return 0;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<std::int32_t>(std::nearbyint(Position() / LengOfSroll));
}

void ScrollSnapBase::OnPointerDrag(const pf::PointerEvent& event) {
  switch (event.dragPhase) {
    case pf::DragPhase::Begin:
      BeginDrag();
      CurPage = NearestPage();
      break;
    case pf::DragPhase::Move: CurPage = NearestPage(); break;
    case pf::DragPhase::End:
      // Refreshed before EndDrag, which steps from CurPage.
      CurPage = NearestPage();
      EndDrag();
      break;
    case pf::DragPhase::None: break;
  }
}

void ScrollSnapBase::BeginDrag() {
  IsDrawing = true;
  // Remembered as the reference for EndDrag, which measures the drag from this page's resting
  // position and not from where the finger went down.
  OldPage = NearestPage();
}

void ScrollSnapBase::EndDrag() {
  IsDrawing = false;
  IsMoving = true;
  const float p = Position();
  const float L = LengOfSroll;
  const float d = PercentOfMoveDistance;
  // With spacing 0.25 and a share of 0.05, a drag from page 1 must pass 0.2625. Letting go at 0.3
  // is nearest to page 1 and goes to 2; letting go at 0.45 is nearest to page 2 and goes to 3.
  if (p > L * OldPage + L * d) {
    PageMoveTo = CurPage + 1;
    if (PageMoveTo >= NumOfPage) {
      PageMoveTo = NumOfPage;
      SetShown(ButtonRight, false);
    } else {
      SetShown(ButtonLeft, true);
    }
  } else if (p < L * OldPage - L * d) {
    PageMoveTo = CurPage - 1;
    if (PageMoveTo <= 0) {
      PageMoveTo = 0;
      SetShown(ButtonLeft, false);
    } else {
      SetShown(ButtonRight, true);
    }
  } else {
    // Too short a drag returns to the nearest page.
    PageMoveTo = CurPage;
    if (PageMoveTo >= NumOfPage) {
      PageMoveTo = NumOfPage;
      SetShown(ButtonRight, false);
    } else if (PageMoveTo <= 0) {
      PageMoveTo = 0;
      SetShown(ButtonLeft, false);
    } else {
      SetShown(ButtonLeft, true);
      SetShown(ButtonRight, true);
    }
  }
  SetIndex();
}

void ScrollSnapBase::ButtonBackLeft() {
  PlayButtonSound(false);
  IsDrawing = false;
  IsMoving = true;
  // Steps from the target, not from the page in view, so quick presses add up: two during a glide
  // to page 3 lead to page 1.
  PageMoveTo -= 1;
  if (PageMoveTo <= 0) {
    PageMoveTo = 0;
    SetShown(ButtonLeft, false);
  } else {
    SetShown(ButtonRight, true);
  }
  SetIndex();
}

void ScrollSnapBase::ButtonBackRight() {
  PlayButtonSound(false);
  IsDrawing = false;
  IsMoving = true;
  PageMoveTo += 1;
  if (PageMoveTo < NumOfPage) {
    SetShown(ButtonLeft, true);
  } else {
    PageMoveTo = NumOfPage;
    SetShown(ButtonRight, false);
  }
  SetIndex();
}

void ScrollSnapBase::OnUpdate() {
  if (IsDrawing || !IsMoving) return;
  const float target = LengOfSroll * static_cast<float>(PageMoveTo);
  const float p = Position();
  // Real time: the character store pauses the game (time scale 0) while its pages show.
  const float dt = engine().time().unscaledDeltaTime();
  // Each frame covers a share of the remaining distance: at speed 8 and 0.016 s that is 12.8%. The
  // clamp makes a frame of 0.125 s or longer land on the target instead of overshooting it.
  const float moved = p + (target - p) * std::clamp(MoveSpeed * dt, 0.0f, 1.0f);
  SetPosition(moved);
  // The shrinking steps might never hit the target exactly, so a small remainder ends the glide.
  if (std::fabs(moved - target) < 0.0005f) IsMoving = false;
}

void ScrollSnapBase::SetIndex() {
  pf::GameObject* group = GroupIndex.Get();
  if (group == nullptr) return;
  pf::Transform& row = group->transform();
  // Every dot is switched off first, so the one lit before needs no remembering.
  for (int i = 0; i < row.childCount(); ++i)
    if (pf::Image* dot = row.GetChild(i)->gameObject().GetComponent<pf::Image>()) dot->sprite = SpriteOff;
  // Without pages NumOfPage is -1 and the target can be clamped to it, so the lower bound is
  // needed too; no dot is lit then.
  if (PageMoveTo >= 0 && PageMoveTo < row.childCount())
    if (pf::Image* dot = row.GetChild(PageMoveTo)->gameObject().GetComponent<pf::Image>()) dot->sprite = SpriteOn;
}

void ScrollSnapBase::UpdateChange() {
  pf::ScrollRect* scroll = gameObject().GetComponent<pf::ScrollRect>();
  if (scroll == nullptr) return;
  Scroll = scroll;
  scroll->inertia = false;
  scroll->scrollSensitivity = 0.0f;
  scroll->snapToPages = false;
  scroll->horizontal = true;
  scroll->vertical = false;
  const pf::RectTransform* content = scroll->content.Get();
  // Each child of the content counts as a page: five children give a last index of 4 and a spacing
  // of 0.25, and missing content counts as none.
  const int pages = content != nullptr ? content->transform().childCount() : 0;
  NumOfPage = pages - 1;
  // One page has no distance between pages; 0 keeps the pager on it (see NearestPage).
  LengOfSroll = pages > 1 ? 1.0f / static_cast<float>(pages - 1) : 0.0f;
}

void ScrollSnapBase::Open(std::int32_t page, bool glide) {
  PageMoveTo = page;
  SetPosition(LengOfSroll * static_cast<float>(page));
  // Without glide the jump above is the whole move; with it, OnUpdate goes on toward PageMoveTo as
  // clamped below.
  if (glide) IsMoving = true;
  if (page > NumOfPage) {
    PageMoveTo = NumOfPage;
    SetShown(ButtonRight, false);
  } else if (page <= 0) {
    PageMoveTo = 0;
    SetShown(ButtonLeft, false);
  } else {
    SetShown(ButtonLeft, true);
    SetShown(ButtonRight, true);
  }
  SetIndex();
}

// Integer division picks the page: skins 0 to 8 open page 0, and skin 20 opens page 2.
void ScrollSnap::OnStart() { Open(SaveLoadData::Data.IdSkinCharacter / 9, false); }

}  // namespace pinfall

// The page count and spacing are registered, so data can supply them; CurPage, OldPage and
// PageMoveTo are running state and are not.
PF_REGISTER_COMPONENT(pinfall::ScrollSnapBase) {
  return pf::Describe<pinfall::ScrollSnapBase>("ScrollSnapBase")
      .Field("Scroll", &pinfall::ScrollSnapBase::Scroll)
      .Field("NumOfPage", &pinfall::ScrollSnapBase::NumOfPage)
      .Field("MoveSpeed", &pinfall::ScrollSnapBase::MoveSpeed)
      .Field("LengOfSroll", &pinfall::ScrollSnapBase::LengOfSroll)
      .Field("PercentOfMoveDistance", &pinfall::ScrollSnapBase::PercentOfMoveDistance)
      .Field("ButtonLeft", &pinfall::ScrollSnapBase::ButtonLeft)
      .Field("ButtonRight", &pinfall::ScrollSnapBase::ButtonRight)
      .Field("GroupIndex", &pinfall::ScrollSnapBase::GroupIndex)
      .Field("SpriteOn", &pinfall::ScrollSnapBase::SpriteOn)
      .Field("SpriteOff", &pinfall::ScrollSnapBase::SpriteOff)
      .Operation("ButtonBackLeft", &pinfall::ScrollSnapBase::ButtonBackLeft)
      .Operation("ButtonBackRight", &pinfall::ScrollSnapBase::ButtonBackRight)
      .Operation("SetIndex", &pinfall::ScrollSnapBase::SetIndex)
      .Operation("UpdateChange", &pinfall::ScrollSnapBase::UpdateChange);
}

PF_REGISTER_COMPONENT(pinfall::ScrollSnap) {
  return pf::Describe<pinfall::ScrollSnap>("ScrollSnap").Inherits<pinfall::ScrollSnapBase>();
}
