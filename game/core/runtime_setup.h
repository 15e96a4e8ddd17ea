// Runtime setup: puts every engine system the game stands on into an engine, in the
// order their frame phases must run (input first, so the canvas and the physics pointer
// ray caster can register with it; the object pool and the scene loader last). The app
// calls it once before the first scene loads; so do the game's test fixtures.
#pragma once

namespace pf {
class Engine;
struct RenderSettings;
}  // namespace pf

namespace pinfall {

/// Installs input, physics, tweens, animation, the interface, audio, the services,
/// drawing (with `render`'s size and folders), the object pool and the scene-file
/// source. Call once per engine, outside its frame.
void InstallRuntime(pf::Engine& engine, const pf::RenderSettings& render);
/// The same with the default render settings.
void InstallRuntime(pf::Engine& engine);

}  // namespace pinfall
