// ClipSynth: sounds made by code instead of read from files. A game registers a recipe
// per sound name, each from its own source file while the program starts,
//   [[maybe_unused]] const bool kRegistered = (pf::RegisterSound("beep", Beep), true);
// and the clip library renders a recipe the first time its name is asked for and no
// sounds/<name>.wav exists. The building blocks for recipes are in synth.h. A recipe
// must be a pure function: every run and every platform gets the same samples.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace pf {

/// Sample rate of every synthesised clip, in Hz.
inline constexpr int kSynthSampleRate = 22050;

/// Renders one sound: mono samples in [-1, 1] at kSynthSampleRate.
using SoundRecipe = std::vector<float> (*)();

/// Adds or replaces the recipe of a sound name (main thread, or while the program starts).
void RegisterSound(std::string name, SoundRecipe recipe);

/// The names of every registered sound, sorted.
std::vector<std::string> SynthesisedClipNames();

/// True when a recipe has this name.
bool IsSynthesisedClip(std::string_view name);

/// Renders the clip of this name, or returns null when no recipe has that name. Each
/// recipe is rendered once per process; later calls copy the samples (a music loop
/// takes a few milliseconds).
std::unique_ptr<AudioClip> SynthesiseClip(std::string_view name);

}  // namespace pf
