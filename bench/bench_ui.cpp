// What the interface canvas costs: the level-select popup (13 pages of 12 buttons, each a
// background, a label and a lock icon, in a snapping scroll view) laid out and turned into
// draw commands, and hit by the pointer. Reported per element, with the press measured
// against the drawing in the same run, so the figures compare across machines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

// The raw `ui` pointer refers to the system that `engine` owns, so it is good only while the
// engine lives. Returning the struct by value keeps it valid, since only the engine's unique_ptr
// changes hands. `elements` ends at 483: the scroll view, the content, 13 pages and 13 × 12 × 3
// button parts.
struct LevelSelect {
  std::unique_ptr<pf::Engine> engine;
  pf::UiSystem* ui = nullptr;
  int elements = 0;
};

// Creates a sized child and counts it, so an element made without this helper would be missing
// from the per-element figures. The canvas root is made directly and is not counted.
pf::GameObject& Rect(LevelSelect& s, const char* name, pf::GameObject& parent, pf::Vec2 size) {
  pf::GameObject& o = s.engine->world().CreateObject(name, &parent.transform());
  o.AddComponent<pf::RectTransform>().sizeDelta = size;
  ++s.elements;
  return o;
}

LevelSelect Build() {
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  LevelSelect s;
  pf::EngineSettings settings;
  settings.dataDir = std::filesystem::temp_directory_path() / "pinfall-bench";
  s.engine = std::make_unique<pf::Engine>(settings);
  s.engine->AddSystem(std::make_unique<pf::Input>(*s.engine));
  s.ui = &s.engine->AddSystem(std::make_unique<pf::UiSystem>(*s.engine));

  pf::GameObject& canvas = s.engine->world().CreateObject("Canvas");
  canvas.AddComponent<pf::Canvas>();
  pf::GameObject& view = Rect(s, "Scroll", canvas, {720, 900});
  view.AddComponent<pf::Image>();
  view.AddComponent<pf::RectMask>();
  pf::GameObject& content = Rect(s, "Content", view, {0, 900});
  content.AddComponent<pf::LayoutGroup>().fitContent = true;
  for (int p = 0; p < 13; ++p) {
    pf::GameObject& page = Rect(s, "Page", content, {720, 900});
    pf::LayoutGroup& grid = page.AddComponent<pf::LayoutGroup>();
    grid.kind = pf::LayoutKind::Grid;
    grid.cellSize = {200, 200};
    grid.spacing = {30, 30};
    // Three columns take 3 × 200 + 2 × 30 = 660 of the page's 720 units, and the resulting four
    // rows take 4 × 200 + 3 × 30 = 890 of its 900.
    grid.columns = 3;
    for (int b = 0; b < 12; ++b) {
      pf::GameObject& button = Rect(s, "Level", page, {200, 200});
      button.AddComponent<pf::Image>().cornerRadius = 24;
      button.AddComponent<pf::Button>();
      pf::GameObject& label = Rect(s, "TxtLevel", button, {200, 200});
      // Numbers run on across pages: the first button of page 0 shows 1, the last of page 12 shows
      // 156.
      label.AddComponent<pf::Text>().text = std::to_string(p * 12 + b + 1);
      Rect(s, "IconLock", button, {60, 60}).AddComponent<pf::Image>();
    }
  }
  pf::ScrollRect& scroll = view.AddComponent<pf::ScrollRect>();
  scroll.content = content.GetComponent<pf::RectTransform>();
  scroll.snapToPages = true;
  // One frame is run here so that first-frame work stays out of the measured loops.
  s.engine->Step();
  return s;
}

// Mean over `times` calls, which must be above zero because the total is divided by it. `fn` has
// to keep its own result alive, or the optimizer may drop the work.
double SecondsPer(int times, const auto& fn) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

void BM_CanvasDrawListPerElement(benchmark::State& state) {
  LevelSelect s = Build();
  pf::DrawList list;
  for (auto _ : state) {
    // The same list object serves every pass, so it is emptied before being filled again.
    list.Clear();
    s.ui->BuildDrawList(list, {0, 0, 540, 960}, nullptr);
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.counters["elements"] = s.elements;
  // An inverted rate gives seconds per element: 1000 iterations over 483 elements in 0.483 s would
  // show as 1 µs.
  state.counters["per element"] = benchmark::Counter(static_cast<double>(state.iterations()) * s.elements,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CanvasDrawListPerElement);

// A press walks the same tree as the drawing; it should cost no more than one drawing.
void BM_CanvasPressAgainstDrawing(benchmark::State& state) {
  LevelSelect s = Build();
  pf::DrawList list;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.ui->Raycast({270, 480}).object);
  }
  // The ratio comes from these two runs of 200 calls, taken after the benchmark's own timed loop.
  // A value below 1 means that a press costs less than a drawing.
  const double press = SecondsPer(200, [&] { benchmark::DoNotOptimize(s.ui->Raycast({270, 480}).object); });
  const double draw = SecondsPer(200, [&] {
    list.Clear();
    s.ui->BuildDrawList(list, {0, 0, 540, 960}, nullptr);
  });
  state.counters["press / drawing"] = press / draw;
  state.counters["elements"] = s.elements;
}
BENCHMARK(BM_CanvasPressAgainstDrawing);

}  // namespace
