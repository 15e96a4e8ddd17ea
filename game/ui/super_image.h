// SuperImage: the full-screen dimmer behind the top popup, kept by UiManager on the
// persistent canvas. It is the engine's dimmer graphic with the game's own names: a
// texture, an optional hole left bright, and its margins. The game never sets a hole,
// so it draws as a plain shade unless the interface data gives it one.
#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/dimmer_graphic.h"

namespace pinfall {

/// The dimmer.
class SuperImage final : public pf::DimmerGraphic {
 public:
  /// The sprite the shade draws with (empty = plain colour).
  const std::string& mainTexture() const { return texture; }
  /// The shape is rebuilt every frame; kept for the callers that ask for it.
  void UpdateVertices() {}
  /// Stores the hole and its margins.
  void UpdateVertices(pf::Ref<pf::RectTransform> newHole, pf::UiMargin newMargin) { SetHole(newHole, newMargin); }
};

}  // namespace pinfall
