// Small helpers the fluid components share: switching off a collider's particle (other
// bodies are left alone), the smoke puff of lava meeting water, and whether a collider
// belongs to a fluid particle.
#pragma once

#include <string_view>

#include "engine/core/vec2.h"

namespace pf {
class Behaviour;
class Collider2D;
class FluidParticle;
}  // namespace pf

namespace pinfall {

/// The fluid particle `collider` belongs to, or null for any other body.
pf::FluidParticle* ParticleOf(pf::Collider2D& collider);
/// Switches off the particle of `collider`; nothing for other bodies.
void SwitchOffParticle(pf::Collider2D& collider);
/// Sets a particle's remaining life to 0 and switches it off (how water or lava is
/// consumed where it meets the other fluid); nothing for other bodies.
void EndParticle(pf::Collider2D& collider);
/// Spawns a shared effect template of GameManager (by the default path when there is no
/// manager) from the pool at `position`, returned after `seconds` (< 0: never).
void SpawnFluidEffect(pf::Behaviour& from, std::string_view (*pick)(), pf::Vec2 position, float seconds);

/// Template paths of the two smoke effects, through GameManager when it exists.
std::string_view SmokeLavaWaterPath();
std::string_view SmokeLavaPath();

}  // namespace pinfall
