// A tiny interface world for the canvas tests: a headless engine with Input and a
// UiSystem, a 540 x 960 game view (the canvas is then 720 x 1280 at scale 0.75), helpers
// to build rectangles in code, and pointer input fed as raw window events.
#pragma once

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_engine.h"

namespace pf::test {

/// Writes every pointer event its object receives into a shared log, as "name:kind".
class PointerLog : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<Vec2> dragDeltas;
  std::vector<PointerEvent> events;

  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
  void OnPointerDrag(const PointerEvent& e) override {
    dragDeltas.push_back(e.delta);
    Note(e.dragPhase == DragPhase::Begin ? "drag-begin" : e.dragPhase == DragPhase::End ? "drag-end" : "drag", e);
  }

 private:
  void Note(const char* kind, const PointerEvent& e) {
    events.push_back(e);
    if (log) log->push_back(gameObject().name() + ":" + kind);
  }
};

/// Names parameterised cases after their `name` field, with non-alphanumerics as '_'.
struct CaseName {
  template <typename P>
  std::string operator()(const ::testing::TestParamInfo<P>& param) const {
    std::string n = param.param.name;
    for (char& ch : n)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
  }
};

class UiTest : public TestEngine {
 public:
  UiTest() {
    input_ = &engine().AddSystem(std::make_unique<Input>(engine()));
    ui_ = &engine().AddSystem(std::make_unique<UiSystem>(engine()));
    input_->SetFallbackViewport({0, 0, 540, 960});
  }

  /// A root canvas at the reference resolution.
  GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject& o = world().CreateObject(name);
    o.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
  }

  /// A rectangle under `parent` with the given layout.
  GameObject& MakeRect(const std::string& name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                       Vec2 sizeDelta, Vec2 anchoredPosition) {
    GameObject& o = world().CreateObject(name, &parent.transform());
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.sizeDelta = sizeDelta;
    rt.anchoredPosition = anchoredPosition;
    return o;
  }

  /// A box of `size` centred at canvas point `center` (relative to the parent's centre),
  /// with an image so the pointer can hit it.
  GameObject& MakeBox(const std::string& name, GameObject& parent, Vec2 center, Vec2 size) {
    GameObject& o = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, center);
    o.AddComponent<Image>();
    return o;
  }

  /// Adds a pointer log writing into log_.
  PointerLog& Listen(GameObject& o) {
    PointerLog& l = o.AddComponent<PointerLog>();
    l.log = &log_;
    return l;
  }

  /// The window pixel of a canvas point at the fixture's 540 x 960 view.
  static Vec2 Window(Vec2 canvasPoint) { return {270 + canvasPoint.x * 0.75f, 480 - canvasPoint.y * 0.75f}; }

  void Push(InputEventType type, Vec2 window) { input_->Push({type, window, {}}); }
  /// Down, then up one frame later, at a canvas point.
  void Tap(Vec2 canvasPoint) {
    Push(InputEventType::PointerDown, Window(canvasPoint));
    Step();
    Push(InputEventType::PointerUp, Window(canvasPoint));
    Step();
  }

  Input* input_ = nullptr;
  UiSystem* ui_ = nullptr;
  std::vector<std::string> log_;
};

}  // namespace pf::test
