/*
 * Answers a clip name from the library's own map first, then from a WAV file, then from the
 * synthesiser, and stores the outcome even when it is null. Beneath that map lies a second,
 * process-wide cache of synthesised clips, whose samples the libraries share. Returned pointers
 * stay valid as the map grows, because each clip sits behind its own unique_ptr.
 */
#include "engine/audio/clip_library.h"

#include <algorithm>
#include <map>
#include <string>
#include <system_error>

#include "engine/audio/clip_synth.h"
#include "engine/core/assert.h"

namespace pf {
namespace {

bool IsPlainName(std::string_view name) {
  // Names come from scene files: nothing that could climb out of the sounds folder.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

// Rendering is deterministic, so each clip is rendered once per process and every engine
// after the first (the level check starts hundreds) shares the same samples.
std::unique_ptr<AudioClip> SynthesisedCopy(std::string_view name) {
  static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> rendered;
  auto it = rendered.find(name);
  // A null result is cached too, so a recipe must be registered before its name is first asked
  // for.
  if (it == rendered.end()) it = rendered.emplace(std::string(name), SynthesiseClip(name)).first;
  if (!it->second) return nullptr;
  return std::make_unique<AudioClip>(it->second->name(), it->second->sampleRate(), it->second->sharedSamples());
}

}  // namespace

ClipLibrary::ClipLibrary(std::filesystem::path soundsFolder) : folder_(std::move(soundsFolder)) {}

const AudioClip* ClipLibrary::Find(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  std::unique_ptr<AudioClip> clip;
  if (IsPlainName(name)) {
    const std::filesystem::path file = folder_ / (std::string(name) + ".wav");
    std::error_code ec;
    // An existing file settles the answer: if loading it gives null, the synthesiser is not tried.
    // With ec, a file system error counts as no file instead of throwing.
    if (std::filesystem::is_regular_file(file, ec)) clip = AudioClip::LoadWav(file, std::string(name));
    else clip = SynthesisedCopy(name);
  }
  const AudioClip* raw = clip.get();
  // Refused names are stored as null as well, so asking again costs only a map lookup.
  clips_.emplace(std::string(name), std::move(clip));
  return raw;
}

bool ClipLibrary::Contains(std::string_view name) const {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second != nullptr;
  if (!IsPlainName(name)) return false;
  std::error_code ec;
  return IsSynthesisedClip(name) || std::filesystem::is_regular_file(folder_ / (std::string(name) + ".wav"), ec);
}

const AudioClip* ClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
  PF_ASSERT(clip != nullptr, "ClipLibrary::Add needs a clip");
  auto it = clips_.find(clip->name());
  PF_ASSERT(it == clips_.end() || it->second == nullptr,
            "ClipLibrary::Add: a clip of this name exists already; give the new clip its own name");
  const AudioClip* raw = clip.get();
  // A null entry may be filled, since Find never gave out a clip for it.
  if (it != clips_.end()) it->second = std::move(clip);
  else clips_.emplace(raw->name(), std::move(clip));
  return raw;
}

void ClipLibrary::Preload() {
  // Goes through Find, so a WAV of the same name still takes precedence.
  for (const std::string& name : SynthesisedClipNames()) Find(name);
}

}  // namespace pf
