// WindowPurchasePresenter: the local store's confirm question in a window, asked through
// the engine's WindowServiceOverlay as a small "Buy" / "Cancel" dialog. Without an overlay
// the answer is "no": nothing is bought that the player did not agree to.
#pragma once

#include <functional>

#include "engine/services/purchase_presenter.h"

namespace pf {

class Engine;

/// Forwards to the overlay of `engine`. Owned by the local purchase service.
class WindowPurchasePresenter final : public PurchasePresenter {
 public:
  /// Finds the overlay in `engine` at every call.
  explicit WindowPurchasePresenter(Engine& engine) : engine_(engine) {}
  void ConfirmPurchase(const Product& product, std::function<void(bool confirmed)> answer) override;

 private:
  Engine& engine_;
};

}  // namespace pf
