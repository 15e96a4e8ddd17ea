// FrameStats: what frames cost, for measuring a level from the command line
// (`--stats`): per frame the CPU time spent simulating (everything from the end of one
// frame's drawing to the next frame's render step) and drawing, summed up at exit as the
// mean and the 99th percentile, for the whole run and for each scene it showed (so a
// level's own figures are not mixed with the loading screen's). The render system feeds
// it while it is switched on.
//
// DrawingProfile goes with it: process-wide drawing choices made on the command line
// for such runs (draw every frame even headless, the target's size), read by every
// render system when it is made. Main thread only.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

/// Drawing choices of a measuring run.
struct DrawingProfile {
  /// Draw every frame, headless too (normally a headless run draws only when asked).
  bool drawEveryFrame = false;
  /// Target size in pixels; 0 keeps what the render settings say.
  int width = 0;
  int height = 0;  ///< target rows; 0 keeps the settings'
  /// The profile render systems read when they are made.
  static DrawingProfile& Current();
};

/// Per-frame CPU times of one run.
class FrameStats {
 public:
  /// The run's collector.
  static FrameStats& Current();
  /// Starts collecting (and forgets what came before).
  void Enable();
  bool enabled() const { return enabled_; }  ///< true once Enable was called

  /// Process CPU time now, in seconds.
  static double CpuNow();
  /// A frame of `scene` ran: `simulate` and `draw` CPU seconds (draw is 0 for a frame
  /// not drawn).
  void AddFrame(double simulate, double draw, bool drawn, std::string_view scene = {});
  /// Frames recorded.
  std::size_t frames() const { return all_.simulate.size(); }
  /// The summary: frames run and drawn, mean and 99th percentile of each part, in ms;
  /// the whole run first, then each scene in the order they were first seen.
  void Print(std::ostream& out) const;

  /// Mean and 99th percentile (nearest rank) of `values`, in the values' units.
  static double Mean(const std::vector<double>& values);
  static double Percentile99(std::vector<double> values);  ///< see Mean

 private:
  struct Series {
    std::string name;
    std::uint64_t drawn = 0;
    std::vector<double> simulate;
    std::vector<double> draw;
    void Add(double s, double d, bool wasDrawn);
    void Print(std::ostream& out) const;
  };
  bool enabled_ = false;
  Series all_;
  std::vector<Series> scenes_;
};

}  // namespace pf
