/*
 * Keeps a process-wide table from sound name to recipe and runs a recipe when its clip is first
 * requested. The samples stay in the table, and each request builds a new clip from them.
 */
#include "engine/audio/clip_synth.h"

#include <map>

#include "engine/core/assert.h"

namespace pf {
namespace {

struct Entry {
  SoundRecipe recipe = nullptr;
  std::vector<float> samples;  // rendered on first use
  // Kept apart from samples, so a recipe that returns no samples is not run again.
  bool rendered = false;
};

// A function-local table, so recipes may register from static initialisers of any file.
std::map<std::string, Entry, std::less<>>& Table() {
  static std::map<std::string, Entry, std::less<>> table;
  return table;
}

}  // namespace

void RegisterSound(std::string name, SoundRecipe recipe) {
  PF_ASSERT(recipe != nullptr, "RegisterSound needs a recipe");
  // Replacing an entry drops its rendered samples, so the next request here runs the new recipe.
  Table()[std::move(name)] = Entry{recipe, {}, false};
}

std::vector<std::string> SynthesisedClipNames() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : Table()) names.push_back(name);
  return names;
}

bool IsSynthesisedClip(std::string_view name) { return Table().find(name) != Table().end(); }

std::unique_ptr<AudioClip> SynthesiseClip(std::string_view name) {
  auto it = Table().find(name);
  if (it == Table().end()) return nullptr;
  Entry& e = it->second;
  if (!e.rendered) {
    e.samples = e.recipe();
    e.rendered = true;
  }
  return std::make_unique<AudioClip>(std::string(name), kSynthSampleRate, e.samples);
}

}  // namespace pf
