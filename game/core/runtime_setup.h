// Runtime setup: the one place that creates the engine systems the game stands on, in
// the order their frame phases must run (the order and its reasons are written beside
// the code). Nothing else creates a system: every `Of()` only looks its system up. The
// app calls it once before the first scene loads; so do the game's test fixtures and
// tools.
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

/// Puts the game's static state back as a fresh process has it: the save record (not
/// its file), the open popup list, the singletons' instances and the store's service
/// pointers, the event bus. For the test fixtures, which start many games in one
/// process; call it with no engine alive.
void ResetGameState();

}  // namespace pinfall
