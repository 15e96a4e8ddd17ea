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
  drawn_ = 0;
  simulate_.clear();
  draw_.clear();
}

// Process time, not thread time: work handed to helper threads is still the frame's.
double FrameStats::CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FrameStats::AddFrame(double simulate, double draw, bool drawn) {
  if (!enabled_) return;
  simulate_.push_back(simulate);
  draw_.push_back(draw);
  if (drawn) ++drawn_;
}

double FrameStats::Mean(const std::vector<double>& values) {
  if (values.empty()) return 0;
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double FrameStats::Percentile99(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(values.size())));
  const std::size_t index = std::clamp<std::size_t>(rank, 1, values.size()) - 1;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
  return values[index];
}

void FrameStats::Print(std::ostream& out) const {
  const auto flags = out.flags();
  const auto precision = out.precision();
  out << std::fixed << std::setprecision(3);
  out << "frames " << simulate_.size() << " (drawn " << drawn_ << ")\n";
  out << "simulate ms per frame: mean " << Mean(simulate_) * 1e3 << ", p99 " << Percentile99(simulate_) * 1e3 << "\n";
  out << "draw ms per frame: mean " << Mean(draw_) * 1e3 << ", p99 " << Percentile99(draw_) * 1e3 << "\n";
  out.flags(flags);
  out.precision(precision);
}

}  // namespace pf
