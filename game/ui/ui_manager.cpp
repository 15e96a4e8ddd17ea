/*
 * Keeps one interface root alive across scenes and runs the popups, the dimmer, the offline
 * overlay and the move buttons from it. A popup request goes through ShowPopupNamed, which finds
 * or builds the popup by name, raises it above the dimmer and shows it; gamePopups remembers what
 * was built, and currentPopup the last one shown. Escape goes to the top of GamePopup's own stack
 * instead. Button presses are passed to the callbacks last given to OnSetEvent.
 */
#include "game/ui/ui_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/templates.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/services/service_hub.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/save_load_data.h"
#include "game/services/analytics_manager.h"
#include "game/ui/panel_bot.h"
#include "game/ui/panel_pause.h"
#include "game/ui/panel_top.h"
#include "game/ui/super_image.h"

namespace pinfall {

namespace {
constexpr const char* kTag = "UiManager";

// The device's connection as the platform reports it. The desktop build has no
// reachability probe; "device.networkReachable" in config.json stands in for it, so a
// tester can see the offline paths.
bool NetworkReachable(pf::Engine& engine) {
  // With no such flag in the config the device counts as online.
  return pf::ServiceHub::Of(engine).config().Flag("device.networkReachable", true);
}
}  // namespace

pf::Ref<UiManager> UiManager::Instance;

pf::Canvas* UiManager::RootCanvas() const { return rootCanvas.Get(); }
::pinfall::SuperImage* UiManager::SuperImage() const { return superImage.Get(); }

void UiManager::OnCreate() {
  // Loading a scene that holds another manager creates a second copy; the first one stays in
  // charge and the copy removes itself before it can take over Instance.
  if (UiManager* live = Instance.Get(); live != nullptr && live != this) {
    // Each return to the loading scene re-checks the connection.
    if (!NetworkReachable(engine())) live->OnShowErrorConnection(true);
    // Asleep at once, so the copy's bars and canvas neither wake nor draw before it goes.
    gameObject().SetActive(false);
    gameObject().world().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().world().DontDestroyOnLoad(gameObject());
  // Entries left by an earlier engine in this process point at nothing now.
  std::erase_if(GamePopup::currentPopups, [](const pf::Ref<GamePopup>& p) { return !p; });
}

void UiManager::OnUpdate() {
  const pf::Input* input = pf::Input::Find(engine());
  if (input == nullptr) return;
  if (input->GetKeyDown("Escape")) OnEscapeKey();
  if (input->GetKeyDown("P")) PanelPause::TogglePause();
}

bool UiManager::OnEscapeKey() {
  GamePopup* top = GamePopup::Top();
  // Only the top popup is asked: if it does not handle the key or is inactive, the result is false
  // and no popup beneath it gets a turn.
  if (top == nullptr || !top->handlesEscapeKey || !top->gameObject().activeInHierarchy()) return false;
  top->OnEscapeKeyClicked();
  return true;
}

void UiManager::OnDestroy() {
  // A discarded copy is destroyed too, and must not clear the reference to the live manager.
  if (Instance == this) Instance.Reset();
}

GamePopup* UiManager::EnsurePopup(std::string_view name) {
  // An entry can outlive its popup. A dead one is erased before rebuilding, since emplace would
  // leave an existing key unchanged and the new popup would go unrecorded.
  if (auto it = gamePopups.find(name); it != gamePopups.end()) {
    if (GamePopup* live = it->second.Get()) return live;
    gamePopups.erase(it);
  }
  const std::string path = std::string(POPUP_RESOURCE_PATH) + std::string(name);
  pf::Transform* parent = nullptr;
  // Without a popup parent set, popups hang directly under this object.
  if (pf::RectTransform* rect = gamePopupParent.Get()) parent = &rect->transform();
  else parent = &transform();
  pf::GameObject* root = nullptr;
  {
    // Built asleep: a popup wakes when it is shown, never merely because it was made.
    pf::World::ConstructionScope scope(gameObject().world());
    root = pf::Templates::Instantiate(gameObject().world(), path, parent);
    if (root != nullptr) root->SetActive(false);
  }
  if (root == nullptr) {
    pf::Log::Error(kTag, pf::Str("cannot create the popup ", name, ": no usable template \"", path, "\""));
    return nullptr;
  }
  GamePopup* popup = root->GetComponent<GamePopup>();
  if (popup == nullptr) {
    pf::Log::Error(kTag, pf::Str("the template \"", path, "\" has no popup component on its root"));
    // The instance was already placed in the world, so it is destroyed here; nothing is recorded,
    // and the next request tries the template again.
    gameObject().world().Destroy(*root);
    return nullptr;
  }
  gamePopups.emplace(std::string(name), pf::Ref<GamePopup>(popup));
  return popup;
}

GamePopup* UiManager::ShowPopupNamed(std::string_view name, const GamePopup::PopupData& data,
                                     GamePopup::Action closeCallback, bool isHideLastPopup, bool isShowSuperImage) {
  // The level result is reported before the popup is looked up, so it is sent even when the popup
  // cannot be created. Each showing of PanelWin or PanelLose reports again, with the level current
  // at that moment.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.Get()) {
    const std::int32_t level = SaveLoadData::Data.CurrentLevel;
    if (name == "PanelWin") {
      analytics->Event_level_end(level, "True");
      analytics->VornEvent_Level_Complete(level);
    } else if (name == "PanelLose") {
      analytics->Event_level_end(level, "False");
      analytics->VornEvent_Level_Failed(level);
    }
  }
  GamePopup* popup = EnsurePopup(name);
  if (popup == nullptr) return nullptr;
  currentPopup = popup;
  // The order of these two moves puts the shade directly beneath the popup. With siblings A,
  // dimmer, B, showing A gives A, B, dimmer and then B, dimmer, A, so B is shaded and A stays
  // bright.
  if (::pinfall::SuperImage* dimmer = superImage.Get()) dimmer->transform().SetAsLastSibling();
  popup->transform().SetAsLastSibling();
  popup->Show(popup, isHideLastPopup, data, std::move(closeCallback), isShowSuperImage);
  return popup;
}

bool UiManager::HasShowPopupNamed(std::string_view name) const {
  auto it = gamePopups.find(name);
  if (it == gamePopups.end()) return false;
  const GamePopup* popup = it->second.Get();
  // A popup that was built but is asleep, or whose parent is inactive, does not count as shown.
  return popup != nullptr && popup->gameObject().activeInHierarchy();
}

void UiManager::ShowSuperImage(pf::RectTransform* rect, const pf::UiMargin& margin) {
  if (::pinfall::SuperImage* dimmer = superImage.Get()) dimmer->gameObject().SetActive(true);
}

void UiManager::HideSuperImage() {
  if (::pinfall::SuperImage* dimmer = superImage.Get()) dimmer->gameObject().SetActive(false);
}

void UiManager::HideCurrentPopup() {
  if (GamePopup* popup = currentPopup.Get()) popup->DefaultClosePopup();
  currentPopup.Reset();
}

void UiManager::ClearPopup() {
  HideSuperImage();
  GamePopup::ClearAllPopup();
  // Emptied as well, so a later HideCurrentPopup has nothing to close.
  currentPopup.Reset();
}

void UiManager::OnSetEvent(std::function<void(bool)> move, std::function<void()> stop) {
  // Both callbacks are replaced together; passing empty functions disconnects the buttons.
  _evtMove = std::move(move);
  _evtStop = std::move(stop);
}

void UiManager::OnClickMove(bool move) {
  // Calling an empty std::function throws, so a press with nothing connected is dropped here.
  if (_evtMove) _evtMove(move);
}

void UiManager::OnClickStop() {
  if (_evtStop) _evtStop();
}

void UiManager::OnShowErrorConnection(bool active) {
  if (pf::GameObject* overlay = _noInternet.Get()) overlay->SetActive(active);
}

void UiManager::OnClickRefresh() {
  // Refreshing can only take the overlay away: while the device is still offline, it stays as it
  // is.
  if (NetworkReachable(engine())) OnShowErrorConnection(false);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::UiManager) {
  return pf::Describe<pinfall::UiManager>("UiManager")
      .Field("rootCanvas", &pinfall::UiManager::rootCanvas)
      .Field("superImage", &pinfall::UiManager::superImage)
      .Field("gamePopupParent", &pinfall::UiManager::gamePopupParent)
      .Field("_noInternet", &pinfall::UiManager::_noInternet)
      .Field("PanelTop", &pinfall::UiManager::PanelTop)
      .Field("PanelBot", &pinfall::UiManager::PanelBot)
      .Field("SizeScale", &pinfall::UiManager::SizeScale)
      .Operation("OnClickMove", &pinfall::UiManager::OnClickMove)
      .Operation("OnClickStop", &pinfall::UiManager::OnClickStop)
      .Operation("OnShowErrorConnection", &pinfall::UiManager::OnShowErrorConnection)
      .Operation("OnClickRefresh", &pinfall::UiManager::OnClickRefresh)
      .Operation("HideCurrentPopup", &pinfall::UiManager::HideCurrentPopup)
      .Operation("ClearPopup", &pinfall::UiManager::ClearPopup);
}
