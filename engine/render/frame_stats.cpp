/*
 * Collects CPU times per frame and prints their mean and 99th percentile. AddFrame ignores frames
 * until Enable is called, then adds each to the whole run's series and, if a scene is named, to
 * that scene's own. All samples are kept, since the percentile needs the full set.
 */
#include "engine/render/frame_stats.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numeric>
#include <ostream>

namespace pf {

DrawingProfile& DrawingProfile::Current() {
  static DrawingProfile profile;
  return profile;
}

FrameStats& FrameStats::Current() {
  static FrameStats stats;
  return stats;
}

void FrameStats::Enable() {
  enabled_ = true;
  all_ = {};
  scenes_.clear();
}

// Process time, not thread time: work handed to helper threads is still the frame's.
double FrameStats::CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FrameStats::Series::Add(double s, double d, bool wasDrawn) {
  // Both lists grow for undrawn frames too, so their draw times count in the mean and percentile.
  simulate.push_back(s);
  draw.push_back(d);
  if (wasDrawn) ++drawn;
}

void FrameStats::AddFrame(double simulate, double draw, bool drawn, std::string_view scene) {
  if (!enabled_) return;
  all_.Add(simulate, draw, drawn);
  if (scene.empty()) return;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const Series& s) { return s.name == scene; });
  if (it == scenes_.end()) {
    scenes_.push_back({});
    scenes_.back().name = scene;
    // push_back may move the elements, so the iterator is taken again.
    it = scenes_.end() - 1;
  }
  it->Add(simulate, draw, drawn);
}

double FrameStats::Mean(const std::vector<double>& values) {
  if (values.empty()) return 0;
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double FrameStats::Percentile99(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(values.size())));
  // The rank counts from 1, the index from 0: 150 values give 148.5, rank 149, index 148. Ten
  // values give the largest.
  const std::size_t index = std::clamp<std::size_t>(rank, 1, values.size()) - 1;
  // Only the element at index needs its sorted place; the reordering touches the by-value copy,
  // not the caller's samples.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
  return values[index];
}

void FrameStats::Series::Print(std::ostream& out) const {
  out << "frames " << simulate.size() << " (drawn " << drawn << ")\n";
  out << "simulate ms per frame: mean " << Mean(simulate) * 1e3 << ", p99 " << Percentile99(simulate) * 1e3 << "\n";
  out << "draw ms per frame: mean " << Mean(draw) * 1e3 << ", p99 " << Percentile99(draw) * 1e3 << "\n";
}

void FrameStats::Print(std::ostream& out) const {
  // The caller's stream gets its number format back at the end.
  const auto flags = out.flags();
  const auto precision = out.precision();
  out << std::fixed << std::setprecision(3);
  all_.Print(out);
  for (const Series& scene : scenes_) {
    out << "scene '" << scene.name << "': ";
    scene.Print(out);
  }
  out.flags(flags);
  out.precision(precision);
}

}  // namespace pf
