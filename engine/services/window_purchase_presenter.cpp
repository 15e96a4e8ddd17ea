/*
 * Passes the question and its answer callback to the overlay; with none found, it answers false
 * before the call returns.
 */
#include "engine/services/window_purchase_presenter.h"

#include <utility>

#include "engine/services/window_service_overlay.h"
#include "engine/time/engine.h"

namespace pf {

void WindowPurchasePresenter::ConfirmPurchase(const Product& product, std::function<void(bool confirmed)> answer) {
  if (WindowServiceOverlay* overlay = engine_.GetSystem<WindowServiceOverlay>()) {
    overlay->AskPurchase(product, std::move(answer));
    return;
  }
  if (answer) answer(false);
}

}  // namespace pf
