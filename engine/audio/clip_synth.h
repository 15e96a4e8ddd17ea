// ClipSynth: renders the game's own sounds from a few oscillators, so the game ships no
// recorded audio: interface clicks, coins, jumps, the win and lose jingles, mechanism
// noises, hazard loops and four chiptune music loops. Rendering is deterministic (fixed
// noise seeds), so every run and every platform gets the same samples.
//
// Music: "music_home" for the home screen and "music_game_1".."music_game_3" for levels.
// A level picks its track from its number mod 15 in three slots of five:
// 0-4 -> "music_game_1", 5-9 -> "music_game_2", 10-14 -> "music_game_3".
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace pf {

/// Sample rate of every synthesised clip, in Hz.
inline constexpr int kSynthSampleRate = 22050;

/// The names of every clip the synthesiser knows, in a stable order.
std::span<const std::string_view> SynthesisedClipNames();

/// Renders the clip of this name, or returns null when it is not one of
/// SynthesisedClipNames(). A music track takes a few milliseconds.
std::unique_ptr<AudioClip> SynthesiseClip(std::string_view name);

}  // namespace pf
