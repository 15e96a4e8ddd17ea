// LayerCache: pictures of runs of draw commands that looked the same last frame, kept
// so the next frame composites them instead of rasterizing every shape again. A layer is
// premultiplied ARGB over just the box its commands touched; it is found by the combined
// signature of its commands (see CommandSignature), so any change to one of them (a pose,
// a tint, a scroll) gives a new key and the run is drawn afresh once.
//
// Layers nobody asked for during a frame are dropped at its end: the cache holds what
// the screen shows now, not its history. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/pixel_buffer.h"
#include "engine/render/rasterizer.h"

namespace pf {

/// One cached run: premultiplied pixels over `box` of the target.
struct CachedLayer {
  std::uint64_t key = 0;              ///< combined signature of the run's commands
  IntRect box;                        ///< where on the target it lies
  std::vector<std::uint32_t> pixels;  ///< box rows, premultiplied 0xAARRGGBB
  /// Per box row, the target columns [first, last) holding anything visible (first ==
  /// last for a clear row): panels at the top and bottom leave the middle rows untouched.
  std::vector<std::pair<int, int>> spans;
  /// Pieces of the rows by what compositing them takes: long clear stretches are
  /// skipped, long opaque ones copied, the rest blended. `rowRuns[y]` is the first piece
  /// of box row y (one past the last box row: the end).
  struct Run {
    int x0, x1;   ///< target columns
    bool opaque;  ///< copied as it is (else blended)
  };
  std::vector<Run> runs;               ///< every row's pieces, row after row
  std::vector<std::uint32_t> rowRuns;  ///< box rows + 1 offsets into `runs`
  std::uint64_t lastUsed = 0;          ///< frame that last composited it
};

/// The run pictures of the current screen.
class LayerCache {
 public:
  /// The layer made for `key`, marked used in `frame`; null when there is none.
  const CachedLayer* Find(std::uint64_t key, std::uint64_t frame);
  /// Copies `box` of the premultiplied `scratch` into a new layer for `key` and clears
  /// that part of `scratch` back to transparent (it is reused for the next run).
  const CachedLayer& Store(std::uint64_t key, PixelBuffer& scratch, IntRect box, std::uint64_t frame);
  /// Drops every layer not used in `frame`.
  void EndFrame(std::uint64_t frame);
  /// Drops every layer (the target changed size, the art was reloaded).
  void Clear() { layers_.clear(); }
  /// Layers held.
  std::size_t size() const { return layers_.size(); }

 private:
  std::vector<CachedLayer> layers_;
};

/// Blends a layer over an opaque target ("over", premultiplied source).
void CompositeLayer(PixelBuffer& target, const CachedLayer& layer);
/// The same, only within `columns[y]` = [first, last) of each target row y (the rest of
/// the target is left as it is).
void CompositeLayer(PixelBuffer& target, const CachedLayer& layer, std::span<const std::pair<int, int>> columns);

/// The smallest rectangle inside `box` holding every pixel of the premultiplied `picture`
/// that is not fully transparent (empty when there is none).
IntRect OpaqueBounds(const PixelBuffer& picture, IntRect box);

}  // namespace pf
