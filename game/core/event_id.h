// EventID: the game-wide events carried by the event bus. Only Coin_Change,
// Hero_Init_Skin and Bought_No_Ads are posted and heard today; the others keep their
// numbers so that data and logs that name an event by number stay readable.
#pragma once

#include <cstdint>
#include <string_view>

namespace pinfall {

/// A game-wide event (32-bit).
enum class EventID : std::int32_t {
  Score_Change = 0,
  Collect_Bubble = 1,
  Life_Change = 2,
  Bullet_Count_Change = 3,
  Start_New_Game = 4,
  Game_Over = 5,
  Game_Win = 6,
  User_Exit_Game = 7,
  /// Posted by SaveLoadData::AddCoin; heard by the coin counters of the menus and stores.
  Coin_Change = 8,
  Gem_Change = 9,
  Have_Daily_Quest_Wait_Collect = 10,
  Have_Daily_Quest_Done = 11,
  Have_Achievement_Wait_Collect = 12,
  Have_Achievement_Done = 13,
  Hero_Select_Changed = 14,
  /// Posted by the character store when a skin is selected or obtained; heard by the
  /// hero and the level-5 cart, which put the selected skin on again.
  Hero_Init_Skin = 15,
  GooglePlayService_SignIn_Success = 16,
  /// Posted when the ad-removal product is bought; heard by the no-ads buttons.
  Bought_No_Ads = 17,
  Bought_No_Life = 18,
  RewardVideo_Available = 19,
  RewardVideo_Unavailable = 20,
};

/// Number of EventID values (they run from 0 without gaps).
inline constexpr int kEventIDCount = 21;

/// The value's own name ("Coin_Change") for logs; empty for a number outside the enumeration.
constexpr std::string_view EventIDName(EventID id) {
  constexpr std::string_view kNames[kEventIDCount] = {
      "Score_Change",
      "Collect_Bubble",
      "Life_Change",
      "Bullet_Count_Change",
      "Start_New_Game",
      "Game_Over",
      "Game_Win",
      "User_Exit_Game",
      "Coin_Change",
      "Gem_Change",
      "Have_Daily_Quest_Wait_Collect",
      "Have_Daily_Quest_Done",
      "Have_Achievement_Wait_Collect",
      "Have_Achievement_Done",
      "Hero_Select_Changed",
      "Hero_Init_Skin",
      "GooglePlayService_SignIn_Success",
      "Bought_No_Ads",
      "Bought_No_Life",
      "RewardVideo_Available",
      "RewardVideo_Unavailable",
  };
  const auto n = static_cast<std::int32_t>(id);
  return n >= 0 && n < kEventIDCount ? kNames[n] : std::string_view();
}

}  // namespace pinfall
