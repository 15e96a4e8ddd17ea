/*
 * Checks which pointer events reach a trigger's listeners and in what order, alone and inside a
 * scroll view. The fixture makes one 200 x 200 box with a trigger, and the tests register
 * listeners that write names to log_. Input is pushed as raw events and handled by Step, so the
 * log shows the order of dispatch across frames.
 */
#include "engine/ui/event_trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace pf::test {
namespace {

class UiEventTrigger : public UiTest {
 protected:
  UiEventTrigger() {
    canvas_ = &MakeCanvas();
    object_ = &MakeBox("MoveRight", *canvas_, {0, 0}, {200, 200});
    trigger_ = &object_->AddComponent<EventTrigger>();
  }
  // The listener captures the pointer and not the text, so the name must outlive the trigger;
  // string literals do.
  void Note(EventTriggerType type, const char* name) {
    trigger_->AddListener(type, [this, name](const PointerEvent&) { log_.push_back(name); });
  }
  GameObject* canvas_;
  GameObject* object_;
  EventTrigger* trigger_;
};

TEST_F(UiEventTrigger, EachEntryRunsForItsEventSceneListFirstThenCodeListeners) {
  trigger_->pointerDown.AddListener([this] { log_.push_back("scene down"); });
  Note(EventTriggerType::PointerDown, "code down");
  Note(EventTriggerType::PointerUp, "up");
  Note(EventTriggerType::PointerClick, "click");
  Tap({0, 0});
  EXPECT_EQ(log_, (std::vector<std::string>{"scene down", "code down", "up", "click"}));
}

TEST_F(UiEventTrigger, DragEntriesMakeTheTriggerTakeTheDragItselfInsideAScrollView) {
  // The trigger sits inside a scroll view, like a wheel on a scrolling panel.
  GameObject& view = MakeBox("View", *canvas_, {0, 0}, {600, 600});
  GameObject& content = MakeRect("Content", view, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {600, 600}, {0, 0});
  view.AddComponent<ScrollRect>().content = content.GetComponent<RectTransform>();
  object_->transform().SetParent(&content.transform(), false);
  Note(EventTriggerType::BeginDrag, "begin");
  Note(EventTriggerType::Drag, "drag");
  Note(EventTriggerType::EndDrag, "end");
  Note(EventTriggerType::PointerUp, "up");
  Push(InputEventType::PointerDown, Window({0, 0}));
  Step();
  Push(InputEventType::PointerMove, Window({40, 0}));
  Step();
  // This move and the release are handled in the same frame, and the move must still be reported
  // as a drag before the press ends.
  Push(InputEventType::PointerMove, Window({80, 0}));
  Push(InputEventType::PointerUp, Window({80, 0}));
  Step();
  // The first move yields both begin and drag, the second yields the other drag, and on release
  // the up comes before the end.
  EXPECT_EQ(log_, (std::vector<std::string>{"begin", "drag", "drag", "up", "end"}));
  EXPECT_EQ(content.GetComponent<RectTransform>()->anchoredPosition, Vec2(0, 0));
}

TEST_F(UiEventTrigger, WithoutDragEntriesADragGoesToTheScrollViewAndThePressIsLetGo) {
  GameObject& view = MakeBox("View", *canvas_, {0, 0}, {600, 600});
  // The content is 1200 wide in a 600 wide view, so there is room to scroll left.
  GameObject& content = MakeRect("Content", view, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {1200, 600}, {0, 0});
  view.AddComponent<ScrollRect>().content = content.GetComponent<RectTransform>();
  object_->transform().SetParent(&content.transform(), false);
  Note(EventTriggerType::PointerDown, "down");
  Note(EventTriggerType::PointerUp, "up");
  Note(EventTriggerType::PointerClick, "click");
  Push(InputEventType::PointerDown, Window({0, 0}));
  Step();
  Push(InputEventType::PointerMove, Window({-80, 0}));
  Step();
  Push(InputEventType::PointerUp, Window({-80, 0}));
  Step();
  // Once the scroll view takes the drag, the trigger still gets its up, so a held control is not
  // left pressed, but it gets no click.
  EXPECT_EQ(log_, (std::vector<std::string>{"down", "up"}));
  EXPECT_LT(content.GetComponent<RectTransform>()->anchoredPosition.x, 0);
}

TEST_F(UiEventTrigger, AListenerMayClearTheListenersWhileItRuns) {
  trigger_->AddListener(EventTriggerType::PointerDown, [this](const PointerEvent&) {
    log_.push_back("first");
    // This removes the running listener as well as the one after it, so dispatch has to cope with
    // its list vanishing: "second" must not run in this press, and the next tap finds nobody.
    trigger_->RemoveAllListeners();
  });
  Note(EventTriggerType::PointerDown, "second");
  Tap({0, 0});
  Tap({0, 0});
  EXPECT_EQ(log_, std::vector<std::string>{"first"});
}

}  // namespace
}  // namespace pf::test
