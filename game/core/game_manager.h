// GameManager: the bootstrap object of the loading scene. The first one made in a run
// becomes the persistent Instance: it sets the frame rate, fits the main camera to
// narrow screens, loads the save record, counts the start and saves; every later copy
// (the loading scene visited again) destroys itself. It also names the shared effect
// templates that level objects spawn from the object pool, and saves when the
// application comes back from the background.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Camera;
}

namespace pinfall {

class CharacterSkinData;

/// Persistent singleton of the loading scene.
class GameManager final : public pf::Behaviour {
 public:
  /// Aspect (width / height) of the 9:16 screen the levels are built for.
  static constexpr float kDesignAspect = 0.5625f;
  /// Half the visible width of that screen, in world units.
  static constexpr float kDesignHalfWidth = 3.6f;

  /// The live bootstrap object; null before the loading scene ran.
  static pf::Ref<GameManager> Instance;

  // Shared effect templates, by template path (spawned through the object pool with no
  // rotation; each user returns its instance after its own delay).
  std::string FxSmokeLava = "Fx/FxSmokeLava";
  std::string FxSmokeLavaWater = "Fx/FxSmokeLavaWater";
  std::string FxBreakBubble = "Fx/FxBreakBubble";
  std::string FxChestBurn = "Fx/FxChestBurn";
  std::string FxGetCoin = "Fx/FxGetCoin";
  std::string FxBoxCoin = "Fx/FxBoxCoin";
  std::string FxTextCoin = "Fx/FxTextCoin";
  std::string HammerMonster = "Monsters/HammerMonster";
  /// The skin catalogue. When the scene leaves it empty, the shipped catalogue template
  /// (CharacterSkinData::kTemplate) is instantiated under this object at creation.
  pf::Ref<CharacterSkinData> characterSkinDataStore;
  /// Whether the top bar's Replay shows an interstitial first. Off at start, so only a
  /// later Replay of the same run shows one; the first Replay arms it.
  bool ShowAdsFullReplayTop = false;

  /// The fit rule for narrow screens: below 9:16, the orthographic half-height becomes
  /// 3.6 / aspect (the visible width stays 7.2 units); otherwise the camera is left as set.
  static void FitCamera(pf::Camera& camera, float aspect);

  void OnCreate() override;
  void OnDestroy() override;
  void OnPause(bool paused) override;

 private:
  void SetCamera();
  void LoadSkinCatalogue();
};

}  // namespace pinfall
