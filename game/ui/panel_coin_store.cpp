#include "game/ui/panel_coin_store.h"

#include <string>
#include <utility>

#include "engine/data/component_registry.h"
#include "engine/time/engine.h"
#include "engine/ui/text.h"
#include "game/core/event_dispatcher.h"
#include "game/core/save_load_data.h"
#include "game/services/store_manager.h"
#include "game/ui/level_flow.h"

namespace pinfall {

void PanelCoinStore::ShowCoin() {
  if (pf::Text* text = TxtCoin.Get()) text->text = std::to_string(SaveLoadData::Data.Coin);
}

void PanelCoinStore::Callback(const std::any&) { ShowCoin(); }

void PanelCoinStore::KeepLevelFrozen() {
  engine().time().timeScale = 0;
  frozen_ = true;
}

void PanelCoinStore::OnDisable() {
  if (frozen_) engine().time().timeScale = 1;
  frozen_ = false;
}

void PanelCoinStore::OnStart() {
  ShowCoin();
  StoreManager& store = StoreManager::Instance();
  struct Row {
    pf::Ref<pf::Text>* price;
    pf::Ref<pf::Text>* amount;
    const char* id;
  };
  const Row rows[] = {{&txtPack1, &txtAmount1, "product_1000_coin"},
                      {&txtPack2, &txtAmount2, "product_2500_coin"},
                      {&txtPack3, &txtAmount3, "product_5000_coin"},
                      {&txtPack4, &txtAmount4, "product_8000_coin"}};
  for (const Row& row : rows) {
    if (pf::Text* text = row.amount->Get()) text->text = std::to_string(StoreManager::CoinsOf(row.id));
    const std::string price = store.GetPrice(row.id);
    if (pf::Text* text = row.price->Get(); text != nullptr && !price.empty()) text->text = price;
  }
  EventDispatcherExtension::AddListener(EventID::Coin_Change,
                                        EventDispatcher::ActionCallback::Of(*this, &PanelCoinStore::Callback));
  listening_ = true;
}

void PanelCoinStore::OnDestroy() {
  if (!listening_) return;
  // Built from the same object and method as in OnStart, so that it names the same listener.
  EventDispatcherExtension::RemoveListener(EventID::Coin_Change,
                                           EventDispatcher::ActionCallback::Of(*this, &PanelCoinStore::Callback));
}

void PanelCoinStore::Buy(const char* productId) {
  PlayButtonSound(false);
  // No result is awaited here, and no popup state is touched, which is why the method can be
  // static.
  StoreManager::Instance().BuyItem(productId);
}

void PanelCoinStore::ButtonBuy1000Coin() { Buy("product_1000_coin"); }
void PanelCoinStore::ButtonBuy2500Coin() { Buy("product_2500_coin"); }
void PanelCoinStore::ButtonBuy5000Coin() { Buy("product_5000_coin"); }
void PanelCoinStore::ButtonBuy8000Coin() { Buy("product_8000_coin"); }

void PanelCoinStore::ButtonBack() {
  PlayButtonSound(false);
  // Hiding waits for the close to finish; the Ref covers a popup destroyed in the meantime.
  DefaultClosePopup([self = pf::Ref<PanelCoinStore>(this)] {
    if (PanelCoinStore* store = self.Get()) store->Hide(true);
  });
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelCoinStore) {
  return pf::Describe<pinfall::PanelCoinStore>("PanelCoinStore")
      .Inherits<pinfall::GamePopup>()
      .Field("TxtCoin", &pinfall::PanelCoinStore::TxtCoin)
      .Field("txtPack1", &pinfall::PanelCoinStore::txtPack1)
      .Field("txtPack2", &pinfall::PanelCoinStore::txtPack2)
      .Field("txtPack3", &pinfall::PanelCoinStore::txtPack3)
      .Field("txtPack4", &pinfall::PanelCoinStore::txtPack4)
      .Field("txtAmount1", &pinfall::PanelCoinStore::txtAmount1)
      .Field("txtAmount2", &pinfall::PanelCoinStore::txtAmount2)
      .Field("txtAmount3", &pinfall::PanelCoinStore::txtAmount3)
      .Field("txtAmount4", &pinfall::PanelCoinStore::txtAmount4)
      .Operation("ButtonBuy1000Coin", &pinfall::PanelCoinStore::ButtonBuy1000Coin)
      .Operation("ButtonBuy2500Coin", &pinfall::PanelCoinStore::ButtonBuy2500Coin)
      .Operation("ButtonBuy5000Coin", &pinfall::PanelCoinStore::ButtonBuy5000Coin)
      .Operation("ButtonBuy8000Coin", &pinfall::PanelCoinStore::ButtonBuy8000Coin)
      .Operation("ButtonBack", &pinfall::PanelCoinStore::ButtonBack);
}
