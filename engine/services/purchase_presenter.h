// PurchasePresenter: what the player sees of the local store. The window build shows a
// small confirm/cancel dialog naming the product and its price; headless, the answer is
// the configured one ("purchases.confirm", yes by default), given at once.
#pragma once

#include <functional>

#include "engine/services/purchase_service.h"

namespace pf {

/// Asks the player to confirm a purchase. Owned by the local purchase service.
class PurchasePresenter {
 public:
  virtual ~PurchasePresenter() = default;
  /// Asks about `product`; `answer` must be called once, on the main thread.
  virtual void ConfirmPurchase(const Product& product, std::function<void(bool confirmed)> answer) = 0;
};

/// No window: answers at once with a fixed answer.
class HeadlessPurchasePresenter final : public PurchasePresenter {
 public:
  /// Answers every question with `confirm`.
  explicit HeadlessPurchasePresenter(bool confirm) : confirm_(confirm) {}
  void ConfirmPurchase(const Product&, std::function<void(bool confirmed)> answer) override { answer(confirm_); }

 private:
  bool confirm_;
};

}  // namespace pf
