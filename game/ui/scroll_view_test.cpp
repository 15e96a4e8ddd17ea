/*
 * Rebuilds the level list from the save record on every enable. One walk over the pages and their
 * children numbers the buttons, picks each background and passes the number to the button's own
 * component. Nothing is cached between openings, so a change in the record shows at the next
 * enable.
 */
#include "game/ui/scroll_view_test.h"

#include <string>

#include "engine/data/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/save_load_data.h"
#include "game/ui/button_test_lv.h"
#include "game/ui/level_flow.h"

namespace pinfall {

void ScrollViewTest::OnEnable() { InitData(); }

void ScrollViewTest::InitData() {
  pf::RectTransform* content = Content.Get();
  if (content == nullptr) return;
  // Runs on across the pages: after twelve buttons on page 0, the first button of page 1 is level
  // 12. The child order in the scene therefore decides the level numbers.
  int n = 0;
  pf::Transform& pages = content->transform();
  for (int p = 0; p < pages.childCount(); ++p) {
    pf::Transform& page = *pages.GetChild(p);
    for (int b = 0; b < page.childCount(); ++b) {
      pf::GameObject& button = page.GetChild(b)->gameObject();
      if (pf::Image* background = button.GetComponent<pf::Image>()) {
        background->sprite = ButtonTestLv::IsOpen(n) ? BgButtonActive : BgButtonNonActive;
        // Comes after the open or locked choice so that it wins for the current level.
        if (n == SaveLoadData::Data.CurrentLevel) background->sprite = BgButtonSelect;
      }
      button.SetName(std::to_string(n));
      if (ButtonTestLv* level = button.GetComponent<ButtonTestLv>()) level->InitButtonLevel(n);
      // Counts every child, so one without an Image or a ButtonTestLv still uses up a level
      // number.
      ++n;
    }
  }
}

void ScrollViewTest::ButtonBack() {
  PlayButtonSound(false);
  // The callback holds a Ref and looks the popup up when it runs, since the popup may be gone by
  // then.
  DefaultClosePopup([self = pf::Ref<ScrollViewTest>(this)] {
    if (ScrollViewTest* list = self.Get()) list->Hide(true);
  });
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::ScrollViewTest) {
  return pf::Describe<pinfall::ScrollViewTest>("ScrollViewTest")
      .Inherits<pinfall::GamePopup>()
      .Field("Content", &pinfall::ScrollViewTest::Content)
      .Field("BgButtonActive", &pinfall::ScrollViewTest::BgButtonActive)
      .Field("BgButtonNonActive", &pinfall::ScrollViewTest::BgButtonNonActive)
      .Field("BgButtonSelect", &pinfall::ScrollViewTest::BgButtonSelect)
      .Operation("InitData", &pinfall::ScrollViewTest::InitData)
      .Operation("ButtonBack", &pinfall::ScrollViewTest::ButtonBack);
}
