#include "engine/render/layer_cache.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pf {

namespace {

// Shorter clear or opaque stretches are blended with their neighbours: a piece of its own
// would cost more than it saves.
constexpr int kLongStretch = 16;

// Splits the visible span [first, last) of a premultiplied row into pieces to copy and
// pieces to blend; long clear stretches are left out.
void SplitRow(const std::uint32_t* row, int first, int last, std::vector<CachedLayer::Run>& runs) {
  int blendFrom = first;
  for (int x = first; x < last;) {
    const std::uint32_t alpha = row[x] >> 24;
    if (alpha != 0 && alpha != 255) {
      ++x;
      continue;
    }
    int end = x + 1;
    while (end < last && (row[end] >> 24) == alpha) ++end;
    if (end - x >= kLongStretch) {
      if (x > blendFrom) runs.push_back({blendFrom, x, false});
      if (alpha == 255) runs.push_back({x, end, true});
      blendFrom = end;
    }
    x = end;
  }
  if (last > blendFrom) runs.push_back({blendFrom, last, false});
}

// Premultiplied `src` over opaque `dst`, channel by channel in 16-bit steps so the
// compiler runs eight channels at a time: d * keep / 255, rounded without a division
// (exact at keep 0 and 255), plus the source. The alpha channel comes out 255.
void BlendOver(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int n) {
  static_assert(std::endian::native == std::endian::little, "pixels are read as B, G, R, A bytes");
  const auto* s8 = reinterpret_cast<const std::uint8_t*>(src);
  auto* d8 = reinterpret_cast<std::uint8_t*>(dst);
  for (int p = 0; p < n; ++p) {
    const auto keep = static_cast<std::uint16_t>(255 - s8[4 * p + 3]);
    for (int c = 0; c < 4; ++c) {
      const auto t = static_cast<std::uint16_t>(d8[4 * p + c] * keep + 128);
      const auto v = static_cast<std::uint16_t>(s8[4 * p + c] + ((t + (t >> 8)) >> 8));
      d8[4 * p + c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
    }
  }
}

}  // namespace

const CachedLayer* LayerCache::Find(std::uint64_t key, std::uint64_t frame) {
  for (CachedLayer& layer : layers_) {
    if (layer.key == key) {
      layer.lastUsed = frame;
      return &layer;
    }
  }
  return nullptr;
}

const CachedLayer& LayerCache::Store(std::uint64_t key, PixelBuffer& scratch, IntRect box, std::uint64_t frame) {
  CachedLayer& layer = layers_.emplace_back();
  layer.key = key;
  layer.lastUsed = frame;
  layer.box = OpaqueBounds(scratch, box);
  const int w = layer.box.x1 - layer.box.x0;
  if (!layer.box.Empty()) {
    layer.pixels.resize(static_cast<std::size_t>(w) * (layer.box.y1 - layer.box.y0));
    layer.spans.resize(static_cast<std::size_t>(layer.box.y1 - layer.box.y0));
    for (int y = layer.box.y0; y < layer.box.y1; ++y) {
      const std::uint32_t* row = scratch.Row(y);
      std::memcpy(layer.pixels.data() + static_cast<std::size_t>(y - layer.box.y0) * w, row + layer.box.x0,
                  static_cast<std::size_t>(w) * 4);
      int first = layer.box.x0, last = layer.box.x1;
      while (first < last && (row[first] >> 24) == 0) ++first;
      while (last > first && (row[last - 1] >> 24) == 0) --last;
      layer.spans[static_cast<std::size_t>(y - layer.box.y0)] = {first, last};
      layer.rowRuns.push_back(static_cast<std::uint32_t>(layer.runs.size()));
      SplitRow(row, first, last, layer.runs);
    }
    layer.rowRuns.push_back(static_cast<std::uint32_t>(layer.runs.size()));
  }
  const IntRect clear = IntRect::Intersect(box, {0, 0, scratch.width(), scratch.height()});
  for (int y = clear.y0; y < clear.y1; ++y) std::fill(scratch.Row(y) + clear.x0, scratch.Row(y) + clear.x1, 0u);
  return layer;
}

void LayerCache::EndFrame(std::uint64_t frame) {
  std::erase_if(layers_, [frame](const CachedLayer& layer) { return layer.lastUsed != frame; });
}

IntRect OpaqueBounds(const PixelBuffer& picture, IntRect box) {
  box = IntRect::Intersect(box, {0, 0, picture.width(), picture.height()});
  IntRect found{box.x1, box.y1, box.x0, box.y0};
  for (int y = box.y0; y < box.y1; ++y) {
    const std::uint32_t* row = picture.Row(y);
    int first = box.x0;
    while (first < box.x1 && (row[first] >> 24) == 0) ++first;
    if (first == box.x1) continue;
    int last = box.x1;
    while ((row[last - 1] >> 24) == 0) --last;
    found.x0 = std::min(found.x0, first);
    found.x1 = std::max(found.x1, last);
    found.y0 = std::min(found.y0, y);
    found.y1 = y + 1;
  }
  return found.Empty() ? IntRect{} : found;
}

// Each row's pieces: clear stretches are skipped, opaque ones copied, and the rest blended
// without branches; the one formula is exact for clear and for opaque pixels alike.
void CompositeLayer(PixelBuffer& target, const CachedLayer& layer) { CompositeLayer(target, layer, {}); }

void CompositeLayer(PixelBuffer& target, const CachedLayer& layer, std::span<const std::pair<int, int>> columns) {
  const IntRect box = IntRect::Intersect(layer.box, {0, 0, target.width(), target.height()});
  if (box.Empty()) return;
  const int stride = layer.box.x1 - layer.box.x0;
  for (int y = box.y0; y < box.y1; ++y) {
    int from = box.x0, to = box.x1;
    if (!columns.empty()) {
      if (static_cast<std::size_t>(y) >= columns.size()) break;
      from = std::max(from, columns[static_cast<std::size_t>(y)].first);
      to = std::min(to, columns[static_cast<std::size_t>(y)].second);
      if (to <= from) continue;
    }
    const auto row = static_cast<std::size_t>(y - layer.box.y0);
    const std::uint32_t* pixels = layer.pixels.data() + row * static_cast<std::size_t>(stride);
    for (std::uint32_t r = layer.rowRuns[row]; r < layer.rowRuns[row + 1]; ++r) {
      const CachedLayer::Run& run = layer.runs[r];
      const int x0 = std::max(run.x0, from), x1 = std::min(run.x1, to);
      if (x1 <= x0) continue;
      const std::uint32_t* src = pixels + (x0 - layer.box.x0);
      std::uint32_t* dst = target.Row(y) + x0;
      const int n = x1 - x0;
      if (run.opaque) {
        std::memcpy(dst, src, static_cast<std::size_t>(n) * 4);
        continue;
      }
      BlendOver(dst, src, n);
    }
  }
}

}  // namespace pf
