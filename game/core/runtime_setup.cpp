/*
 * Assembles the engine's systems in one fixed sequence, which is the order to keep when adding
 * another. Calls whose result is dropped are made only to put that system in place.
 */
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

namespace pinfall {

void InstallRuntime(pf::Engine& engine, const pf::RenderSettings& render) {
  // Input stands for the whole set here: it is the first system added, so finding one means this
  // function has already run on the engine.
  PF_ASSERT(pf::Input::Of(engine) == nullptr, "InstallRuntime: call it once per engine, on a fresh engine");
  engine.AddSystem(std::make_unique<pf::Input>(engine));
  pf::InstallPhysics(engine);
  pf::TweenManager::Of(engine);
  pf::AnimationSystem::Of(engine);
  // Kept in a variable because the interface is added well before the renderer it has to be
  // attached to.
  pf::UiSystem& ui = engine.AddSystem(std::make_unique<pf::UiSystem>(engine));
  pf::AudioSystem::Of(engine);
  pf::ServiceHub::Of(engine);
  // The canvas draws above the world, so the interface joins the renderer once it exists.
  ui.AttachTo(engine.AddSystem(std::make_unique<pf::RenderSystem>(engine, render)));
  pf::ObjectPool::Install(engine);
  pf::SceneLoader::Install(engine.world());
}

void InstallRuntime(pf::Engine& engine) { InstallRuntime(engine, pf::RenderSettings{}); }

}  // namespace pinfall
