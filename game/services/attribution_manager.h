// AttributionManager: reports a few game moments to the attribution service, each by
// the fixed token the service knows it by. The tokens come from config.json
// ("attribution.tokens", keyed by the moment's analytics name: "Tuto_Completed",
// "Level_Up_3", "Banner_2", "Interstitial_1"...); a moment without a token sends nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pinfall {

/// Persistent singleton on a service object of the loading scene.
class AttributionManager final : public pf::Behaviour {
 public:
  /// The live manager; null before it is created and after it is gone.
  static pf::Ref<AttributionManager> Instance;

  /// The moments that have tokens, in the order the game reaches them.
  static constexpr std::string_view kMoments[] = {
      "Tuto_Completed", "Level_Up_3",     "Level_Up_6",     "Level_Up_11",    "Banner_2",       "Banner_5",
      "Banner_10",      "Interstitial_1", "Interstitial_2", "Interstitial_3", "Interstitial_4", "Interstitial_5",
  };

  void OnCreate() override;
  void OnDestroy() override;

  void Event_Tuto_Completed();
  /// Levels 3, 6 and 11 have tokens; other levels send nothing.
  void Event_Level_Up(std::int32_t Level);
  /// Values 2, 5 and 10 have tokens.
  void Event_Banner(std::int32_t value);
  /// Values 1 to 5 have tokens.
  void Event_Interstitial(std::int32_t value);

  /// True for a token of the service's form: 6 lowercase letters or digits.
  static bool IsWellFormedToken(std::string_view token);

 private:
  void Track(const std::string& moment);
  std::map<std::string, std::string, std::less<>> tokens_;
};

}  // namespace pinfall
