/*
 * Runs the start-up sequence once per run and keeps the object that did it alive across scenes.
 * OnCreate settles which object is the Instance, then fits the camera, finds the skin catalogue
 * and loads the record. The later callbacks compare themselves with Instance, so a surplus copy
 * neither saves nor clears it.
 */
#include "game/core/game_manager.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/templates.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/core/save_load_data.h"
#include "game/ui/character_skin_data.h"

namespace pinfall {

pf::Ref<GameManager> GameManager::Instance;

// At aspect 0.45 the half-height becomes 3.6 / 0.45 = 8, and 8 * 0.45 gives back the half-width of
// 3.6. The test against zero keeps an aspect not yet known out of the division.
void GameManager::FitCamera(pf::Camera& camera, float aspect) {
  if (aspect > 0.0f && aspect < kDesignAspect) camera.size = kDesignHalfWidth / aspect;
}

void GameManager::SetCamera() {
  if (pf::Camera* camera = pf::Camera::Main(gameObject().world())) FitCamera(*camera, camera->aspect());
}

void GameManager::LoadSkinCatalogue() {
  if (characterSkinDataStore) return;
  pf::GameObject* root =
      pf::Templates::Instantiate(gameObject().world(), CharacterSkinData::kTemplate, &gameObject().transform());
  if (root) characterSkinDataStore = root->GetComponent<CharacterSkinData>();
  if (!characterSkinDataStore)
    pf::Log::Error("GameManager", pf::Str("no skin catalogue in template ", CharacterSkinData::kTemplate,
                                          "; every locked skin stays locked"));
}

void GameManager::OnCreate() {
  // A surplus copy returns before touching the record; otherwise revisiting the loading scene
  // would reload it over unsaved changes and count another start.
  if (Instance && Instance.Get() != this) {
    gameObject().world().Destroy(gameObject());
    return;
  }
  gameObject().world().DontDestroyOnLoad(gameObject());
  Instance = this;
  // The frame loop runs at 60 frames a second without waiting for the display's refresh:
  // the desktop window loop is built that way, so there is nothing to switch here.
  SetCamera();
  LoadSkinCatalogue();
  SaveLoadData::LoadData();
  // Counted after loading, because LoadData replaces the whole of Data and would drop an earlier
  // increment.
  SaveLoadData::Data.OpenGameCount += 1;
  SaveLoadData::SaveData();
}

void GameManager::OnDestroy() {
  // A surplus copy being destroyed must leave the reference to the live object alone.
  if (Instance == this) Instance.Reset();
}

void GameManager::OnPause(bool paused) {
  if (Instance != this) return;
  if (!paused) SaveLoadData::SaveData();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GameManager) {
  using pinfall::GameManager;
  return pf::Describe<GameManager>("GameManager")
      .Field("FxSmokeLava", &GameManager::FxSmokeLava)
      .Field("FxSmokeLavaWater", &GameManager::FxSmokeLavaWater)
      .Field("FxBreakBubble", &GameManager::FxBreakBubble)
      .Field("FxChestBurn", &GameManager::FxChestBurn)
      .Field("FxGetCoin", &GameManager::FxGetCoin)
      .Field("FxBoxCoin", &GameManager::FxBoxCoin)
      .Field("FxTextCoin", &GameManager::FxTextCoin)
      .Field("HammerMonster", &GameManager::HammerMonster)
      .Field("ShowAdsFullReplayTop", &GameManager::ShowAdsFullReplayTop)
      .Field("characterSkinDataStore", &GameManager::characterSkinDataStore);
}
