#include "game/core/runtime_setup.h"

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/assert.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/pool/object_pool.h"
#include "engine/render/render_system.h"
#include "engine/services/service_hub.h"
#include "engine/time/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"
#include "game/core/event_dispatcher.h"
#include "game/core/game_manager.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/hero/hero_controller.h"
#include "game/hero/swipe_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/api.h"
#include "game/services/attribution_manager.h"
#include "game/services/store_manager.h"
#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

// The one place where the game's engine gets its systems. Within each frame phase the
// engine calls them in the order they are added, so this order is behaviour, and
// replays depend on it:
//   Input          the canvas and the physics pointer ray caster register with it as
//                  they wake, so it exists before anything else
//   PhysicsWorld   the only fixed-step system; gives the clock its step
//   TweenManager   tweens move things first in the animate phase ...
//   AnimationSystem  ... so skeletons and animators see this frame's tweened values
//   UiSystem       takes the pointer before the world; joins the renderer below
//   AudioSystem    sounds started by this frame's updates and tweens play at once
//   ServiceHub     service results reach the game after the frame's own work
//   RenderSystem   draws what all of the above left, the canvas on top
//   ObjectPool     returns delayed instances last, after everything used them
// and finally the scenes folder becomes the world's scene source.
void InstallRuntime(pf::Engine& engine, const pf::RenderSettings& render) {
  PF_ASSERT(pf::Input::Find(engine) == nullptr, "InstallRuntime: call it once per engine, on a fresh engine");
  engine.AddSystem(std::make_unique<pf::Input>(engine));
  engine.AddSystem(pf::PhysicsWorld::Create(engine));
  engine.AddSystem(std::make_unique<pf::TweenManager>(engine));
  engine.AddSystem(std::make_unique<pf::AnimationSystem>(engine));
  pf::UiSystem& ui = engine.AddSystem(std::make_unique<pf::UiSystem>(engine));
  engine.AddSystem(pf::AudioSystem::Create(engine));
  engine.AddSystem(pf::ServiceHub::Create(engine));
  ui.AttachTo(engine.AddSystem(std::make_unique<pf::RenderSystem>(engine, render)));
  engine.AddSystem(std::make_unique<pf::ObjectPool>(engine));
  pf::SceneLoader::Install(engine.world());
}

void InstallRuntime(pf::Engine& engine) { InstallRuntime(engine, pf::RenderSettings{}); }

void ResetGameState() {
  PF_ASSERT(pf::Engine::Current() == nullptr, "ResetGameState: end the engine first; its objects hold this state");
  SaveLoadData::Data = SaveLoadData{};
  GamePopup::currentPopups.clear();
  EventDispatcher::Instance = {};
  GameManager::Instance = {};
  SoundManager::instance = {};
  HeroController::Instance = {};
  SwipeManager::instance = {};
  UiManager::Instance = {};
  API::instance = {};
  AdsManager::Instance = {};
  AnalyticsManager::Instance = {};
  AttributionManager::Instance = {};
  StoreManager::instance = {};
  StoreManager::m_StoreController = nullptr;
  StoreManager::m_StoreExtensionProvider = nullptr;
}

}  // namespace pinfall
