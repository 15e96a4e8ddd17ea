// LayerMask: a set of the 32 physics layers, the way queries, point effectors and the
// collision matrix name what they deal with. Layer names come from assets/project.json
// ("layers"); a scene file writes a mask as a list of those names, ["Ground", "Player"],
// with "Everything" standing for all 32 layers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pf {

class FieldReader;
template <typename T>
struct FieldCodec;

/// A bit set of layers: bit n stands for layer n (0..31). Plain value.
struct LayerMask {
  /// The bits; bit n set means layer n is in the mask.
  std::uint32_t value = 0;

  /// The empty mask, or the mask of the given bits.
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

  /// True when `layer` (0..31) is in the mask; any other number is never in it.
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && ((value >> static_cast<unsigned>(layer)) & 1u) != 0;
  }
  /// Union, intersection and complement of masks.
  constexpr LayerMask operator|(LayerMask other) const { return LayerMask(value | other.value); }
  constexpr LayerMask operator&(LayerMask other) const { return LayerMask(value & other.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  constexpr bool operator==(const LayerMask&) const = default;

  /// The layer the built-in "Ignore Raycast" name stands for; default queries skip it.
  static constexpr int kIgnoreRaycastLayer = 2;
  /// All 32 layers, and none.
  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Nothing() { return LayerMask(0u); }
  /// Every layer but "Ignore Raycast": what queries use when no mask is given.
  static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1u << kIgnoreRaycastLayer)); }
  /// The mask of one layer number (0..31); other numbers give the empty mask.
  static constexpr LayerMask FromLayer(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(1u << static_cast<unsigned>(layer)) : LayerMask();
  }

  /// The mask of the named layers: GetMask("Ground", "Player"). A name that project.json
  /// does not define is logged (tag "Physics") and left out.
  template <typename... Names>
  static LayerMask GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  /// The same for a list of names: GetMask({"Ground", "Player"}).
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  /// The number of the named layer, or -1 when project.json does not define it.
  static int NameToLayer(std::string_view name);
  /// The name of layer `layer`, or "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
};

/// Scene files write a mask as a list of layer names (["Ground", "Player"]; [] is no layer,
/// ["Everything"] every layer). An unknown name is a load error.
template <>
struct FieldCodec<LayerMask> {
  static bool Read(FieldReader& reader, LayerMask& mask);
};

}  // namespace pf
