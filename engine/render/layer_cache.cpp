#include "engine/render/layer_cache.h"

#include <algorithm>
#include <cstring>

namespace pf {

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
    }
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

// Only each row's visible span is visited, and without branches, so the compiler
// vectorises the loop; the one formula is exact for clear and for opaque pixels alike.
void CompositeLayer(PixelBuffer& target, const CachedLayer& layer) {
  const IntRect box = IntRect::Intersect(layer.box, {0, 0, target.width(), target.height()});
  if (box.Empty()) return;
  const int stride = layer.box.x1 - layer.box.x0;
  for (int y = box.y0; y < box.y1; ++y) {
    const auto [first, last] = layer.spans[static_cast<std::size_t>(y - layer.box.y0)];
    const int x0 = std::max(first, box.x0), x1 = std::min(last, box.x1);
    if (x1 <= x0) continue;
    const std::uint32_t* src =
        layer.pixels.data() + static_cast<std::size_t>(y - layer.box.y0) * stride + (x0 - layer.box.x0);
    std::uint32_t* dst = target.Row(y) + x0;
    const int n = x1 - x0;
    for (int i = 0; i < n; ++i) {
      const std::uint32_t s = src[i];
      const std::uint32_t d = dst[i];
      const std::uint32_t keep = 255 - (s >> 24);
      // d * keep / 255, rounded, without a division; exact at keep 0 and 255.
      auto scaled = [keep](std::uint32_t x) {
        const std::uint32_t t = x * keep + 128;
        return (t + (t >> 8)) >> 8;
      };
      const std::uint32_t r = std::min(((s >> 16) & 0xFF) + scaled((d >> 16) & 0xFF), 255u);
      const std::uint32_t g = std::min(((s >> 8) & 0xFF) + scaled((d >> 8) & 0xFF), 255u);
      const std::uint32_t b = std::min((s & 0xFF) + scaled(d & 0xFF), 255u);
      dst[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace pf
