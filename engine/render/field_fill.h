// FieldFill: draws a scalar field given on a grid of nodes where it rises above levels,
// the way metaballs are drawn: the field is interpolated bilinearly per pixel and each
// level's edge is anti-aliased by the pixel's distance to it (the field's height above
// the level over its slope). One pass over the pixels blends every band, so a fluid's
// edge, body and core cost one visit per pixel; only pixels in cells that reach the
// lowest level (and a pixel beside them, for the soft edge) are visited, row by row, so
// the cost follows the area the field covers, not its box. Each run of pixels is done in
// three plain loops (sample the field, turn it into each band's coverage, blend), the
// middle one written so the compiler runs it several pixels at a time.
//
// The render system owns one and reuses its buffers every frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/rasterizer.h"

namespace pf {

/// The field's nodes: `columns` x `rows` values, row after row; node (i, j) sits at grid
/// point (i, j), which `gridToPixels` places on the target.
struct FieldGrid {
  std::span<const float> values;  ///< columns * rows node values
  int columns = 0;                ///< nodes per row (at least 2 to draw)
  int rows = 0;                   ///< node rows (at least 2 to draw)
  Affine2 gridToPixels;           ///< grid points to target pixels
};

/// Blends the bands of fields into pixel buffers.
class FieldFill {
 public:
  /// Blends every band of `grid` into `target`, in order, within `clip` and the mask.
  void Fill(PixelBuffer& target, const IntRect& clip, const FieldGrid& grid, std::span<const FieldBand> bands,
            const MaskUse& mask = {});
  /// The pixels the last Fill could have changed (empty when none).
  const IntRect& lastBox() const { return box_; }

 private:
  // Marks the cells where the lowest level's soft edge may show (hot) and those that lie
  // above the highest level by more than their soft edge throughout (deep). `perU` and
  // `perV` turn a change of the field across a cell into a slope in pixels.
  void MarkCells(const FieldGrid& grid, float lowest, float highest, float perU, float perV);
  // The field and its slope at the pixels [x0, x1) of row `y`, into field_ and slope_.
  void SampleUpright(const FieldGrid& grid, int y, int x0, int x1);
  void SampleTurned(const FieldGrid& grid, int y, int x0, int x1);
  // Coverage of every band, then the blend, for the sampled pixels [x0, x1) of row `y`.
  template <bool kPremultiplied>
  void BlendRun(std::uint32_t* row, int y, int x0, int x1, std::span<const FieldBand> bands, const MaskUse& mask);

  // The runs of pixels of cell row `j` (upright grids) that need drawing, into runs_.
  void FindRuns(int j, int cw, bool masked);
  // The pixels [x0, x1) of a row inside deep cells: the same colour laid over each.
  template <bool kPremultiplied>
  void FillDeep(std::uint32_t* row, int x0, int x1) const;

  std::vector<std::uint8_t> hot_;                                    // per cell: may hold a visible pixel
  std::vector<std::uint8_t> deep_;                                   // per cell: every band covers it whole
  float deepKeep_ = 1, deepRed_ = 0, deepGreen_ = 0, deepBlue_ = 0;  // what the bands lay there
  std::uint32_t deepPixel_ = 0;                                      // the same, when it hides the pixel
  // Upright grids: per target column of the box, its cell and the share across it; per
  // node of the current row, the field and its rise to the next row.
  std::vector<int> columnCell_;
  std::vector<float> columnShare_;
  std::vector<float> rowField_, rowRise_;
  std::vector<int> cellFirst_, cellEnd_;  // per cell, the box columns it holds
  struct Run {
    int x0, x1;  // target columns
    bool deep;   // inside deep cells
  };
  std::vector<Run> runs_;  // of the current row of cells
  // Per pixel of the current run: the field, one over its slope in pixels, the mask's
  // share, and what the bands leave of the pixel and lay over it.
  std::vector<float> field_, slope_, shade_;
  std::vector<float> keep_, red_, green_, blue_;
  Affine2 pixelsToGrid_;
  IntRect box_;
};

}  // namespace pf
