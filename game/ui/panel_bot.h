// PanelBot: the bar at the bottom of the screen during play: the skip-level button, paid
// for by a rewarded advertisement (free in test mode), and the ad-removal button. It
// lives on the persistent canvas (UiManager::Instance->PanelBot) and is reset by
// InitPanelBot every time a level scene is entered. Both buttons ignore presses while
// the hero is dead or winning.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace pf {
class Animator;
}

namespace pinfall {

/// The in-level bottom bar; its buttons' click lists call the operations below.
class PanelBot final : public pf::Behaviour {
 public:
  /// Plays the bar's show state; may be null.
  pf::Ref<pf::Animator> animator;
  /// Animator state that shows the bar.
  std::string BotShow = "BotShow";
  /// The ad-removal button.
  pf::Ref<pf::GameObject> ButtonNoAds;

  /// Resets the bar for a level that is being entered: the show state from its start, and
  /// the no-ads button only while no shield is active and the ad removal is not bought.
  void InitPanelBot();
  /// Skips the current level: at once in test mode, otherwise after a rewarded
  /// advertisement (or the no-advertisement notice when none is ready). Past the last
  /// level the all-levels-done notice shows instead.
  void ButtonNextLevel();
  /// Starts the ad-removal purchase; the button hides when it is bought.
  void BtnNoAds();

  void OnDestroy() override;

 private:
  void HideNoAdsButton();
  void SkipRewarded();
  // Registrations of HideNoAdsButton on Bought_No_Ads (one per press, as they are made),
  // taken back when the bar goes.
  int noAdsListeners_ = 0;
};

}  // namespace pinfall
