// PanelTop: the bar at the top of the screen during play: the level caption, Replay, Home,
// the sound switch, the settings toggle and the character-store button. It lives on the
// persistent canvas (UiManager::Instance->PanelTop) and is reset by InitStartGame every
// time a level scene is entered. Every button except Replay ignores presses while the
// hero is dead or winning, so the end of a level cannot be cut short from the bar.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace pf {
class Animator;
class Text;
}  // namespace pf

namespace pinfall {

/// The in-level top bar; its buttons' click lists call the operations below.
class PanelTop final : public pf::Behaviour {
 public:
  /// Plays the bar's states; may be null (the bar then simply stays as laid out).
  pf::Ref<pf::Animator> _animator;
  /// Animator states: bar shown, settings opened, settings closed.
  std::string TopShow = "TopShow";
  std::string TopShowPause = "TopShowPause";
  std::string TopHidePause = "TopHidePause";
  /// The level caption.
  pf::Ref<pf::Text> TxtLevel;
  /// Visible exactly while the sound is off.
  pf::Ref<pf::GameObject> IconSoundOff;
  /// Full-screen catcher shown while the settings are open (a press on it closes them).
  pf::Ref<pf::GameObject> ButtonBackSetting;
  /// Caption prefix; the caption is this followed by the level number the player sees.
  std::string _level = "Level ";
  /// The settings are open.
  bool _showSetting = false;

  /// Resets the bar for a level that is being entered: settings closed, the show state
  /// from its start, the sound icon, and the caption for SaveLoadData::Data.CurrentLevel.
  void InitStartGame();
  /// Reloads the level, after an interstitial from level 3 on (see GameManager's
  /// ShowAdsFullReplayTop). Works during the victory and after death too.
  void ButtonRePlay();
  /// Back to the loading scene and the home screen. Replay, Home and the store button
  /// also hide the tutorial hand of levels 1 to 3.
  void ButtonHome();
  /// Flips the one sound switch, saves it and applies it.
  void ButtonSound();
  /// Opens the character store over the level; not while the lever tutorial runs.
  void ButtonPanelCharacter();
  /// Opens or closes the settings.
  void ButtonSetting();

  void OnStart() override;

 private:
  void ShowSoundIcon();
  void ReloadLevel();
  static void HideTutorialHands();
};

}  // namespace pinfall
