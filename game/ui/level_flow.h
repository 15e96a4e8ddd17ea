// Level flow: the moves between screens that the bars and the end-of-level panels share.
// Entering a level always resets both bars first and then asks for the level's scene;
// a level that has no scene file (beyond the shipped content) shows the all-levels-done
// notice instead, so the player is never left on a finished level with nothing to press.
// Also the shared pieces of button handling: the click sound, stopping effects and music,
// and the two notices the buttons open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pinfall {

/// True while the hero of the level is dead or winning: the bars then ignore presses.
bool LevelEndUnderWay();

/// Resets the top and bottom bars for the level about to be entered (when they exist).
void ResetBars();
/// Resets the bars and loads the scene of `level` at the end of this frame; without a
/// scene file for it, logs that and shows the all-levels-done notice instead.
void EnterLevel(std::int32_t level);
/// Loads the loading scene, which leads to the home screen.
void ReturnHome();

/// ButtonUI at volume 1, on the interface source (`uiSource`) or the effects source.
void PlayButtonSound(bool uiSource);
/// Stops the effects and interface sounds and the music.
void StopEffectsAndMusic();

class GamePopup;

/// The end-of-level panels' Home button: quiets the level, clicks, hides `panel` and
/// goes home.
void HomeFromLevelEnd(GamePopup& panel);
/// Closes `panel` with its animation and then, if it still exists, hides it and enters
/// the current level (the one just won or lost, as the save record now says).
void CloseAndEnterCurrentLevel(GamePopup& panel);

/// The end-of-level panels' Share button: quiets the level, clicks and shares the game.
void ShareFromLevelEnd();
/// Their Rate button: the same, then the store page; the rate offer is never made again.
void RateFromLevelEnd();

/// Writes `placement` (a GameConfig placement name) into the advertisement front and shows
/// a rewarded video; `rewarded` runs once the player has earned it.
void ShowRewardedVideo(std::string_view placement, std::function<void()> rewarded, std::string scene);

/// True when the advertisement service has a rewarded video ready.
bool RewardedAdReady();
/// The no-advertisement notice over the current screen, which stays visible beneath.
void ShowNoAdvertNotice();
/// The all-levels-done notice, hiding the popup below.
void ShowAllLevelsDone();

}  // namespace pinfall
